#pragma once

#include <filesystem>
#include <optional>

// The bodies are in qt/modal.cpp.
namespace zorvane::ui {

class Window;

// The kinds of file that the user is asked for.
enum class FileType {
  FunctionPackage,
  LotteryPackage,
  InitialData,
  Rules,
  Schemes,
  UserRegions,
  HistoryScript
};

// Each offers the type's own filter and all files, and remembers that choice, for opening and saving apart,
// while the program runs. None when the user cancels.
std::optional<std::filesystem::path> ShowOpenFileDialog(Window* owner, FileType type);
// Asks before it gives an existing file. Under the type's own filter, a name without extension gets it.
std::optional<std::filesystem::path> ShowSaveFileDialog(Window* owner, FileType type);

}  // namespace zorvane::ui
