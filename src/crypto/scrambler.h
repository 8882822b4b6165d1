#pragma once

#include <optional>
#include <string>
#include <string_view>

// The light disguise of the server's replies. It keeps no secret and proves nothing.
namespace zorvane {

std::string ScrambleToHex(std::string_view bytes);
// None for an odd number of digits and for any other character.
std::optional<std::string> UnhexUnscramble(std::string_view hex);

}  // namespace zorvane
