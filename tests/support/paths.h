#pragma once

#include <filesystem>

namespace zorvane::test {

// The top of the source tree and of the build tree.
std::filesystem::path SourceFolder();
std::filesystem::path BuildFolder();

// A file under tests/fixtures.
std::filesystem::path FixturePath(const std::filesystem::path& name);

// An empty folder of its own, removed with everything in it at the end of the scope.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace zorvane::test
