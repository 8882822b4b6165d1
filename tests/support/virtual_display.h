#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/child_process.h"
#include "support/paths.h"

namespace zorvane::test {

// Pixels of the screen, the right and bottom edges outside.
struct ScreenArea {
  int left = 0, top = 0, right = 1 << 16, bottom = 1 << 16;
};

// An X server of its own, black at first, for running the real program and watching it from outside.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();

  // For a ChildProcess that is to run here, on that installation and without a server.
  std::vector<std::string> Environment(const std::filesystem::path& installRoot = {}) const;
  // Runs a command here to its end and answers what it printed, trimmed.
  std::string Run(const std::vector<std::string>& command) const;
  // Runs xdotool here. It complains of every window that goes away while it is being asked, so its
  // complaints are dropped.
  std::string Xdotool(std::vector<std::string> words) const;
  std::string ActiveTitle() const { return Xdotool({"getactivewindow", "getwindowname"}); }
  [[nodiscard]] bool AwaitActive(std::string_view title) const {
    return Eventually([&] { return ActiveTitle() == title; });
  }

  // Presses `key` until `program` has ended, three times at most, and answers its exit code as Wait does.
  // A key that reaches the screen while the window manager is still settling the focus is lost now and
  // then, and a player would simply press again.
  std::optional<int> PressUntilEnded(ChildProcess& program, const std::string& key) const;
  std::optional<int> CloseAndWait(ChildProcess& program) const { return PressUntilEnded(program, "alt+F4"); }

  // Whether any pixel of the area, as 0xRRGGBB, passes the test.
  bool Shows(bool (*test)(std::uint32_t pixel), ScreenArea area = {}) const;
  bool ShowsRedBalls(ScreenArea area = {}) const;

 private:
  ScratchFolder folder_;
  ChildProcess server_;
  std::string name_;
};

}  // namespace zorvane::test
