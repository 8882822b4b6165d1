#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controls/view/view.h"

namespace zorvane::test {

// A main view that records every view that becomes the active one.
struct RecordingMainView : IMainView, IMainView::Frame {
  IMainView::Frame* RegisterView(IView& view, int /*flags*/) override {
    registered.push_back(&view);
    return this;
  }
  void Activate() override { ++activations; }

  // What a host document's "imainview" holds to name it.
  std::string Address() {
    return fmt::format("{:x}", reinterpret_cast<std::uintptr_t>(static_cast<IMainView*>(this)));
  }

  std::vector<IView*> registered;
  int activations = 0;
};

}  // namespace zorvane::test
