/*
 * Tests the system layer against the real system: files and links in a scratch folder, environment
 * variables, GUID text, an event shared with a thread, and child processes. Two tests change state
 * of the whole process, the file size limit with its signal and three environment variables, and
 * put it back before they end. No ASSERT may stand between the change and the restoring, since it
 * would leave the test early.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/event.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/guid.h"
#include "platform/process.h"
#include "support/paths.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;

TEST(Files, ReplacingKeepsModeAndLinks) {
  const test::ScratchFolder folder;
  constexpr auto kPrivate = fs::perms::owner_read | fs::perms::owner_write;
  ASSERT_TRUE(ReplaceFile(folder / "file", "old", kPrivate));
  fs::create_symlink("file", folder / "link");

  // The write goes through the link: the target gets the new text and keeps its mode, though no
  // mode is passed here.
  ASSERT_TRUE(ReplaceFile(folder / "link", "newer"));
  // The second argument is the most bytes accepted: newer has 5, so 5 reads it whole and 4 gives
  // nothing, not a shortened text.
  EXPECT_EQ(ReadWholeFile(folder / "file", 5), "newer");
  EXPECT_EQ(ReadWholeFile(folder / "file", 4), std::nullopt);
  EXPECT_EQ(fs::status(folder / "file").permissions(), kPrivate);
  EXPECT_TRUE(fs::is_symlink(folder / "link"));

  // A file of the program's own replaces the link itself.
  ASSERT_TRUE(ReplaceOwnFile(folder / "link", "own"));
  EXPECT_EQ(ReadWholeFile(folder / "file"), "newer");
  EXPECT_FALSE(fs::is_symlink(folder / "link"));
  EXPECT_EQ(ReadWholeFile(folder / "link"), "own");
  fs::create_directory(folder / "folder");
  EXPECT_FALSE(ReplaceOwnFile(folder / "folder", "own"));
}

TEST(Files, AFailedReplaceLeavesTheOldFileAndNothingElse) {
  const test::ScratchFolder folder;
  ASSERT_TRUE(ReplaceFile(folder / "file", "old"));

  rlimit usual;
  getrlimit(RLIMIT_FSIZE, &usual);
  // Only the soft limit drops to 8 bytes; with the hard limit untouched it may be raised again
  // below.
  const rlimit tiny{8, usual.rlim_max};
  // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
  // write of 24 bytes fail with an error instead.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tiny);
  const bool replaced = ReplaceFile(folder / "file", "more than the disk takes");
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, handler);

  EXPECT_FALSE(replaced);
  EXPECT_EQ(ReadWholeFile(folder / "file"), "old");
  // One entry means that no half-written file stayed behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

TEST(Files, PlainNamesCannotLeaveTheirFolder) {
  // In the last name 0x81 could lead a two-byte character, but a slash is no valid second byte, so
  // it still separates folders.
  for (const char* name : {"", ".", "..", "../x", "/x", "a\\b", "a\nb", "\x81/x"}) {
    EXPECT_FALSE(IsPlainFileName(name)) << name;
  }
  // The second byte of 錦 is 0x5C, the backslash, which must not count as a separator here; two
  // dots inside a longer name are allowed.
  EXPECT_TRUE(IsPlainFileName("錦..js"_gbk));
}

TEST(Files, TheInstallRootComesFromTheEnvironmentElseTheProgramsFolder) {
  const char* const names[] = {"ZORVANE_ROOT", "XDG_DATA_HOME", "HOME"};
  std::vector<std::optional<std::string>> saved;
  for (const char* name : names) {
    const char* value = std::getenv(name);
    // Copies the text, since a later setenv may invalidate the pointer, and keeps unset apart from
    // empty.
    saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
  }
  const auto set = [&](const char* root, const char* data, const char* home) {
    const char* const values[] = {root, data, home};
    for (int i = 0; i < 3; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
  };
  const fs::path program = fs::read_symlink("/proc/self/exe");
  // Each row falls through to a later source: a blank root leads to the data folder, a relative
  // data folder to the home folder, and nothing set at all to the program's folder.
  const struct {
    const char *root, *data, *home;
    fs::path expected;
  } cases[] = {
      {" \t/srv/zorvane/ \n", "/data", "/home/me", "/srv/zorvane/"},
      {"  ", "/data", "/home/me", "/data/zorvane"},
      {nullptr, "relative", " /home/me ", "/home/me/.local/share/zorvane"},
      {nullptr, nullptr, nullptr, program.parent_path()},
  };
  for (const auto& [root, data, home, expected] : cases) {
    set(root, data, home);
    EXPECT_EQ(DefaultInstallRoot(), expected) << (root ? root : "-");
  }
  set(" /srv/zorvane/ ", nullptr, nullptr);
  EXPECT_EQ(DefaultInstallRoot() / "Config", "/srv/zorvane/Config");  // No doubled separator.
  for (int i = 0; i < 3; ++i) saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

TEST(Guid, TextFollowsTheFields) {
  EXPECT_EQ(GuidText(MakeGuid("0E08ABD7-7D49-07d9-A87B-C0A51855500D")), "0E08ABD77D4907D9A87BC0A51855500D");
}

TEST(Event, StaysSetAndYieldsToAStop) {
  CEventHandle event;
  EXPECT_FALSE(event.WaitFor(std::chrono::milliseconds(1)));
  // Declared after the event, so it is joined before the event goes away.
  const std::jthread setter([&] { event.Set(); });
  EXPECT_TRUE(event.Wait());
  EXPECT_TRUE(event.Wait());

  std::stop_source stop;
  stop.request_stop();
  // The event is still set, yet a stop already asked for wins.
  EXPECT_FALSE(event.Wait(stop.get_token()));
}

TEST(WatchedProgram, TellsHowItEnded) {
  const struct {
    const char* script;
    std::optional<int> exitStatus;
    const char* how;
  } cases[] = {{"exit 0", 0, "it exited with status 0"},
               {"exit 4", 4, "it exited with status 4"},
               {"kill -9 $$", std::nullopt, "signal 9 ended it"}};
  for (const auto& [script, exitStatus, how] : cases) {
    // Shared with the callback, so the promise outlives a set_value that is still returning when
    // get() wakes this thread.
    const auto ended = std::make_shared<std::promise<ProgramEnd>>();
    ASSERT_FALSE(
        StartWatchedProgram("sh", {"-c", script}, [ended](const ProgramEnd& end) { ended->set_value(end); }));
    const ProgramEnd end = ended->get_future().get();
    // $$ is the shell's own process id, so the third script ends by signal 9 and has no exit
    // status; an empty optional does not equal 0, so Succeeded() must be false as well.
    EXPECT_EQ(end.exitStatus, exitStatus) << script;
    EXPECT_EQ(end.Succeeded(), exitStatus == 0) << script;
    EXPECT_EQ(end.how, how) << script;
  }
  // A program that cannot be found is told by the returned error alone; the callback must not run.
  EXPECT_EQ(StartWatchedProgram("zorvane-no-such-program", {}, [](const ProgramEnd&) { ADD_FAILURE(); }),
            std::errc::no_such_file_or_directory);
}

}  // namespace
}  // namespace zorvane
