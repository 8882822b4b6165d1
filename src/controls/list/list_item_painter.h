#pragma once

#include <string>

#include "ui/canvas.h"
#include "ui/icons.h"

namespace zorvane {

struct ListCellColours {
  ui::Color background = ui::kWhite;
  ui::Color selected = 0xD4D4D4;
  ui::Color frame = 0xECECEC;
  ui::Color text = ui::kBlack;
};

// The rim of a cell, which is neither marked nor hit.
inline constexpr int kListCellRim = 4;

// What a cell of a simple list shows. This one shows an icon and a text; the others are in list_cells.h.
class CSimpleListItemPainter {
 public:
  explicit CSimpleListItemPainter(int number = 0) : number_(number) {}
  virtual ~CSimpleListItemPainter() = default;
  CSimpleListItemPainter(const CSimpleListItemPainter&) = delete;
  CSimpleListItemPainter& operator=(const CSimpleListItemPainter&) = delete;

  std::string text;
  int imageIndex = -1;    // Negative for no icon.
  bool vertical = false;  // The icon stands above the text instead of left of it.
  ListCellColours colours;

  // The ball number, position or value that the cell stands for.
  int GetNumber() const { return number_; }

  void Measure(const ui::ImageList& images) { measured_ = MeasureContent(images); }
  ui::Size GetMeasuredSize() const { return measured_; }
  // The ground, the marks and, centred, the content; clipped to the cell.
  void Draw(ui::Canvas& canvas, const ui::Rect& cell, bool selected, bool hot,
            const ui::ImageList& images) const;

 protected:
  virtual ui::Size MeasureContent(const ui::ImageList& images) const;
  // `box` has the measured size and is not empty.
  virtual void DrawContent(ui::Canvas& canvas, const ui::Rect& box, const ui::ImageList& images) const;

 private:
  ui::Size IconSize(const ui::ImageList& images) const;

  int number_;
  ui::Size measured_{60, 60};
};

}  // namespace zorvane
