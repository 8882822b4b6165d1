#pragma once

#include <optional>
#include <vector>

#include "controls/chooser/chooser_model.h"
#include "ui/geometry.h"

namespace zorvane {

inline constexpr int kChooserWidth = 80;
inline constexpr int kChooserRowHeight = 20;
inline constexpr int kChooserIconSize = 16;
inline constexpr int kChooserIconSpace = 22;  // What an icon adds in front of a text.
inline constexpr int kChooserTabsHeight = 24;

// Where a popup goes on the screen: below the cell and flush with its right edge, above it when it does not
// fit, and shortened on the larger side when it fits on neither.
ui::Rect PlaceChooser(ui::Size wanted, const ui::Rect& cell, const ui::Rect& screen);

// Something of the popup that the pointer can be on.
struct ChooserPart {
  enum class Kind { None, Tab, Item, UpButton, TrackAbove, Thumb, TrackBelow, DownButton };

  Kind kind = Kind::None;
  int index = 0;  // Of the tab or item.

  friend bool operator==(ChooserPart, ChooserPart) = default;
};

// The geometry of the popup, in its client area, and how far it is scrolled.
class ChooserLayout {
 public:
  // Keeps the scroll position as far as the new range allows.
  void Arrange(const ChooserModel& model, ui::Size client);

  // Empty with fewer than two catalogues.
  const std::vector<ui::Rect>& Tabs() const { return tabs_; }
  const ui::Rect& ListArea() const { return listArea_; }
  const ui::Rect& ItemView() const { return itemView_; }
  // Items in a row: 1 in list mode, and 0 when no icon fits.
  int Columns() const { return columns_; }
  int RowHeight() const;
  // As scrolled.
  ui::Rect ItemBox(int index) const;
  // The items from `first` up to `end` may show.
  struct Span {
    int first;
    int end;
  };
  Span VisibleItems() const;

  // Empty when everything fits.
  const ui::Rect& Track() const { return track_; }
  ui::Rect UpButton() const;
  ui::Rect DownButton() const;
  ui::Rect Thumb() const;

  ChooserPart HitTest(ui::Point point) const;

  int Position() const { return position_; }
  int RowsPerPage() const;
  // These are true when the position has changed.
  bool ScrollRows(int rows) { return ScrollTo(position_ + rows * RowHeight()); }
  bool DragThumb(int positionAtPress, int pixels);
  bool BringIntoView(int index);

 private:
  void ArrangeTabs(const ChooserModel& model);
  void ArrangeItems(int clientWidth);
  int ContentHeight() const;
  bool ScrollTo(int position);

  std::vector<ui::Rect> tabs_;
  ui::Rect listArea_;
  ui::Rect itemView_;
  ui::Rect track_;
  ChooserMode mode_ = ChooserMode::List;
  int itemCount_ = 0;
  int columns_ = 1;
  int range_ = 0;
  int position_ = 0;
};

}  // namespace zorvane
