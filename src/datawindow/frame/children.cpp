#include "datawindow/frame/children.h"

#include "datawindow/frame/message.h"

namespace zorvane {
namespace {

ui::Window* WindowOf(IDataWindow* child) { return child ? child->GetHwnd() : nullptr; }

}  // namespace

void AdoptChild(ui::Window& parent, IDataWindow* child) {
  if (!child || !parent.Exists()) return;
  if (ui::Window* window = child->GetHwnd()) {
    window->SetParent(parent);
  } else {
    child->Create(&parent);
  }
}

void PlaceChild(IDataWindow* child, const ui::Rect& bounds) {
  ui::Window* window = WindowOf(child);
  if (!window) return;
  if (!bounds.IsEmpty()) window->SetBounds(bounds);
  window->Show(!bounds.IsEmpty());
}

ui::LResult SendToChild(IDataWindow* child, unsigned message, ui::WParam wParam, ui::LParam lParam) {
  ui::Window* window = WindowOf(child);
  return window ? window->Send(message, wParam, lParam) : kNoReceiver;
}

}  // namespace zorvane
