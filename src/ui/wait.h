#pragma once

#include <functional>

// The bodies are in qt/wait.cpp.
namespace zorvane::ui {

class Window;

// Runs `work` on a thread of its own and returns once it has ended, so that its caller on the UI thread
// reads as if it had done the work itself; what `work` throws is thrown here. Meanwhile the windows keep
// painting, but take no input: presses, moves, keys, the wheel, the close box and context menus are
// dropped, since the work holds what they would act on. The windows' timers and the work posted to the UI
// thread (PostToUiThread, Poster) wait until `work` has ended, and come after the caller has returned to
// the event loop; a timer that fired many times meanwhile comes once, posted work in the order posted.
// A window whose close was asked for meanwhile is closed after them, as if asked then, unless its own
// close was what ran the work.
// Work that lasts longer than a moment makes the pointer busy, and `progress`, when given, is called on the
// UI thread every few tenths of a second while `owner` exists, so that it can show how far the work is.
// Called off the UI thread, it runs `work` at once.
void RunAwayFromWindow(Window& owner, const std::function<void()>& work,
                       const std::function<void()>& progress = {});

// For work that RunAwayFromWindow runs: runs `step` on the UI thread and returns once it has ended, with
// what it threw. A modal box or dialog that `step` opens takes input and runs its timers as usual. Elsewhere,
// such as on the UI thread, it runs `step` at once.
void RunOnUiThread(const std::function<void()>& step);

}  // namespace zorvane::ui
