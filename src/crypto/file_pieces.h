#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace zorvane {

inline constexpr std::size_t kFilePieceSize = 64 * 1024;

// Hands the file to `take` in pieces, all but the last of them kFilePieceSize long. False when the file
// cannot be read to its end or `take` answers false.
[[nodiscard]] bool ReadInPieces(const std::filesystem::path& path,
                                const std::function<bool(std::string_view)>& take);

// What `sum` makes of the whole file with its Add and Finish; none when the file cannot be read to its end.
template <class Sum>
auto SumOfFile(const std::filesystem::path& path, Sum sum) -> std::optional<decltype(sum.Finish())> {
  const bool read = ReadInPieces(path, [&](std::string_view piece) {
    sum.Add(piece);
    return true;
  });
  return read ? std::optional(sum.Finish()) : std::nullopt;
}

}  // namespace zorvane
