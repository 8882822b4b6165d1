#pragma once

#include <vector>

#include "controls/tree/tree_list_item.h"

// The rows that show numbers as balls. They take the ball group from the nearest row above them in the tree
// whose data is a CBallGroup, and are empty without one. Make them with MakeRow.
namespace zorvane {

class CBallGroup;

inline constexpr int kBallRowHeight = 28;

// Numbers in cells of one width, as they were when the row was last measured.
class BallRow : public CTreeListItem {
 public:
  void Measure(const ui::ImageList& images) final;
  void Draw(ui::Canvas& canvas, const ui::Rect& content, const ui::ImageList& images) const final;

 protected:
  virtual std::vector<int> Numbers() const = 0;
  // That of the widest of the row's numbers.
  virtual int CellWidth(const CBallGroup& group) const;
  // What comes before the first cell.
  virtual int BallsOffset(const ui::ImageList& images) const { return LeadWidth(images); }
  virtual void DrawBeforeBalls(ui::Canvas& canvas, const ui::Rect& content,
                               const ui::ImageList& images) const;

 private:
  const CBallGroup* FindGroup() const;
  void DrawCell(ui::Canvas& canvas, const CBallGroup& group, std::size_t index, ui::Point topLeft) const;

  std::vector<int> numbers_;
  int cellWidth_ = 0;
};

// A CStepRegion, ascending. It has no expander, and keeps room for an icon whether it has one or not.
class CTreeListStepBallsItem final : public BallRow {
 public:
  int GetKind() const override { return 1; }

 private:
  std::vector<int> Numbers() const override;
  int BallsOffset(const ui::ImageList& images) const override;
  void DrawBeforeBalls(ui::Canvas& canvas, const ui::Rect& content,
                       const ui::ImageList& images) const override;
};

// A CRegionRequirement, in its own order.
class CTreeListBallsItem final : public BallRow {
 public:
  int GetKind() const override { return 4; }

 private:
  std::vector<int> Numbers() const override;
};

// A CBallRegion. The cells fit the group's widest ball, so that the rows of a group line up.
class CTreeListRegionBallsItem final : public BallRow {
 public:
  int GetKind() const override { return 4; }

 private:
  std::vector<int> Numbers() const override;
  int CellWidth(const CBallGroup& group) const override;
};

}  // namespace zorvane
