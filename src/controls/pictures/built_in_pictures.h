#pragma once

#include "controls/pictures/bitmap_file.h"

namespace zorvane {

inline constexpr int kBuiltInPictureCount = 4;

// Fine line work on white, in the manner of a ticket's security print, that tiles without a seam. It is meant
// to be tinted. `index` counts from 0.
Bitmap DrawBuiltInPicture(int index);

}  // namespace zorvane
