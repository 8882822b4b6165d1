#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QPoint;
class QWidget;

// What the two halves of the driver share.
namespace zorvane::ui::driver {

void Fail(const std::string& problem);
void ClickWidget(QWidget& widget, const QPoint& point);
// For a menu that has opened on the press.
void ReleaseRightButton(QWidget& widget);
// Lets go of the buttons that a test has left held.
void ReleaseMouse();
void SaveWidgetPicture(QWidget& widget, std::string_view name);
// Null when the item is missing or disabled.
QAction* FindItem(const QMenu& menu, std::string_view text);
std::vector<std::string> ItemsOf(const QMenu& menu);
// While set, whatever is modal and was not announced goes to `play` in place of the queues, and is closed
// when `play` leaves it open.
void SetStandIn(std::function<void(QWidget&)> play);

}  // namespace zorvane::ui::driver
