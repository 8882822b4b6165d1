// Installs the build into a scratch prefix and runs the program from there, as a desktop would start it.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

#include "support/virtual_display.h"

namespace zorvane::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class InstalledProgramTest : public testing::Test {
 protected:
  InstalledProgramTest() {
    ChildProcess install({"cmake", "--install", BuildFolder(), "--prefix", prefix_.Path()});
    installed_ = install.Wait() == 0;
    // The desktop's browser, standing in: it notes what it was asked to show.
    std::ignore = ReplaceFile(tools_ / "xdg-open", "#!/bin/sh\necho \"$@\" >>\"$0.log\"\n",
                              static_cast<fs::perms>(0755));
  }

  // With no root given the program uses its default one in the home folder.
  ChildProcess Start(const fs::path& root, std::vector<std::string> settings = {}) const {
    auto environment = display_.Environment(root);
    if (root.empty())
      std::ranges::replace(environment, std::string("ZORVANE_ROOT="), std::string("ZORVANE_ROOT"));
    environment.insert(environment.end(), {"HOME=" + home_.Path().string(), "XDG_DATA_HOME",
                                           "PATH=" + tools_.Path().string() + ':' + std::getenv("PATH")});
    environment.insert(environment.end(), settings.begin(), settings.end());
    return ChildProcess({prefix_ / "bin/zorvane"}, environment);
  }
  std::string Xdotool(std::vector<std::string> words) const { return display_.Xdotool(std::move(words)); }
  bool AwaitActive(std::string_view title) const { return display_.AwaitActive(title); }
  // Opens the last menu of the bar, 帮助, and chooses its first item, 帮助主题.
  void ChooseHelpTopics() const { Xdotool({"key", "--delay", "100", "alt", "Left", "Down", "Return"}); }
  static bool IsRunning(const fs::path& program) {
    std::error_code error;
    for (const auto& process : fs::directory_iterator("/proc", error)) {
      if (fs::read_symlink(process.path() / "exe", error) == program) return true;
    }
    return false;
  }
  std::string OpenedPages() const { return ReadWholeFile(tools_ / "xdg-open.log").value_or(""); }

  const ScratchFolder prefix_, root_, home_, tools_;
  bool installed_ = false;
  const VirtualDisplay display_;
  const ChildProcess windowManager_{{"openbox", "--startup", "echo ready"}, display_.Environment()};
};

TEST_F(InstalledProgramTest, InstallsTheProgramWithAValidDesktopEntryAndItsIcon) {
  ASSERT_TRUE(installed_);
  const fs::path entry = prefix_ / "share/applications/zorvane.desktop";
  ChildProcess validate({"desktop-file-validate", entry});
  EXPECT_EQ(validate.Wait(), 0);
  EXPECT_EQ(validate.Output(), "");
  const std::string text = ReadWholeFile(entry).value_or("");
  EXPECT_THAT(text, HasSubstr("\nExec=zorvane\n"));
  EXPECT_THAT(text, HasSubstr("\nIcon=zorvane\n"));

  const fs::path theme = prefix_ / "share/icons/hicolor";
  EXPECT_THAT(ReadWholeFile(theme / "scalable/apps/zorvane.svg").value_or(""), HasSubstr("<svg"));
  for (const char* side : {"16x16", "32x32", "48x48", "256x256"}) {
    EXPECT_THAT(ReadWholeFile(theme / side / "apps/zorvane.png").value_or(""), testing::StartsWith("\x89PNG"))
        << side;
  }
  EXPECT_TRUE(fs::exists(prefix_ / "bin/zorvane-pack"));
}

TEST_F(InstalledProgramTest, RunsFromThePrefixAndFindsItsHelpAndItsUpdater) {
  ASSERT_TRUE(installed_);
  ASSERT_TRUE(Eventually([this] { return !windowManager_.Output().empty(); }));
  // A server that answers nothing is enough to make the program start its updater.
  ChildProcess program = Start(root_.Path(), {"ZORVANE_SERVER=http://127.0.0.1:9"});
  ASSERT_TRUE(AwaitActive("Zorvane"));
  EXPECT_TRUE(Eventually([this] { return display_.ShowsRedBalls(); }));

  const fs::path page = root_ / "Help/Zorvane.htm";
  EXPECT_EQ(ReadWholeFile(page), ReadWholeFile(SourceFolder() / "resources/help/Zorvane.htm"));
  ChooseHelpTopics();
  EXPECT_TRUE(Eventually([&] { return OpenedPages() == "file://" + page.string() + '\n'; })) << OpenedPages();

  const fs::path updates = prefix_ / "bin/update";
  EXPECT_TRUE(Eventually([&] { return IsRunning(updates / "zorvane-updater"); }));

  ASSERT_TRUE(AwaitActive("Zorvane"));
  Xdotool({"key", "Escape"});
  EXPECT_EQ(display_.CloseAndWait(program), 0);
}

TEST_F(InstalledProgramTest, KeepsItsDataInTheHomeFolderWhenNoRootIsGiven) {
  ASSERT_TRUE(installed_);
  ASSERT_TRUE(Eventually([this] { return !windowManager_.Output().empty(); }));
  ChildProcess program = Start({});
  ASSERT_TRUE(AwaitActive("Zorvane"));
  const fs::path root = home_ / ".local/share/zorvane";
  EXPECT_TRUE(Eventually([&] { return fs::exists(root / "Help/Zorvane.htm"); }));
  EXPECT_FALSE(fs::exists(prefix_ / "bin/update")) << "no server, so no updater";
  // Closed once its page is on the screen, as a player would close it.
  EXPECT_TRUE(Eventually([this] { return display_.ShowsRedBalls(); }));
  ASSERT_TRUE(AwaitActive("Zorvane"));
  Xdotool({"key", "Escape"});
  EXPECT_EQ(display_.CloseAndWait(program), 0);
}

}  // namespace
}  // namespace zorvane::test
