/*
 * Checks which folders MakeInstallRoot accepts, and how the built program ends when it gets no
 * usable root. The first test prepares folders that fail in different ways and asks from a forked
 * child, whose answer returns through a pipe while the log is captured. The second runs the
 * program on a virtual display, presses Return until it ends and reads its log from the output.
 */
#include "app/install_root.h"

#include <fmt/printf.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text.h"
#include "support/child_process.h"
#include "support/failure_log.h"
#include "support/ordinary_user.h"
#include "support/paths.h"
#include "support/small_disk.h"
#include "support/virtual_display.h"

namespace zorvane::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// Root, or a user in a namespace of its own, may write where a folder's mode forbids it, so such a folder is
// tried by an ordinary user: the answer is worked out in a child process that has become one.
std::optional<std::string> MakeInstallRootAsUser(const fs::path& root) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    if (!BecomeOrdinaryUser()) _exit(2);
    const std::optional<std::string> answer = MakeInstallRoot(root);
    // The first byte tells the outcomes apart: "0" for no message, "1" followed by the message. An
    // empty message still arrives as "1", so no bytes at all means that the child failed.
    const std::string bytes = answer ? "1" + *answer : "0";
    const bool written = write(pipeEnds[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // Leaving by _exit keeps the child from going on with the test and from running the exit
    // handlers it copied from the parent.
    _exit(written ? 0 : 3);
  }
  // While the parent holds this end open, read never reports the end of the data and the loop
  // below would hang.
  close(pipeEnds[1]);
  std::string bytes;
  char buffer[4096];
  // Reading comes before waitpid, since a child blocked on a full pipe could not exit.
  for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, count);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // The status is the raw value from waitpid: on Linux a child that left with _exit(2) shows as
  // 512.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || bytes.empty()) {
    throw std::runtime_error("the child that was to be an ordinary user ended with status " +
                             std::to_string(status));
  }
  if (bytes[0] == '0') return std::nullopt;
  return bytes.substr(1);
}

std::string Told(const fs::path& folder, const std::string& why) {
  return fmt::sprintf(CTextTable::GetText(texts::kRootNotMade), Utf8ToGbk(folder.string()), why);
}

// The user is told which folder and why, and the failure log holds that cause alone.
TEST(InstallRoot, ThatCannotBeUsedIsNamedWithWhy) {
  const ScratchFolder folder;
  // The ordinary user must be able to walk through the scratch folder, or the cases would fail
  // here instead of at their own cause.
  fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  fs::create_symlink(folder / "nowhere", folder / "dangling");
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  ASSERT_TRUE(ReplaceFile(folder / "file", "x") && MakeFolders(folder / "locked") &&
              MakeFolders(folder / "data locked/Data") && MakeFolders(folder / "disk"));
  fs::permissions(folder / "locked", readOnly);
  // The root itself stays writable, so that only its Data folder can cause the refusal.
  fs::permissions(folder / "data locked", fs::perms::all);
  fs::permissions(folder / "data locked/Data", readOnly);
  SmallDisk disk(folder / "disk");
  disk.SetReadOnly(true);
  const auto noRights = [](const fs::path& where) {
    return fmt::sprintf(CTextTable::GetText(texts::kRootNoWriteRights), Utf8ToGbk(where.string()));
  };
  // The folder named and the folder at fault can differ. For "locked/zorvane" the user is told of
  // that path, but the reason speaks of the rights on "locked". For "data locked" the root is
  // usable, so its Data folder is named.
  const struct {
    fs::path root;
    fs::path named;  // The folder that the user is told of.
    std::string why;
    const char* logged;
  } cases[] = {
      {folder / "dangling", folder / "dangling",
       fmt::sprintf(CTextTable::GetText(texts::kRootIsDanglingLink),
                    Utf8ToGbk((folder / "nowhere").string())),
       "which does not exist"},
      {folder / "file", folder / "file", CTextTable::GetText(texts::kRootIsAFile), "Not a directory"},
      {folder / "file/zorvane", folder / "file/zorvane", CTextTable::GetText(texts::kRootPathBroken),
       "Not a directory"},
      {folder / "disk/zorvane", folder / "disk/zorvane", CTextTable::GetText(texts::kRootOnReadOnlyDisk),
       "Read-only file system"},
      {folder / "locked", folder / "locked", noRights(folder / "locked"), "Permission denied"},
      {folder / "locked/zorvane", folder / "locked/zorvane", noRights(folder / "locked"),
       "Permission denied"},
      {folder / "data locked", folder / "data locked/Data", noRights(folder / "data locked/Data"),
       "Permission denied"},
  };
  for (const auto& [root, named, why, logged] : cases) {
    SCOPED_TRACE(root);
    // Capturing starts before the fork, so that the child's line is among those the parent reads.
    // A fresh capture for each case lets ElementsAre demand exactly one line.
    CapturedFailureLog log(true);
    EXPECT_EQ(MakeInstallRootAsUser(root), Told(named, why));
    EXPECT_THAT(
        log.Lines(),
        ElementsAre(testing::AllOf(
            testing::StartsWith("zorvane: root: cannot use the installation root " + root.string() + ": "),
            testing::HasSubstr(logged))));
  }
  CapturedFailureLog log(true);
  EXPECT_EQ(MakeInstallRoot(folder / "new" / "zorvane"), std::nullopt);
  EXPECT_THAT(log.Lines(), testing::IsEmpty());
  EXPECT_TRUE(fs::is_directory(folder / "new/zorvane/Config") &&
              fs::is_directory(folder / "new/zorvane/Data"));
}

// A window would open with nothing behind it, and keep nothing that the user typed. So it is when the root
// is made but its disk is too full for the kind's data, and the program ends all the same.
TEST(InstallRoot, AProgramWhoseRootCannotBeMadeSaysWhyAndEnds) {
  const ScratchFolder folder;
  fs::create_symlink(folder / "nowhere", folder / "dangling");
  SmallDisk disk(folder / "disk");
  disk.Fill(0);
  const VirtualDisplay display;
  const ChildProcess windowManager({"openbox", "--startup", "echo ready"}, display.Environment());
  // The startup command prints once the window manager is running; a program started earlier could
  // open its window with nothing to activate it.
  ASSERT_TRUE(Eventually([&] { return !windowManager.Output().empty(); }));
  const struct {
    fs::path root;
    std::string logged;  // The last line of the log.
  } cases[] = {
      {folder / "dangling", "zorvane: root: cannot use the installation root " +
                                (folder / "dangling").string() + ": it is a link to " +
                                (folder / "nowhere").string() + ", which does not exist"},
      {folder / "disk/zorvane", "zorvane: root: cannot use the installation root " +
                                    (folder / "disk/zorvane").string() + ": " +
                                    (folder / "disk/zorvane/Data").string() + ": No space left on device"},
  };
  for (const auto& [root, logged] : cases) {
    SCOPED_TRACE(root);
    std::vector<std::string> environment = display.Environment(root);
    environment.emplace_back("ZORVANE_LOG=1");
    // The shell takes the program's path as $0 and joins its error output to the output read
    // below. With exec the program replaces the shell, so the exit status is its own.
    ChildProcess program({"sh", "-c", "exec \"$0\" 2>&1", (BuildFolder() / "bin" / "zorvane").string()},
                         environment);
    ASSERT_TRUE(display.AwaitActive("Zorvane"));
    EXPECT_EQ(display.PressUntilEnded(program, "Return"), 0);
    const std::string output = program.Output();
    std::vector<std::string> lines;
    for (const std::string_view line : Split(output, '\n')) {
      if (line.starts_with("zorvane: ")) lines.emplace_back(line);
    }
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // logged.
    ASSERT_FALSE(lines.empty()) << output;
    EXPECT_EQ(lines.back(), logged);
    // Nothing went on to read tables that are not there.
    EXPECT_THAT(lines, testing::Not(testing::Contains(testing::HasSubstr("there is no table"))));
  }
  // The link must not have been followed to make the folder it points to.
  EXPECT_FALSE(fs::exists(folder / "nowhere"));
}

}  // namespace
}  // namespace zorvane::test
