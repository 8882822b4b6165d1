#pragma once

#include <string>

#include "package/package_installer.h"

namespace zorvane {

// The user's words for a region that lists a ball its group lacks, as the installer shows them.
std::string ForeignBallText(const ForeignBall& foreign);
// The user's words for why the installer refuses a kind, one sentence; empty for a cause that has none here
// (a code that differs from another only in letter case is told where both are listed).
std::string KindRefusalText(const KindRefusal& refusal);

}  // namespace zorvane
