#pragma once

#include <array>
#include <optional>
#include <vector>

#include "datawindow/frame/splitter.h"

namespace zorvane {

// Full-width bands in this order, except that the side stands left of the centre, in one row with it.
enum class ContainerSlot {
  Top = 1,
  SecondTop = 2,
  Side = 3,
  Centre = 4,
  Navigator = 5,
  MessageStrip = 6,
  Bottom = 7,
};

// The sizes of a container's children, which it keeps from one fitting to the next. Each includes a margin of
// one pixel, so that the splitters lie in the gaps.
class ContainerLayout {
 public:
  static constexpr int kSlotCount = 7;

  struct Band {
    bool shown = false;
    ui::Size minimum;
    ui::Size maximum;
    ui::Size preferred;
    ui::Size size;  // A side of 0 starts at the preferred one.
  };

  Band& operator[](ContainerSlot slot) { return bands_[static_cast<int>(slot) - 1]; }
  const Band& operator[](ContainerSlot slot) const { return bands_[static_cast<int>(slot) - 1]; }

  // Spare room goes to the centre, and missing room comes from it first.
  void Fit(ui::Size client);
  ui::Rect BoundsOf(ContainerSlot slot) const;
  // Moving it changes the sizes; fit again after that.
  std::optional<Splitter> SplitterAt(ui::Point point);

 private:
  std::vector<ContainerSlot> ShownRows() const;
  int TopOf(ContainerSlot row) const;
  void FitWidths();
  void FitHeights();
  Splitter SplitterBetween(ContainerSlot first, ContainerSlot second);

  std::array<Band, kSlotCount> bands_;
  ui::Size client_;
};

}  // namespace zorvane
