#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zorvane {

// Why the configuration file could not be used.
struct ConfigFault {
  enum class Kind {
    None,
    Unreadable,  // `error` is the system's.
    Empty,
    TooLarge,
    Unparsed,           // Reading stopped at `line` and `column`, both from 1.
    NotAConfiguration,  // It reads, but holds no element of this program.
    NoKinds,            // It lists no lottery kind.
    KindWithoutCode,    // The `entry`th of the lottery kinds it lists has no code,
    KindWithoutName,    // or no name,
    NotAKind,           // or is an element `element` of another name,
    KindRefused,        // or is a kind of that `code` and `name` that the installer would refuse.
  };
  Kind kind = Kind::None;
  int error = 0;
  std::size_t line = 0;
  std::size_t column = 0;
  bool cutShort = false;  // Unparsed: only blanks follow, as in a file that was not written to its end.
  int entry = 0;          // From 1.
  std::string element;
  std::string code, name;

  // A text that stopped being read at the token that starts at `offset`; at its end, it was cut short just
  // after its last byte that is no blank.
  static ConfigFault UnparsedAt(std::string_view text, std::size_t offset);
};

// The refusal in the user's words, naming the file: what the start says before it goes on without it.
std::string DescribeConfigFault(const ConfigFault& fault, const std::filesystem::path& file);

}  // namespace zorvane
