#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "ui/window.h"

class QWidget;

// Random input from a seed: clicks, drags, the wheel and keys on whatever windows, dialogs, menus and message
// boxes are up, the way an impatient user would give them. The same seed gives the same run, as far as the
// program's own threads allow.
namespace zorvane::ui::driver {

struct MonkeyPlan {
  std::uint64_t seed = 1;
  long events = 1000;
  // File dialogs are cancelled or given a name in this folder, never anything outside it.
  std::filesystem::path scratch;
  // A step that has not returned after this long is a hang: the watchdog prints the seed and the step and
  // aborts.
  std::chrono::seconds patience{10};
  // Prints every step to standard error.
  bool trace = false;
};

// While it lives, every dialog, message box, file dialog and context menu that nothing was announced for is
// played by it.
class Monkey {
 public:
  explicit Monkey(MonkeyPlan plan);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  // Plays into `main` and what it opens until `main` is closed or the events are spent.
  void Play(Window& main);
  long Played() const { return played_; }
  bool Done() const { return played_ >= plan_.events; }
  // The step being played, for a failure's message.
  std::string LastStep() const;

 private:
  // Until it is hidden or the events are spent; it is closed that often out of a thousand steps given to it.
  void PlayWhileShown(QWidget& shown, int closePerMille);
  void Close(QWidget& window);
  void Step(QWidget& window);
  void Beat(std::string step);
  void Watch();

  const MonkeyPlan plan_;
  std::mt19937_64 random_;
  long played_ = 0;

  mutable std::mutex lock_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::chrono::steady_clock::time_point lastBeat_;
  std::string step_;
  std::thread watchdog_;
};

}  // namespace zorvane::ui::driver
