#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zorvane {

// A library that was unpacked to a file of its own and loaded from there. Destroying it unloads the library
// and deletes the file, also when loading failed. Nothing taken from the library may outlive it.
class ExtractedLibrary {
 public:
  explicit ExtractedLibrary(const std::filesystem::path& file);
  ~ExtractedLibrary();
  ExtractedLibrary(const ExtractedLibrary&) = delete;
  ExtractedLibrary& operator=(const ExtractedLibrary&) = delete;

  bool IsLoaded() const { return handle_ != nullptr; }
  const std::filesystem::path& GetPath() const { return file_; }

  // Null when the library is not loaded or lacks that export.
  template <class FunctionPointer>
  FunctionPointer FindFunction(const char* name) const {
    return reinterpret_cast<FunctionPointer>(FindSymbol(name));
  }

 private:
  void* FindSymbol(const char* name) const;

  std::filesystem::path file_;
  void* handle_;
};

// The address of `entry` in a module of the program: a shared object that the program carries inside itself
// and loads from memory the first time one of its entries is asked for, so that a start does not load the
// libraries that only that module links. A module stays loaded until the process ends. Null, after one line
// in the failure log, when it cannot be loaded or lacks the entry.
void* FindModuleEntry(std::string_view module, std::string_view image, const char* entry);

template <class FunctionPointer>
FunctionPointer FindModuleFunction(std::string_view module, std::string_view image, const char* entry) {
  return reinterpret_cast<FunctionPointer>(FindModuleEntry(module, image, entry));
}

}  // namespace zorvane
