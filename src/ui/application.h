#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/geometry.h"

// The bodies are in qt/application.cpp.
namespace zorvane::ui {

// Connects the process to the display. One exists, on the UI thread, before any window, image or text
// measurement and for as long as they do. The main loop is the main dialog's `DoModal`.
class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Runs `work` on the UI thread, later and in the order posted. Any thread may call it, and it never blocks.
// Work that touches a window goes through that window's `Poster` instead.
void PostToUiThread(std::function<void()> work);

// The primary screen, task bar included.
Rect ScreenRect();

void SetClipboardText(std::string_view text);

}  // namespace zorvane::ui
