#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zorvane::test {

// A file system of a few MiB of its own, mounted over a folder with a copy of what the folder held, until the
// end of the scope. Tests fill it or make it read-only.
//
// A program that links this enters a mount namespace of its own before main, so that its disks are seen by
// nobody else and vanish with it. Root mounts there directly; anybody else enters a user namespace first, in
// which the same user may mount. Where neither is allowed, the constructor throws, saying what to enable.
// Throws, saying why and how to mend it, unless this program could enter a mount namespace of its own. `what`
// names the mount that needs it.
void RequireOwnMounts(std::string_view what);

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
  // A read-only mount refuses every writer, root too.
  void SetReadOnly(bool readOnly);

 private:
  std::filesystem::path folder_;
  std::string options_;
};

}  // namespace zorvane::test
