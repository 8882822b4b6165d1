#pragma once

#include <filesystem>

namespace zorvane::test {

// Makes a file refuse to be opened for writing, by root too, until Release or the end of the scope: a
// read-only view of the file is mounted over it, in the mount namespace that the tests' small disks give the
// program (see SmallDisk), so an ordinary user can do it as well. The program under test, started from the
// test, sees the same mounts. Throws when it cannot be done.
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
