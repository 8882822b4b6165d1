#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "crypto/md5.h"

namespace zorvane {

// Two upper-case digits a byte.
std::string BytesToHex(std::string_view bytes);
inline std::string BytesToHex(const Md5Digest& digest) { return BytesToHex(AsBytes(digest)); }

// Takes digits of either case; of an odd number the first is a byte of its own. None for any other character.
std::optional<std::string> HexToBytes(std::string_view hex);

}  // namespace zorvane
