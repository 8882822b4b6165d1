#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/geometry.h"

// The bodies are in qt/menu.cpp.
namespace zorvane::ui {

class Window;

// One without a text is a separator.
struct MenuItem {
  std::string text;
  std::function<void()> action;
  bool enabled = true;
  // A switch shows a check mark while it is on; other items have none.
  std::optional<bool> checked = std::nullopt;
};

// One drop-down of a menu bar.
struct Menu {
  std::string title;
  std::vector<MenuItem> items;
};

// A context menu, built for one right click. Its actions capture the item that they apply to.
class CPopupMenu {
 public:
  void Append(std::string text, std::function<void()> action, bool enabled = true) {
    items_.push_back({std::move(text), std::move(action), enabled});
  }
  void AppendSeparator() { items_.emplace_back(); }

  // Returns when the menu has closed and the chosen action, if any, has run. An empty menu does not open.
  void Track(Window& owner, Point screen) const;

 private:
  std::vector<MenuItem> items_;
};

}  // namespace zorvane::ui
