/*
 * Turns lists of menu items into Qt menus, as a window's menu bar or as a pop-up that blocks until
 * the user has chosen. Both fill their menus through AddItem and run the chosen item's action
 * through Notify. The bar does so from a guarded slot, the pop-up after its menu has closed.
 */
#include "ui/menu.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "ui/qt/peer.h"

namespace zorvane::ui {
namespace {

QAction* AddItem(QMenu& menu, const MenuItem& item) {
  if (item.text.empty()) return menu.addSeparator();
  QAction* action = menu.addAction(ToQtLabel(item.text));
  action->setEnabled(item.enabled);
  if (item.checked) {
    action->setCheckable(true);
    action->setChecked(*item.checked);
  }
  return action;
}

}  // namespace

void Window::SetMenuBar(const std::vector<Menu>& menus) {
  if (!peer_) return;
  // Deleted later, because the call may come from an action of this very bar.
  if (QWidget* old = std::exchange(peer_->menuBar, nullptr)) {
    old->hide();
    old->deleteLater();
  }
  auto* bar = MakeOwned<QMenuBar>(peer_->frame);
  bar->setNativeMenuBar(false);
  for (const Menu& menu : menus) {
    QMenu* dropDown = bar->addMenu(ToQtLabel(menu.title));
    for (const MenuItem& item : menu.items) {
      QObject::connect(AddItem(*dropDown, item), &QAction::triggered,
                       peer_->Guarded([action = item.action] { Notify(action); }));
    }
  }
  peer_->menuBar = bar;
  bar->show();
  peer_->LayOut();
}

void CPopupMenu::Track(Window& owner, Point screen) const {
  if (items_.empty() || !owner.Exists()) return;
  const Poster life = owner.GetPoster();
  const QPointer<QMenu> menu = MakeOwned<QMenu>(Peer::Of(owner)->frame);
  for (const MenuItem& item : items_) AddItem(*menu, item);
  Peer::CancelCapture();
  // Runs a nested event loop in which the owner may be destroyed; the menu is a child of its frame
  // and goes with it, which the QPointer shows.
  QAction* chosen = menu->exec(ToQt(screen));
  if (!menu) return;
  menu->deleteLater();
  // AddItem adds one action for each item, separators included, so the indexes agree: in "Open",
  // "", "Exit" the last is action 2 and item 2.
  if (chosen && life.IsAlive()) Notify(items_[menu->actions().indexOf(chosen)].action);
}

}  // namespace zorvane::ui
