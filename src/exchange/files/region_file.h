#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The ".urd" file, which carries the user's region sets of one lottery kind.
namespace zorvane {

class CBallRegions;
class CLotteryBall;

inline constexpr std::size_t kMaxRegionFileBytes = 0x200000;

// The whole file, with its closing zero byte.
std::string WriteRegionFile(const CLotteryBall& balls, std::string_view lotteryCode,
                            std::string_view lotteryName);

struct RegionImport {
  bool accepted = false;  // False, with nothing changed, for a damaged file or one of another kind.
  const CBallRegions* lastSet = nullptr;  // The last that was added, if any was.
};

// Appends each usable set of the file to its group, and deletes the user's set of the same code. A set that
// is unusable, or has the code of a built-in one, changes nothing.
RegionImport ReadRegionFile(std::string_view file, std::string_view lotteryCode, CLotteryBall& balls);

}  // namespace zorvane
