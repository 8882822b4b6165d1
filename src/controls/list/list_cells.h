#pragma once

#include "controls/list/list_item_painter.h"
#include "model/pick/choose_source.h"

// The cells that the dialogs fill their simple lists with. A ball group must outlive its cells.
namespace zorvane {

class CBallGroup;

// A plain number.
class CListNumberCell : public CSimpleListItemPainter {
 public:
  explicit CListNumberCell(int number);
};

// A ball; nothing for a number that the group lacks.
class CListBallCell : public CSimpleListItemPainter {
 public:
  CListBallCell(int number, const CBallGroup& group) : CSimpleListItemPainter(number), group_(group) {}

 protected:
  ui::Size MeasureContent(const ui::ImageList& images) const override;
  void DrawContent(ui::Canvas& canvas, const ui::Rect& box, const ui::ImageList& images) const override;

  const CBallGroup& group_;
};

// A ball with "(count)" below it, unless the count is negative.
class CListBallCountCell : public CListBallCell {
 public:
  CListBallCountCell(int number, const CBallGroup& group, int count)
      : CListBallCell(number, group), count(count) {}

  int count;

 protected:
  ui::Size MeasureContent(const ui::ImageList& images) const override;
  void DrawContent(ui::Canvas& canvas, const ui::Rect& box, const ui::ImageList& images) const override;
};

// A ball of a number source, with its weight above it and the weight's change below. The cell keeps its own
// copy, so a dialog can edit the balls in the list and read them back in the list's order.
class CListSourceBallCell : public CListBallCell {
 public:
  CListSourceBallCell(const CSourceBall& ball, const CBallGroup& group)
      : CListBallCell(ball.number, group), ball(ball) {}

  CSourceBall ball;

  std::string UpperLine() const;
  std::string LowerLine() const;

 protected:
  ui::Size MeasureContent(const ui::ImageList& images) const override;
  void DrawContent(ui::Canvas& canvas, const ui::Rect& box, const ui::ImageList& images) const override;
};

// A position of a pick: a square when a fixed source fills it, a ball when another does, a ring while it is
// free. `settings` is read at each painting and must outlive the cell.
class CListPositionCell : public CListBallCell {
 public:
  CListPositionCell(int position, const CBallGroup& group, const CNumberSourceSettings& settings)
      : CListBallCell(position, group), settings_(settings) {}

 protected:
  ui::Size MeasureContent(const ui::ImageList& images) const override;
  void DrawContent(ui::Canvas& canvas, const ui::Rect& box, const ui::ImageList& images) const override;

 private:
  const CChooseSource* FindSource() const;

  const CNumberSourceSettings& settings_;
};

}  // namespace zorvane
