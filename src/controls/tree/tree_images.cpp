#include "controls/tree/tree_images.h"

namespace zorvane {
namespace {

using enum ui::Icon;

// The first six images are the two expanders three times over.
template <class... Icons>
ui::ImageList AfterExpanders(Icons... icons) {
  return {Expand, Collapse, Expand, Collapse, Expand, Collapse, icons...};
}

}  // namespace

ui::ImageList StandardTreeImages() { return AfterExpanders(Ball, Column, Dots, Funnel, Chevrons); }

ui::ImageList RegionTreeImages() {
  return AfterExpanders(Ball, RegionSet, Region, Ring, HollowRegionSet, HollowRegion);
}

ui::ImageList StepRegionTreeImages() { return AfterExpanders(Pin); }

ui::ImageList NumberSourceTreeImages() { return {Pin, Source}; }

}  // namespace zorvane
