#pragma once

#include <filesystem>

namespace zorvane::test {

// Makes a file immutable, so that not even root may open it for writing, until Release or the end of the
// scope. It needs root and a file system that keeps the flag; without them this throws.
class ImmutableFile {
 public:
  explicit ImmutableFile(std::filesystem::path file);
  ~ImmutableFile() { Release(); }
  ImmutableFile(const ImmutableFile&) = delete;
  ImmutableFile& operator=(const ImmutableFile&) = delete;

  void Release();

 private:
  std::filesystem::path file_;
};

}  // namespace zorvane::test
