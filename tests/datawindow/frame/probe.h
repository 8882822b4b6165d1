/*
 * Takes its size limits from the test, and records the messages and repaint requests it gets
 * without passing them to the base class, so that tests can tell what reached it.
 */
#pragma once

#include <string>
#include <vector>

#include "datawindow/frame/data_window.h"
#include "datawindow/frame/messages.h"

namespace zorvane::test {

// A component with given limits that records what happens to it.
class Probe : public DataWindow {
 public:
  static constexpr ui::LResult kAnswer = 42;

  explicit Probe(ui::Size minimum = {}, ui::Size preferred = {640, 480}, int maxHeight = kUnlimitedSize)
      : DataWindow(kGridIid), minimum_(minimum), preferred_(preferred), maxHeight_(maxHeight) {
    SetBackground(ui::kSilver);
  }
  ~Probe() override {
    // An empty std::function throws when called, hence the check.
    if (onDeleted) onDeleted();
  }

  ui::Size GetMinSize() const override { return minimum_; }
  ui::Size GetMaxSize() const override { return {kUnlimitedSize, maxHeight_}; }
  ui::Size GetPreferredSize() const override { return preferred_; }
  void Invalidate() override { ++repaints; }

  std::vector<unsigned> received;
  int repaints = 0;
  int keyAnswer = 0;
  std::function<void()> onDeleted;

 protected:
  ui::LResult OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
    received.push_back(message);
    // Both key questions carry their answer in the object they refer to: keyAnswer goes there,
    // while the message itself still returns kAnswer.
    if (message == msg::kCountReferences || message == msg::kDeleteDependents) {
      msg::kCountReferences.From(wParam, lParam).answer = keyAnswer;
    }
    return kAnswer;
  }

 private:
  ui::Size minimum_;
  ui::Size preferred_;
  int maxHeight_;
};

}  // namespace zorvane::test
