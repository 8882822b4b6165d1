#include "datawindow/frame/container_layout.h"

namespace zorvane {
namespace {

using enum ContainerSlot;

constexpr ContainerSlot kRows[] = {Top, SecondTop, Centre, Navigator, MessageStrip, Bottom};
constexpr ContainerSlot kShrinkOrder[] = {Centre, Top, SecondTop, Navigator, MessageStrip, Bottom};
constexpr int kMargin = 1;

// The width or the height.
using Dimension = int ui::Size::*;
constexpr Dimension kWidth = &ui::Size::width;
constexpr Dimension kHeight = &ui::Size::height;

void KeepInLimits(ContainerLayout::Band& band, Dimension dimension) {
  int& size = band.size.*dimension;
  if (size <= 0) size = band.preferred.*dimension;
  size = std::max(std::min(size, band.maximum.*dimension), band.minimum.*dimension);
}

// Takes what the band can spare of `excess`, and gives what is left of it.
int Shrink(ContainerLayout::Band& band, Dimension dimension, int excess) {
  const int given = std::min(excess, band.size.*dimension - band.minimum.*dimension);
  band.size.*dimension -= given;
  return excess - given;
}

int RoomToMove(const ContainerLayout::Band& shrinking, const ContainerLayout::Band& growing,
               Dimension dimension) {
  return std::min(shrinking.size.*dimension - shrinking.minimum.*dimension,
                  growing.maximum.*dimension - growing.size.*dimension);
}

// A drag never makes a band vanish.
void Resize(int& size, int by) {
  if (size + by > 0) size += by;
}

}  // namespace

void ContainerLayout::Fit(ui::Size client) {
  client_ = client;
  for (Band& band : bands_) {
    KeepInLimits(band, kWidth);
    KeepInLimits(band, kHeight);
  }
  FitWidths();
  FitHeights();
}

void ContainerLayout::FitWidths() {
  Band& side = (*this)[Side];
  Band& centre = (*this)[Centre];
  const int excess = centre.size.width + (side.shown ? side.size.width : 0) - client_.width;
  const int rest = Shrink(centre, kWidth, excess);  // A negative excess widens it.
  if (side.shown) Shrink(side, kWidth, rest);
}

void ContainerLayout::FitHeights() {
  int excess = -client_.height;
  bool stretchable = false;
  for (const ContainerSlot row : ShownRows()) {
    const Band& band = (*this)[row];
    excess += band.size.height;
    stretchable |= band.minimum.height < band.maximum.height;
  }
  if (!stretchable) {
    Band& centre = (*this)[Centre];
    centre.size.height = std::max(client_.height, centre.minimum.height);
    return;
  }
  for (const ContainerSlot row : kShrinkOrder) {
    if ((*this)[row].shown) excess = Shrink((*this)[row], kHeight, excess);
  }
}

std::vector<ContainerSlot> ContainerLayout::ShownRows() const {
  std::vector<ContainerSlot> rows;
  for (const ContainerSlot row : kRows) {
    if ((*this)[row].shown) rows.push_back(row);
  }
  return rows;
}

int ContainerLayout::TopOf(ContainerSlot row) const {
  int top = 0;
  for (const ContainerSlot above : kRows) {
    if (above < row && (*this)[above].shown) top += (*this)[above].size.height;
  }
  return top;
}

ui::Rect ContainerLayout::BoundsOf(ContainerSlot slot) const {
  const Band& band = (*this)[slot];
  if (!band.shown) return {};
  if (slot != Side && slot != Centre) {
    return ui::Rect::At(0, TopOf(slot), client_.width, band.size.height).Inset(0, kMargin);
  }
  const int left = slot == Centre && (*this)[Side].shown ? (*this)[Side].size.width : 0;
  return ui::Rect::At(left, TopOf(Centre), band.size.width, (*this)[Centre].size.height).Inset(kMargin);
}

Splitter ContainerLayout::SplitterBetween(ContainerSlot first, ContainerSlot second) {
  Band& before = (*this)[first];
  Band& after = (*this)[second];
  const bool sideways = first == Side;
  const Dimension dimension = sideways ? kWidth : kHeight;
  const int top = TopOf(second);
  const ui::Rect bar = sideways
                           ? ui::Rect::At(before.size.width, top, 0, after.size.height).Inset(-kMargin, 0)
                           : ui::Rect::At(0, top, client_.width, 0).Inset(0, -kMargin);
  return {.axis = sideways ? ui::Axis::Horizontal : ui::Axis::Vertical,
          .bar = bar,
          .roomBefore = RoomToMove(before, after, dimension),
          .roomAfter = RoomToMove(after, before, dimension),
          .move = [&before, &after, dimension](int offset) {
            Resize(before.size.*dimension, offset);
            Resize(after.size.*dimension, -offset);
          }};
}

std::optional<Splitter> ContainerLayout::SplitterAt(ui::Point point) {
  if (!(*this)[Centre].shown) return std::nullopt;
  std::vector<Splitter> splitters;
  std::optional<ContainerSlot> above;
  for (const ContainerSlot row : ShownRows()) {
    if (above) splitters.push_back(SplitterBetween(*above, row));
    if (row == Centre && (*this)[Side].shown) splitters.push_back(SplitterBetween(Side, Centre));
    above = row;
  }
  for (Splitter& splitter : splitters) {
    if (splitter.IsHitBy(point)) return std::move(splitter);
  }
  return std::nullopt;
}

}  // namespace zorvane
