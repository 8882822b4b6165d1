#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

namespace zorvane {

inline constexpr std::size_t kFilePieceSize = 64 * 1024;

// Hands the file to `take` in pieces, all but the last of them kFilePieceSize long. False when the file
// cannot be read to its end or `take` answers false.
[[nodiscard]] bool ReadInPieces(const std::filesystem::path& path,
                                const std::function<bool(std::string_view)>& take);

}  // namespace zorvane
