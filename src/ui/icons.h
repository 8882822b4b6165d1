#pragma once

#include <initializer_list>
#include <vector>

#include "ui/canvas.h"
#include "ui/image.h"

namespace zorvane::ui {

// Every small picture of the program. To add one, name it here and sketch it in icons.cpp.
enum class Icon {
  Application,
  // Trees.
  Expand,
  Collapse,
  Ball,
  Ring,
  Column,
  Dots,
  Funnel,
  Chevrons,
  RegionSet,
  Region,
  HollowRegionSet,
  HollowRegion,
  Folder,
  Chart,
  Function,
  Source,
  Pin,
  // The parts of a rule.
  Name,
  Description,
  Type,
  Requirement,
  BallGroup,
  GroupItem,
  Stage,
  Step,
  // Marks in a grid; they fit a box of 8 by 12.
  RowCurrent,
  RowMarked,
  RowCurrentMarked,
  RowEdited,
  RowNew,
  TriangleUp,
  TriangleDown,
  DropDown,
  DropDownOpen,
  // Buttons.
  Unchecked,
  Checked,
  First,
  Previous,
  Next,
  Last,
  Plus,
  Minus,
  Edit,
  Tick,
  Cross,
  Reload,
  SortAscending,
  SortDescending,
  SortClear,
  Find,
  MoveUp,
  MoveDown,
  Count,
};

inline constexpr Size kIconSize{16, 16};

// Sharp at any size. A `faded` icon is pale grey.
void DrawIcon(Canvas& canvas, Icon icon, const Rect& box, bool faded = false);
Image IconImage(Icon icon, Size size = kIconSize, bool faded = false);

// Pictures of one size, numbered from 0. Copies are cheap.
class ImageList {
 public:
  ImageList() = default;
  ImageList(std::initializer_list<Icon> icons, Size size = kIconSize, bool faded = false);
  // Cuts a strip into pictures `width` wide, in which `mask` is transparent.
  static ImageList FromStrip(const Image& strip, int width, Color mask);

  int Count() const { return static_cast<int>(images_.size()); }
  Size ImageSize() const { return size_; }
  // Empty for an index that the list lacks, for which Draw draws nothing.
  Image At(int index) const;
  void Draw(Canvas& canvas, int index, Point topLeft) const;
  void DrawCentered(Canvas& canvas, int index, const Rect& box) const;

 private:
  std::vector<Image> images_;
  Size size_;
};

}  // namespace zorvane::ui
