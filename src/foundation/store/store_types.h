#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/store/store_format.h"

// The arguments and results of FileStore's operations.
namespace zorvane {

enum class [[nodiscard]] StoreResult{Ok = 0, Failed = 1};

enum class PlaceMode { Index = 0, AfterDirectory = 1, AfterFile = 2, End = 3 };

// A place in a directory's own order. An empty text means the front, whatever the mode.
struct Placement {
  PlaceMode mode = PlaceMode::End;
  std::string text = "0";  // The number of entries before the place, or the name of the entry before it.

  static Placement AtIndex(std::uint64_t index) { return {PlaceMode::Index, std::to_string(index)}; }
};

struct StoreInfo {
  std::string nameTag;
  std::string description;
  std::uint64_t subdirectoryCount = 0;  // Of the root.
  std::uint64_t fileCount = 0;
};

// A file to be made, with its contents.
struct NewFile {
  std::string_view name;
  std::string_view contents;
};

// What putting a file does when the directory has one of that name.
enum class IfExists { Fail, Replace };

// Moves the position of a handle to a block boundary first.
enum class Alignment { Down = -1, None = 0, Up = 1 };

enum class EditKind { Overwrite = 0, Insert = 1, Remove = 2, Replace = 3 };

struct BlockEdit {
  EditKind kind = EditKind::Overwrite;
  Alignment alignment = Alignment::None;  // Only overwriting works without one.
  std::string_view bytes;                 // To write or insert.
  std::uint64_t removeBytes = 0;          // Rounded up to whole blocks.
  std::uint64_t reserve = 0;
};

}  // namespace zorvane
