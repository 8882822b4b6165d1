/*
 * Starts an Xvfb server in a scratch folder, runs programs on it and looks at its screen through
 * the file the server keeps there. The constructor waits until the server has told its display
 * number, and Environment() hands that name to each command run later. Looking needs no X client,
 * since the pixels are read straight from the file. The folder also holds the server's log and the
 * settings of the programs, so it has to outlive the server.
 */
#include "support/virtual_display.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <span>
#include <stdexcept>

#include "platform/files.h"
#include "platform/text.h"

namespace zorvane::test {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr char kServerLog[] = "Xvfb.log";

}  // namespace

// Xvfb speaks of its own setup on its error output, where it would stand among a test's results; it goes to
// a file instead, shown only when the server does not start.
VirtualDisplay::VirtualDisplay()
    : server_({"sh", "-c", R"(exec Xvfb "$@" 2>"$0")", (folder_ / kServerLog).string(), "-displayfd", "1",
               "-noreset", "-nocursor", "-nolisten", "tcp", "-fbdir", folder_.Path(), "-screen", "0",
               std::to_string(kWidth) + 'x' + std::to_string(kHeight) + "x24"}) {
  // The line end marks the number as complete: with "1" alone, a "2" might still follow. A server
  // that has died ends the wait too, and the second IsRunning tells that case apart.
  if (!Eventually([this] { return !server_.IsRunning() || server_.Output().ends_with('\n'); }) ||
      !server_.IsRunning()) {
    throw std::runtime_error("Xvfb does not start: " + ReadWholeFile(folder_ / kServerLog).value_or(""));
  }
  // The output "99\n" gives the name ":99".
  name_ = ':' + std::string(Trim(server_.Output()));
}

VirtualDisplay::~VirtualDisplay() {
  kill(server_.Id(), SIGTERM);  // So that it removes its socket.
  // Members are destroyed after this body, so the wait keeps the folder in place until the server
  // has ended.
  server_.Wait();
}

std::vector<std::string> VirtualDisplay::Environment(const std::filesystem::path& installRoot) const {
  const std::string folder = folder_.Path();
  return {"DISPLAY=" + name_,
          "QT_QPA_PLATFORM=xcb",
          "QT_SCALE_FACTOR",
          "LC_ALL=C.UTF-8",
          "XDG_RUNTIME_DIR=" + folder,
          "XDG_CONFIG_HOME=" + folder,
          "DBUS_SESSION_BUS_ADDRESS=disabled:",
          "ZORVANE_SERVER=",
          "ZORVANE_ROOT=" + installRoot.string()};
}

std::string VirtualDisplay::Run(const std::vector<std::string>& command) const {
  ChildProcess process(command, Environment());
  process.Wait();
  return std::string(Trim(process.Output()));
}

std::string VirtualDisplay::Xdotool(std::vector<std::string> words) const {
  // With sh -c, the word after the script becomes $0; the "-" fills that place, so "$@" begins
  // with the first word meant for xdotool.
  words.insert(words.begin(), {"sh", "-c", R"(exec xdotool "$@" 2>/dev/null)", "-"});
  return Run(words);
}

// The server keeps its screen in a file, whose last bytes are the pixels. Every fourth line is enough.
bool VirtualDisplay::Shows(bool (*test)(std::uint32_t pixel), ScreenArea area) const {
  const Descriptor screen(open((folder_ / "Xvfb_screen0").c_str(), O_RDONLY | O_CLOEXEC));
  std::uint32_t line[kWidth];
  const off_t lineBytes = sizeof line;
  const off_t end = lseek(screen.Get(), 0, SEEK_END);
  // An area of 100 to 300 gives 200 columns from 100 on; the default right edge of 65536 is cut to
  // 1280.
  const std::span<std::uint32_t> columns =
      std::span(line)
          .subspan(std::clamp(area.left, 0, kWidth))
          .first(std::clamp(area.right, area.left, kWidth) - std::clamp(area.left, 0, kWidth));
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, kHeight); y += 4) {
    // Counting back from the end skips the header whatever its length: row 0 starts 800 * 5120
    // bytes before the end, row 796 starts 4 * 5120. A file that cannot be opened or read in full
    // counts as not showing the pixel.
    if (pread(screen.Get(), line, sizeof line, end - (kHeight - y) * lineBytes) != lineBytes) return false;
    if (std::ranges::any_of(columns, [test](std::uint32_t pixel) { return test(pixel & 0xFFFFFF); }))
      return true;
  }
  return false;
}

bool VirtualDisplay::ShowsRedBalls(ScreenArea area) const {
  return Shows(
      [](std::uint32_t pixel) {
        // Shows has already masked off the top byte, so the first shift leaves red alone. 0xC81E1E
        // passes with 200, 30 and 30; white fails on its green.
        return pixel >> 16 > 0xB0 && (pixel >> 8 & 0xFF) < 0x40 && (pixel & 0xFF) < 0x40;
      },
      area);
}

std::optional<int> VirtualDisplay::PressUntilEnded(ChildProcess& program, const std::string& key) const {
  constexpr int kPresses = 3;
  constexpr auto kPatience = std::chrono::seconds(5);
  for (int press = 0; press < kPresses && program.IsRunning(); ++press) {
    Xdotool({"key", key});
    // Each press gets up to five seconds to take effect before the next is sent, and the loop
    // sends none once the program has ended.
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (program.IsRunning() && std::chrono::steady_clock::now() < until) usleep(20'000);
  }
  return program.Wait();
}

}  // namespace zorvane::test
