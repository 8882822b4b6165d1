#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace zorvane::test {

// A file system of a few MiB of its own, mounted over a folder with a copy of what the folder held, until the
// end of the scope. Tests fill it or make it read-only. Mounting needs root, as CI has; without it this
// throws.
class SmallDisk {
 public:
  explicit SmallDisk(std::filesystem::path folder, std::string size = "4m");
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Fills what is free with ballast, all but `room` bytes.
  void Fill(std::uintmax_t room);
  // Removes the ballast.
  void Empty();
  void SetReadOnly(bool readOnly);

 private:
  std::filesystem::path folder_;
  std::string options_;
};

}  // namespace zorvane::test
