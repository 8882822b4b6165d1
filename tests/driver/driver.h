#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/dialog.h"
#include "ui/image.h"
#include "ui/window.h"

// Plays the user in window tests. Input takes the road of real input, so it goes to whatever lies under the
// pointer or has the focus, and each call returns when the windows have dealt with it. Texts are GBK.
namespace zorvane::ui::driver {

// A shown, active top-level window to put the window under test in.
class Stage : public Window {
 public:
  explicit Stage(Size size = {640, 480});

  struct Message {
    unsigned message;
    WParam wParam;
    LParam lParam;

    friend bool operator==(const Message&, const Message&) = default;
  };
  // What the children have sent to their parent.
  std::vector<Message> received;

 protected:
  LResult OnMessage(unsigned message, WParam wParam, LParam lParam) override;
};

// Lets pending events, posted work and painting happen.
void Settle();
// Handles events until `done`; false when a minute has not been enough.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& done);
// Keeps timers from firing by themselves until the test ends.
void HoldTimers();
// Fires a running timer; stops early when it is killed.
void FireTimer(Window& window, int id, int times = 1);

// `root` and everything below it; without a root, every window.
std::vector<Window*> AllWindows(Window* root = nullptr);
// Whether it and its parents are shown.
bool IsOnScreen(const Window& window);
// The free area of the screen, in the pixels of ScreenBounds.
Rect FreeScreenArea();
inline bool LiesWithin(const Rect& inner, const Rect& outer) { return outer.Intersection(inner) == inner; }
// The first window of that class on the screen, with that id unless it is 0.
template <typename T>
T* Find(Window* root = nullptr, int id = 0) {
  for (Window* window : AllWindows(root)) {
    auto* found = dynamic_cast<T*>(window);
    if (found && IsOnScreen(*window) && (id == 0 || window->Id() == id)) return found;
  }
  return nullptr;
}

struct With {
  bool shift = false;
  bool control = false;
};
inline constexpr With kShift{.shift = true};
inline constexpr With kControl{.control = true};

// Points are in the window's client area. A press moves the pointer there first.
void MoveMouse(Window& window, Point point, With keys = {});
void MouseDown(Window& window, Point point, With keys = {}, MouseButton button = MouseButton::Left);
void MouseUp(Window& window, Point point, With keys = {}, MouseButton button = MouseButton::Left);
void Click(Window& window, Point point, With keys = {});
// In the middle; on the box of a check box.
void Click(Window& window);
void RightClick(Window& window, Point point);
void DoubleClick(Window& window, Point point);
void Drag(Window& window, Point from, Point to);
void TurnWheel(Window& window, Point point, int delta);
// Uses a scroll bar's arrow, track or thumb.
void Scroll(Window& window, Axis axis, ScrollAction action, int thumb = 0);

// To the focused window. ASCII comes as keys, Chinese through the input method.
void Press(Key key, With keys = {});
void Type(std::string_view text);
// For characters that GBK lacks, which no GBK text can hold: UTF-8 that comes through the input method in one
// piece, as a typed emoji does, or that goes onto the clipboard.
void ComposeUtf8(std::string_view utf8);
void SetClipboardUtf8(std::string_view utf8);
// What the clipboard offers, each form by its name.
std::map<std::string, std::string> ClipboardForms();
// The same after the toolkit's own text area has copied all of `utf8`.
std::map<std::string, std::string> ToolkitCopyForms(std::string_view utf8);
// Clicks the edit and types over all its text.
void Retype(Edit& edit, std::string_view text);
// Drops the list down and clicks that line.
void Choose(DropList& list, int index);
// Clicks the close box.
void Close(Window& window);
// Opens the menu bar's drop-down that has the item, and clicks it; false when it is missing or disabled.
bool ChooseMenuItem(Window& window, std::string_view text);
// The items of one drop-down, with "-" for a separator, brackets around a disabled one and "*" before a
// switch that is on.
std::vector<std::string> MenuItems(Window& window, int menu);
// The middle of one drop-down's title on the menu bar, on the screen.
std::optional<Point> MenuTitleCenter(Window& window, int menu);

std::string ToolTipAt(Window& window, Point point);
Cursor CursorOf(const Window& window);
std::optional<Rect> TrackerOf(const Window& window);

// Whatever is modal blocks the call that opens it, so the test says beforehand what to do with it. Each kind
// has its own queue. The test fails when an entry is left over or a dialog or file dialog comes unannounced.
//
// Runs `script` once the next modal dialog is up, and cancels the dialog if the script leaves it open.
void OnNextDialog(std::function<void(Dialog&)> script);
// Message boxes are recorded, and answered with 确定 when that is all they offer. A question is answered
// from this queue, or else with 否 or 取消.
void AnswerNextQuestion(bool yes);
// With 取消 where the question offers it, else with 否.
void CancelNextQuestion();
// With the key Enter, which takes the question's default button.
void AnswerNextQuestionWithEnter();
// With the key Esc, which takes the question's escape button.
void AnswerNextQuestionWithEscape();
// The texts of the boxes since the last call.
std::vector<std::string> TakeMessages();
// The same with the boxes' captions, in the same order.
struct MessagesSeen {
  std::vector<std::string> texts;
  std::vector<std::string> titles;
};
MessagesSeen TakeMessagesWithTitles();
// Types the name, after choosing filter 1 or 2 unless `filter` is 0. An empty path cancels.
void AnswerNextFileDialog(const std::filesystem::path& path, int filter = 0);
struct FileDialogSeen {
  std::string title;
  std::vector<std::string> filters;
  int preselectedFilter = 0;
  std::filesystem::path folder;
};
FileDialogSeen LastFileDialog();
// A context menu is dismissed unless an item was announced.
void ChooseFromNextMenu(std::string_view text);
// The items of the context menu since the last call, as MenuItems gives them; empty when none opened.
std::vector<std::string> TakeContextMenu();
// What would have gone to the desktop's browser since the last call.
std::vector<std::string> TakeOpenedUrls();
// The next address is refused, as by a desktop without a program that opens it. It is still among those that
// TakeOpenedUrls gives.
void RefuseNextUrl();
// Until the end of the scope, addresses go to the desktop's own opener, looked for on PATH, as in the
// program, and not to TakeOpenedUrls.
class DesktopOpener {
 public:
  DesktopOpener();
  ~DesktopOpener();
  DesktopOpener(const DesktopOpener&) = delete;
  DesktopOpener& operator=(const DesktopOpener&) = delete;

 private:
  std::function<bool(const std::string&)> override_;
};

// The texts of the one-line labels, buttons and check boxes on the screen below `root` that do not fit.
std::vector<std::string> ClippedTexts(Window& root);

// The window with its border, bars and children.
Image Picture(Window& window);
// A point of the client area.
Color PixelAt(Window& window, Point point);
// Writes NAME.png into the folder $ZORVANE_PICTURES, when that is set. QT_SCALE_FACTOR=2 gives a fine
// display.
void SavePicture(Window& window, std::string_view name);

// For the test program's main: `fail` reports a failure, and EndTest checks and empties the queues.
void Install(std::function<void(const std::string&)> fail);
void EndTest();

}  // namespace zorvane::ui::driver
