#pragma once

#include "ui/icons.h"

// The image lists of the tree lists, and the indexes that rows choose their icons by.
namespace zorvane {

// In every list whose tree has nested rows.
inline constexpr int kImageCollapsed = 0;
inline constexpr int kImageExpanded = 1;
inline constexpr int kImageBall = 6;
inline constexpr int kImageRegionSet = 7;
inline constexpr int kImageRegion = 8;

// What a view starts with.
inline constexpr int kImageFilter = 9;
inline constexpr int kImageSourceFilter = 10;
ui::ImageList StandardTreeImages();

// For the user's number regions, which are drawn hollow.
inline constexpr int kImageHollowBall = 9;
inline constexpr int kImageUserRegionSet = 10;
inline constexpr int kImageUserRegion = 11;
ui::ImageList RegionTreeImages();

// For the regions of a picking step.
inline constexpr int kImageForcedRegion = 6;
ui::ImageList StepRegionTreeImages();

// For the number sources of a scheme, which have no rows below them.
inline constexpr int kImageFixedSource = 0;
inline constexpr int kImageActiveSource = 1;
ui::ImageList NumberSourceTreeImages();

}  // namespace zorvane
