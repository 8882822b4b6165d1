#pragma once

#include "ui/window.h"
#include "zorvane/data_window.h"

// What the parents in a data window do with a child. Each call allows for none, and for one without a window.
namespace zorvane {

// Creates the child's window in the parent, or moves it there. Waits while the parent has no window.
void AdoptChild(ui::Window& parent, IDataWindow* child);
// An empty rectangle hides it.
void PlaceChild(IDataWindow* child, const ui::Rect& bounds);
// Its answer, or kNoReceiver.
ui::LResult SendToChild(IDataWindow* child, unsigned message, ui::WParam wParam, ui::LParam lParam);

}  // namespace zorvane
