/*
 * Draws the program's small pictures from shapes in code and keeps sets of them as images. Each
 * icon has an entry in a table that pairs it with a function, whose coordinates lie on a grid of
 * 16 by 16 with y growing downwards. DrawIcon looks up the entry and runs it on a Sketch made for
 * the target box, IconImage does the same on a new transparent image, and ImageList stores such
 * images by index. Shapes are painted in the order of the calls, so backgrounds come first and
 * details last.
 */
#include "ui/icons.h"

#include "ui/sketch.h"

namespace zorvane::ui {
namespace {

// The icons' palette: a dark outline, and each hue with a light shade for areas.
constexpr Color kInk = Rgb(58, 66, 78);
constexpr Color kSlate = Rgb(122, 132, 146);
constexpr Color kSea = Rgb(43, 108, 196);
constexpr Color kSeaLight = Rgb(205, 225, 250);
constexpr Color kWine = Rgb(172, 36, 40);
constexpr Color kWineLight = Rgb(248, 206, 204);
constexpr Color kLeaf = Rgb(42, 142, 70);
constexpr Color kOlive = Rgb(136, 132, 24);
constexpr Color kAmber = Rgb(196, 136, 20);
constexpr Color kAmberLight = Rgb(253, 222, 140);

// For strokes that must stand out; the other heavy lines use 1.25 to 1.75.
constexpr double kBoldLine = 2;

// The box and both bars are centred on 7.5, not on the grid's middle at 8. The plus is the minus
// with an upright bar across it, so the two states differ in nothing else.
void Expander(Sketch& s, bool plus) {
  s.Box({3.5, 3.5}, {11.5, 11.5}, kWhite, kSlate);
  s.Box({5, 7}, {10, 8}, kInk);
  if (plus) s.Box({7, 5}, {8, 10}, kInk);
}

void ShinyBall(Sketch& s, Sketch::Spot center, double radius, Color color) {
  s.Disc(center, radius, color);
  s.Disc({center.x - radius / 3, center.y - radius / 3}, radius / 4.5, kWhite);
}

// The frame has a white filling, so it must come before the dots. Their centres lie 2.75 either
// side of 8, which with a radius of 1.75 leaves a gap of 2 between them.
void DotGrid(Sketch& s, bool filled, bool framed) {
  if (framed) s.Box({1.5, 1.5}, {14.5, 14.5}, kWhite, kWine);
  for (const double x : {5.25, 10.75}) {
    for (const double y : {5.25, 10.75}) s.Disc({x, y}, 1.75, filled ? kOlive : kWhite, kOlive);
  }
}

// A sheet with its upper right corner cut off. It is filled, so callers draw it first and put
// their marks on top.
void Page(Sketch& s) {
  s.Shape({{2.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {2.5, 14.5}}, kWhite, kSlate);
}

// Four bars, 2 high with gaps of 1, starting at x = 1. Ascending, they are 2, 4, 6 and 8 wide from
// the top down; descending takes 3 - i instead and reverses that.
void SortBars(Sketch& s, bool ascending, Color color) {
  for (int i = 0; i < 4; ++i) {
    const double top = 2.0 + 3 * i;
    s.Box({1, top}, {3.0 + 2 * (ascending ? i : 3 - i), top + 2}, color);
  }
}

// The head spans x from 10 to 15, clear of the longest sort bar, which ends at 9.
void SortArrow(Sketch& s, bool up) {
  s.Line({{12.5, 2.5}, {12.5, 13.5}}, kInk);
  s.Line({{10, up ? 5.0 : 11.0}, {12.5, up ? 2.0 : 14.0}, {15, up ? 5.0 : 11.0}}, kInk);
}

// `reach` is half the side of the square that the strokes cross: a centre of 8 and a reach of 4
// run from 4 to 12.
void Cross(Sketch& s, Sketch::Spot center, double reach) {
  s.Line({{center.x - reach, center.y - reach}, {center.x + reach, center.y + reach}}, kWine, kBoldLine);
  s.Line({{center.x - reach, center.y + reach}, {center.x + reach, center.y - reach}}, kWine, kBoldLine);
}

// A triangle on a vertical base that points at `tipX`.
void Pointer(Sketch& s, double baseX, double tipX, Color color) {
  s.Shape({{baseX, 3}, {tipX, 8}, {baseX, 13}}, color);
}

// A triangle on a horizontal base that points at `tipY`.
void Wedge(Sketch& s, double baseY, double tipY, Color color) {
  s.Shape({{3, baseY}, {8, tipY}, {13, baseY}}, color);
}

// The outline is given by distances from the tip's side. For the downward arrow y(1) is 15 and
// y(15) is 1, which mirrors the shape about the middle; it is symmetric in x, so x needs no
// change.
void BlockArrow(Sketch& s, bool up, Color color) {
  const auto y = [up](double fromTip) { return up ? fromTip : 16 - fromTip; };
  s.Shape({{8, y(1)}, {14.5, y(8)}, {10.5, y(8)}, {10.5, y(15)}, {5.5, y(15)}, {5.5, y(8)}, {1.5, y(8)}},
          color);
}

// A plain function pointer lets the table be constexpr. A lambda converts to it only without
// captures, so a drawing gets everything from its Sketch and from constants.
struct Drawing {
  Icon icon;
  void (*draw)(Sketch&);
};

// clang-format off
constexpr Drawing kDrawings[] = {
    {Icon::Application, [](Sketch& s) {
       s.Disc({10.5, 10.5}, 5.25, kSea);
       s.Disc({10.5, 10.5}, 2.5, kWhite);
       // This disc overlaps the blue one and must follow it to lie in front. In both, a smaller
       // white disc leaves a coloured ring.
       s.Disc({6.25, 6.25}, 6, Rgb(214, 48, 49));
       s.Disc({6.25, 6.25}, 3.75, kWhite);
       s.Line({{4.6, 4.5}, {7.9, 4.5}, {4.6, 8}, {7.9, 8}}, kInk);
     }},
    {Icon::Expand, [](Sketch& s) { Expander(s, true); }},
    {Icon::Collapse, [](Sketch& s) { Expander(s, false); }},
    {Icon::Ball, [](Sketch& s) { ShinyBall(s, {8, 8}, 5.5, kWine); }},
    {Icon::Ring, [](Sketch& s) { s.Arc({8, 8}, 4.75, 0, 360, kWine, 1.5); }},
    {Icon::Column, [](Sketch& s) {
       // Two square brackets that open towards each other, with three dots stacked between them.
       s.Line({{5.5, 2.5}, {3.5, 2.5}, {3.5, 13.5}, {5.5, 13.5}}, kSlate);
       s.Line({{10.5, 2.5}, {12.5, 2.5}, {12.5, 13.5}, {10.5, 13.5}}, kSlate);
       for (const double y : {5.0, 8.0, 11.0}) s.Disc({8, y}, 1.2, kInk);
     }},
    {Icon::Dots, [](Sketch& s) { for (const double x : {3.0, 8.0, 13.0}) s.Disc({x, 8}, 2, kOlive); }},
    {Icon::Funnel, [](Sketch& s) {
       s.Shape({{1.5, 2.5}, {14.5, 2.5}, {9.5, 8.5}, {9.5, 14.5}, {6.5, 12.5}, {6.5, 8.5}}, kWineLight, kWine);
     }},
    {Icon::Chevrons, [](Sketch& s) {
       for (const double x : {3.5, 8.5}) s.Line({{x, 4}, {x + 4, 8}, {x, 12}}, kWine, 1.75);
     }},
    {Icon::RegionSet, [](Sketch& s) { DotGrid(s, true, true); }},
    {Icon::Region, [](Sketch& s) { DotGrid(s, true, false); }},
    {Icon::HollowRegionSet, [](Sketch& s) { DotGrid(s, false, true); }},
    {Icon::HollowRegion, [](Sketch& s) { DotGrid(s, false, false); }},
    {Icon::Folder, [](Sketch& s) {
       s.Shape({{1.5, 2.5}, {6, 2.5}, {7.5, 4.5}, {14.5, 4.5}, {14.5, 13.5}, {1.5, 13.5}}, kAmberLight, kAmber);
     }},
    {Icon::Chart, [](Sketch& s) {
       s.Box({2, 8}, {5, 14}, kSea);
       s.Box({6, 2}, {9, 14}, kWine);
       s.Box({10, 5}, {13, 14}, kLeaf);
       s.Box({1, 14}, {15, 15}, kInk);
     }},
    {Icon::Function, [](Sketch& s) {
       // An "f" from a bent stroke and a crossbar, then an "x" from two crossing lines.
       s.Line({{2, 14}, {3.5, 13.5}, {4.5, 11.5}, {5.8, 4}, {7, 2.2}, {8.5, 2}}, kSea, 1.5);
       s.Line({{3, 6.5}, {8, 6.5}}, kSea);
       s.Line({{9.5, 8.5}, {14, 13.5}}, kInk, 1.25);
       s.Line({{14, 8.5}, {9.5, 13.5}}, kInk, 1.25);
     }},
    {Icon::Source, [](Sketch& s) {
       ShinyBall(s, {8, 4.5}, 3.25, kWine);
       ShinyBall(s, {4.25, 11}, 3.25, kSea);
       ShinyBall(s, {11.75, 11}, 3.25, kLeaf);
     }},
    {Icon::Pin, [](Sketch& s) {
       s.Line({{2.5, 13.5}, {9, 7}}, kInk, 1.25);
       ShinyBall(s, {10, 6}, 4, kWine);
     }},
    {Icon::Name, [](Sketch& s) {
       s.Shape({{1.5, 1.5}, {8, 1.5}, {14.5, 8}, {8, 14.5}, {1.5, 8}}, kSeaLight, kSea);
       s.Disc({5, 5}, 1.25, kSea);
     }},
    {Icon::Description, [](Sketch& s) {
       Page(s);
       for (const double y : {5.0, 8.0, 11.0}) s.Box({5, y}, {11, y + 1}, kSea);
     }},
    {Icon::Type, [](Sketch& s) {
       s.Shape({{8, 1}, {12, 7}, {4, 7}}, kAmber);
       s.Box({1, 9}, {7, 15}, kSea);
       s.Disc({12, 12}, 3.25, kLeaf);
     }},
    {Icon::Requirement, [](Sketch& s) {
       Page(s);
       s.Line({{5, 8.5}, {7.25, 11}, {11, 6}}, kLeaf, 1.75);
     }},
    {Icon::BallGroup, [](Sketch& s) {
       // The centres are about 6.4 apart and the radii add up to 9, so the balls overlap; the red
       // one comes second to lie in front.
       ShinyBall(s, {10.5, 10}, 4.5, kSea);
       ShinyBall(s, {5.5, 6}, 4.5, kWine);
     }},
    {Icon::GroupItem, [](Sketch& s) { ShinyBall(s, {8, 8}, 5, kSea); }},
    {Icon::Stage, [](Sketch& s) {
       // The pole comes after the flag, so that it covers the flag's left edge.
       s.Shape({{3.5, 2.5}, {13.5, 5.5}, {3.5, 9}}, kAmberLight, kAmber);
       s.Line({{3.5, 1.5}, {3.5, 14.5}}, kInk);
     }},
    {Icon::Step, [](Sketch& s) {
       s.Shape({{1.5, 13.5}, {1.5, 10.5}, {5.5, 10.5}, {5.5, 6.5}, {9.5, 6.5}, {9.5, 2.5}, {13.5, 2.5}, {13.5, 13.5}},
               kSeaLight, kSea);
     }},
    {Icon::RowCurrent, [](Sketch& s) { s.Shape({{4.5, 1.5}, {12, 8}, {4.5, 14.5}}, kInk); }},
    {Icon::RowMarked, [](Sketch& s) { s.Disc({8, 8}, 3.25, kInk); }},
    {Icon::RowCurrentMarked, [](Sketch& s) {
       s.Disc({5.25, 8}, 2.5, kInk);
       s.Line({{7, 2}, {12.25, 8}, {7, 14}}, kInk, 1.75);
     }},
    {Icon::RowEdited, [](Sketch& s) {
       s.Line({{8, 2}, {8, 14}}, kInk, 1.75);
       for (const double y : {2.0, 14.0}) s.Line({{5, y}, {11, y}}, kInk, 1.35);
     }},
    {Icon::RowNew, [](Sketch& s) {
       s.Line({{8, 3}, {8, 13}}, kInk, 1.5);
       s.Line({{3.75, 5.5}, {12.25, 10.5}}, kInk, 1.5);
       s.Line({{3.75, 10.5}, {12.25, 5.5}}, kInk, 1.5);
     }},
    {Icon::TriangleUp, [](Sketch& s) { Wedge(s, 12, 4, kSlate); }},
    {Icon::TriangleDown, [](Sketch& s) { Wedge(s, 4, 12, kSlate); }},
    {Icon::DropDown, [](Sketch& s) { Wedge(s, 5.33, 11.5, kBlack); }},
    {Icon::DropDownOpen, [](Sketch& s) { Wedge(s, 5.33, 11.5, kRed); }},
    {Icon::Unchecked, [](Sketch& s) { s.Box({2.5, 2.5}, {13.5, 13.5}, kWhite, kSlate); }},
    {Icon::Checked, [](Sketch& s) {
       s.Box({2.5, 2.5}, {13.5, 13.5}, kWhite, kSlate);
       s.Line({{5, 8}, {7.25, 10.5}, {11.25, 5.5}}, kSea, 1.75);
     }},
    {Icon::First, [](Sketch& s) { s.Box({3, 3}, {5, 13}, kSea); Pointer(s, 13, 5.5, kSea); }},
    {Icon::Previous, [](Sketch& s) { Pointer(s, 11, 3.5, kSea); }},
    {Icon::Next, [](Sketch& s) { Pointer(s, 5, 12.5, kSea); }},
    {Icon::Last, [](Sketch& s) { s.Box({11, 3}, {13, 13}, kSea); Pointer(s, 3, 10.5, kSea); }},
    {Icon::Plus, [](Sketch& s) { s.Box({3, 7}, {13, 9}, kLeaf); s.Box({7, 3}, {9, 13}, kLeaf); }},
    {Icon::Minus, [](Sketch& s) { s.Box({3, 7}, {13, 9}, kWine); }},
    {Icon::Edit, [](Sketch& s) { Wedge(s, 12, 4, kAmber); }},
    {Icon::Tick, [](Sketch& s) { s.Line({{3, 8.5}, {6.5, 12}, {13, 4}}, kLeaf, kBoldLine); }},
    {Icon::Cross, [](Sketch& s) { Cross(s, {8, 8}, 4); }},
    {Icon::Reload, [](Sketch& s) {
       // The arc stops short of a full circle, and the triangle gives it an arrowhead.
       s.Arc({8, 8}, 4.75, 40, 290, kSea, 1.75);
       s.Shape({{14, 2}, {14, 7}, {9, 7}}, kSea);
     }},
    {Icon::SortAscending, [](Sketch& s) { SortBars(s, true, kSea); SortArrow(s, true); }},
    {Icon::SortDescending, [](Sketch& s) { SortBars(s, false, kSea); SortArrow(s, false); }},
    {Icon::SortClear, [](Sketch& s) { SortBars(s, false, kSlate); Cross(s, {11.5, 11}, 2.5); }},
    {Icon::Find, [](Sketch& s) {
       // The handle starts just outside the lens: (10, 10) is about 4.95 from its centre, and the
       // radius is 4.5.
       s.Line({{10, 10}, {14, 14}}, kInk, kBoldLine);
       s.Disc({6.5, 6.5}, 4.5, kSeaLight, kSea);
     }},
    {Icon::MoveUp, [](Sketch& s) { BlockArrow(s, true, kLeaf); }},
    {Icon::MoveDown, [](Sketch& s) { BlockArrow(s, false, kWine); }},
};
// clang-format on

static_assert(std::size(kDrawings) == static_cast<std::size_t>(Icon::Count), "Every icon needs a drawing.");

}  // namespace

// The Sketch takes the box and `faded`, so no drawing deals with either. Entries are matched by
// their icon, not by position, so the table's order is free. The loop does not stop at a match:
// list an icon once, as the count check beneath the table cannot tell a repeated icon from a
// needed one.
void DrawIcon(Canvas& canvas, Icon icon, const Rect& box, bool faded) {
  if (box.IsEmpty()) return;
  Sketch sketch(canvas, box, faded);
  for (const Drawing& drawing : kDrawings) {
    if (drawing.icon == icon) drawing.draw(sketch);
  }
}

// The inner block ends the canvas before the image is returned, so drawing is over by then. An
// empty size draws nothing.
Image IconImage(Icon icon, Size size, bool faded) {
  Image image = Image::Surface(size);
  {
    Canvas canvas(image);
    DrawIcon(canvas, icon, Rect::At({}, size), faded);
  }
  return image;
}

// An icon's index is its place in the braces: the first is 0. A repeated icon gets a further index
// of its own.
ImageList::ImageList(std::initializer_list<Icon> icons, Size size, bool faded) : size_(size) {
  for (const Icon icon : icons) images_.push_back(IconImage(icon, size, faded));
}

ImageList ImageList::FromStrip(const Image& strip, int width, Color mask) {
  ImageList list;
  list.size_ = {width, strip.Extent().height};
  const Image masked = strip.Masked(mask);
  // The test of `width` comes first because a step of 0 would never end the loop. Only whole
  // pictures are cut: a strip 50 wide with a width of 16 gives three, at 0, 16 and 32, and the
  // last 2 columns are dropped.
  for (int x = 0; width > 0 && x + width <= strip.Extent().width; x += width) {
    list.images_.push_back(masked.Part(Rect::At({x, 0}, list.size_)));
  }
  return list;
}

// The check covers negative indexes too, so -1 can stand for no picture.
Image ImageList::At(int index) const { return index >= 0 && index < Count() ? images_[index] : Image(); }

void ImageList::Draw(Canvas& canvas, int index, Point topLeft) const { canvas.DrawImage(topLeft, At(index)); }

// A box smaller than the picture does not shrink it: with 16 in a box 8 wide, the picture starts 4
// left of the box and sticks out equally on both sides.
void ImageList::DrawCentered(Canvas& canvas, int index, const Rect& box) const {
  Draw(canvas, index, box.Centered(size_).TopLeft());
}

}  // namespace zorvane::ui
