#pragma once

#include <filesystem>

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

}  // namespace zorvane
