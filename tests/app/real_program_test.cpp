// Drives the program itself, on a real X server with a window manager, from outside.
#include <gmock/gmock.h>
#include <signal.h>

#include "app/main_window_fixture.h"
#include "database/embedded_database.h"
#include "datawindow/bars/button_bar.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/gbk.h"
#include "support/immutable_file.h"
#include "support/virtual_display.h"

namespace zorvane::test {
namespace {

namespace driver = ui::driver;

class RealProgramTest : public MainWindowTest {
 protected:
  // The same layout inside this process tells where things will be.
  void SetUp() override {
    Run([this] {
      const auto place = [this](ui::Window& window, const FlatButton& button) {
        return window.ToScreen(button.face.Center()) - Main().ScreenBounds().TopLeft();
      };
      auto& bar = *driver::Find<CIDataWindowCntInformationEx>(&Main());
      auto& navigator = *driver::Find<CIDataWindowCntEditTool>(&Main());
      importButton_ = place(bar, bar.Buttons().front());
      saveButton_ = place(navigator, navigator.Button(NavigatorButton::Save));
    });
  }

  ChildProcess Start() const {
    return ChildProcess({BuildFolder() / "bin" / "zorvane"}, display_.Environment(root_.Path()));
  }
  std::string Xdotool(std::vector<std::string> words) const { return display_.Xdotool(std::move(words)); }
  // One id a line.
  std::string VisibleWindowsOf(const ChildProcess& program) const {
    return Xdotool({"search", "--onlyvisible", "--pid", std::to_string(program.Id())});
  }
  bool AwaitActive(std::string_view title) const { return display_.AwaitActive(title); }
  void Click(ui::Point point) const {
    Xdotool({"getactivewindow", "mousemove", "--window", "%1", std::to_string(point.x),
             std::to_string(point.y), "click", "1"});
  }
  void ImportDraws(const std::string& lines) const {
    Click(importButton_);
    ASSERT_TRUE(AwaitActive("导入数据"));
    Xdotool({"type", lines});
    Xdotool({"key", "Tab", "Return"});
    ASSERT_TRUE(AwaitActive("Zorvane"));
  }
  void ImportAndSaveDraws(const std::string& lines, std::size_t storedDraws) const {
    ImportDraws(lines);
    ASSERT_TRUE(Eventually([&] { return Click(saveButton_), StoredDraws() == storedDraws; }));
  }
  // Reads a copy, because the program has the file open.
  std::size_t StoredDraws() const {
    EmbeddedDatabase copy;
    const std::string bytes = ReadWholeFile(DatabaseFilePath(root_.Path(), kSsq)).value_or("");
    if (!ReplaceFile(scratch_ / "copy", bytes) || !copy.OpenOrCreate(scratch_ / "copy", kSsq)) return 0;
    return copy.Query(Statement("select * from ssq_history;")).value_or(SelectResult()).rows.size();
  }

  const ScratchFolder root_, scratch_;
  const VirtualDisplay display_;
  const ChildProcess windowManager_{{"openbox", "--startup", "echo ready"}, display_.Environment()};
  ui::Point importButton_, saveButton_;
};

TEST_F(RealProgramTest, ImportsDrawsIntoAnEmptyRootAndShowsThemAfterBeingKilled) {
  ASSERT_TRUE(Eventually([this] { return !windowManager_.Output().empty(); }));
  {
    ChildProcess program = Start();
    ASSERT_TRUE(AwaitActive("Zorvane"));
    ImportAndSaveDraws("2026001 2026-01-01 1 2 3 4 5 6 7\r2026002 2026-01-04 3 9 12 20 27 31 16", 2);
  }

  ChildProcess program = Start();
  ASSERT_TRUE(AwaitActive("Zorvane"));
  EXPECT_TRUE(Eventually([this] { return display_.ShowsRedBalls(); }));

  Xdotool({"getactivewindow", "windowminimize", "--sync"});
  EXPECT_EQ(Start().Wait(), 0);
  ASSERT_TRUE(AwaitActive("Zorvane"));
  Xdotool({"key", "Escape"});
  EXPECT_EQ(display_.CloseAndWait(program), 0);
}

// Where nobody holds the clipboard, as on a desktop whose last copying program has ended, a paste into the
// import box brings nothing, and the box still takes what is typed.
TEST_F(RealProgramTest, APasteWithNobodyHoldingTheClipboardBringsNothing) {
  ASSERT_TRUE(Eventually([this] { return !windowManager_.Output().empty(); }));
  ChildProcess program = Start();
  ASSERT_TRUE(AwaitActive("Zorvane"));
  Click(importButton_);
  ASSERT_TRUE(AwaitActive("导入数据"));
  for (int press = 0; press < 3; ++press) Xdotool({"key", "ctrl+v"});
  Xdotool({"type", "2026001 2026-01-01 1 2 3 4 5 6 7"});
  Xdotool({"key", "Tab", "Return"});
  ASSERT_TRUE(AwaitActive("Zorvane"));
  EXPECT_TRUE(Eventually([&] { return Click(saveButton_), StoredDraws() == 1; }));
  EXPECT_EQ(display_.CloseAndWait(program), 0);
}

// The program's first write widens its access to the database file. When the file refuses that, as an
// immutable one does, the save says so; once the file may be written, the next press saves.
TEST_F(RealProgramTest, SavesOnTheSecondPressWhenTheDatabaseFileRefusedTheFirst) {
  ASSERT_TRUE(Eventually([this] { return !windowManager_.Output().empty(); }));
  {
    ChildProcess program = Start();
    ASSERT_TRUE(AwaitActive("Zorvane"));
    ImportAndSaveDraws("2026001 2026-01-01 1 2 3 4 5 6 7", 1);
    ASSERT_EQ(display_.CloseAndWait(program), 0);
  }
  ChildProcess program = Start();
  ASSERT_TRUE(AwaitActive("Zorvane"));
  const std::string mainWindow = Xdotool({"getactivewindow"});
  ImmutableFile immutable(DatabaseFilePath(root_.Path(), kSsq));
  ImportDraws("2026002 2026-01-04 3 9 12 20 27 31 16");
  Click(saveButton_);
  ASSERT_TRUE(Eventually([&] { return Xdotool({"getactivewindow"}) != mainWindow; })) << "no message";
  Xdotool({"key", "Return"});
  ASSERT_TRUE(Eventually([&] { return Xdotool({"getactivewindow"}) == mainWindow; }));
  EXPECT_EQ(StoredDraws(), 1u);

  immutable.Release();
  Click(saveButton_);
  EXPECT_TRUE(Eventually([this] { return StoredDraws() == 2; }));
  EXPECT_EQ(Xdotool({"getactivewindow"}), mainWindow) << "a message after the second press";
  EXPECT_EQ(display_.CloseAndWait(program), 0);
}

// A start made while the running copy's close asks about unsaved changes waits for that copy, whose window
// comes forward with its question, also from the task bar, under a title that says that a start waits. Once
// the close goes on, the start shows its own window over the saved draws.
TEST_F(RealProgramTest, AStartWaitsOnACloseThatAsksAndBringsItsWindowForward) {
  ASSERT_TRUE(Eventually([this] { return !windowManager_.Output().empty(); }));
  ChildProcess first = Start();
  ASSERT_TRUE(AwaitActive("Zorvane"));
  const std::string window = Xdotool({"getactivewindow"});
  ImportDraws("2026001 2026-01-01 1 2 3 4 5 6 7");
  Xdotool({"key", "alt+F4"});
  ASSERT_TRUE(Eventually([&] { return Xdotool({"getactivewindow"}) != window; }));
  Xdotool({"windowminimize", "--sync", window});

  ChildProcess second = Start();
  EXPECT_TRUE(Eventually([&] { return VisibleWindowsOf(first).find(window) != std::string::npos; }))
      << "the closing window stayed down";
  EXPECT_THAT(Xdotool({"getwindowname", window}),
              testing::HasSubstr(GbkToUtf8(CTextTable::GetText(texts::kStartWaitsOnClose))));
  EXPECT_TRUE(second.IsRunning());
  EXPECT_EQ(VisibleWindowsOf(second), "");
  ASSERT_TRUE(AwaitActive("Zorvane"));
  Xdotool({"key", "Return"});
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_TRUE(Eventually([&] { return !VisibleWindowsOf(second).empty(); }));
  EXPECT_EQ(StoredDraws(), 1u);
  EXPECT_EQ(display_.CloseAndWait(second), 0);
}

// A copy that was stopped holds the root without answering. A start waits on it and asks after a few seconds
// whether to wait on. Once that copy has gone, the question goes by itself and the start shows its own
// window; once it goes on instead, the question goes too, and the start ends, leaving that copy.
TEST_F(RealProgramTest, AStartWaitsOnAStoppedCopyUntilThatCopyHasGoneOrGoesOn) {
  ASSERT_TRUE(Eventually([this] { return !windowManager_.Output().empty(); }));
  for (const bool goesOn : {false, true}) {
    ChildProcess stopped = Start();
    ASSERT_TRUE(AwaitActive("Zorvane")) << goesOn;
    ASSERT_EQ(kill(stopped.Id(), SIGSTOP), 0);

    ChildProcess program = Start();
    ASSERT_TRUE(Eventually([&] { return !VisibleWindowsOf(program).empty() || !program.IsRunning(); }));
    ASSERT_TRUE(program.IsRunning()) << "the start ended without a word";
    const std::string question = VisibleWindowsOf(program);
    if (!goesOn) {
      stopped.Kill();
      EXPECT_TRUE(Eventually([&] {
        const std::string shown = VisibleWindowsOf(program);
        return !shown.empty() && shown.find(question) == std::string::npos;
      })) << "the question stayed";
      EXPECT_EQ(display_.CloseAndWait(program), 0);
      continue;
    }
    ASSERT_EQ(kill(stopped.Id(), SIGCONT), 0);
    EXPECT_TRUE(Eventually([&] { return !program.IsRunning(); })) << "the question stayed";
    program.Kill();
    EXPECT_TRUE(stopped.IsRunning());
    EXPECT_EQ(display_.CloseAndWait(stopped), 0);
  }
}

}  // namespace
}  // namespace zorvane::test
