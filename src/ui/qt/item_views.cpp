/*
 * Builds a tree and a multi-column list on one QTreeWidget subclass and turns Qt's signals into
 * the program's callbacks. Callers know tree items by number: the number is stored in the Qt item
 * and leads back to it through Nodes, so both have to change together. List rows are known by
 * their current index and need no such map. Code that removes or selects items runs under
 * Unreported, which holds back the selection callback; TreeView::Select then reports a real change
 * itself.
 */
#include "ui/item_views.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>
#include <unordered_map>

#include "ui/qt/peer.h"

namespace zorvane::ui {
namespace {

constexpr int kIndentation = 16;

// Reports the right button at its release, which is when a context menu should open.
class ItemsWidget : public QTreeWidget {
 public:
  explicit ItemsWidget(QWidget* parent) : QTreeWidget(parent) {
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setIndentation(kIndentation);
  }

  // In the control's own coordinates, cut to what is in view.
  Rect Reveal(QTreeWidgetItem* item) {
    if (!item) return {};
    scrollToItem(item);
    // visualItemRect counts from the viewport, which lies below the header: with the viewport at
    // (1, 20), an item at y 40 is returned at y 60.
    return FromQt((visualItemRect(item) & viewport()->rect()).translated(viewport()->pos()));
  }

  std::function<void(QTreeWidgetItem*, Point screen)> onRightClick;
  bool isBeingSet = false;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QTreeWidget::mouseReleaseEvent(event);
    // An ignored mouse event would go on to the parent widget.
    event->accept();
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (item && event->button() == Qt::RightButton) {
      Notify(onRightClick, item, FromQt(event->globalPosition().toPoint()));
    }
  }
};

// Keeps a change from being reported as the user's.
class Unreported {
 public:
  // The earlier value is put back at the end, so guards can nest: an inner one restores true, and
  // reports stay off until the outermost ends.
  explicit Unreported(ItemsWidget& widget)
      : widget_(widget), before_(std::exchange(widget.isBeingSet, true)) {}
  ~Unreported() { widget_.isBeingSet = before_; }

 private:
  ItemsWidget& widget_;
  bool before_;
};

ItemsWidget* ItemsOf(const Window& window) { return WidgetOf<ItemsWidget>(window); }

// No item gives 0, which has to equal TreeItem::None: parent() is null for a top-level item, and
// Sibling and Reveal rely on getting None there.
TreeItem NameOf(const QTreeWidgetItem* item) {
  return TreeItem{item ? item->data(0, Qt::UserRole).toUInt() : 0};
}

// Deleting an item also takes it out of its tree, along with its children. Null is allowed and
// does nothing.
void DeleteItem(QTreeWidgetItem* item) { std::default_delete<QTreeWidgetItem>()(item); }

}  // namespace

struct TreeView::Nodes {
  struct Node {
    QTreeWidgetItem* item;
    int image;
    std::any data;
  };

  // Entries can outlast the widget, and their item pointers with them, so nothing is found while
  // the view does not exist.
  const Node* Find(TreeItem name) const {
    const auto found = byName.find(name);
    return view->Exists() && found != byName.end() ? &found->second : nullptr;
  }

  QTreeWidgetItem* ItemOf(TreeItem name) const {
    const Node* node = Find(name);
    return node ? node->item : nullptr;
  }

  // None stands for the invisible root, so top-level items are handled like any others. An unknown
  // name gives null.
  QTreeWidgetItem* ItemOrRoot(TreeItem name) const {
    return name == TreeItem::None && view->Exists() ? ItemsOf(*view)->invisibleRootItem() : ItemOf(name);
  }

  TreeItem Sibling(TreeItem name, int distance) const {
    QTreeWidgetItem* item = ItemOf(name);
    if (!item) return TreeItem::None;
    const QTreeWidgetItem* parent = ItemOrRoot(NameOf(item->parent()));
    // Past either end child() gives null, hence None: the first child has index 0, and distance -1
    // asks for child -1.
    return NameOf(parent->child(parent->indexOfChild(item) + distance));
  }

  TreeItem InsertAt(QTreeWidgetItem& parent, int index, std::string_view text, int image, std::any data) {
    auto* item = MakeOwned<QTreeWidgetItem>(QStringList{ToQt(text)});
    item->setData(0, Qt::UserRole, ++lastName);
    // An image number outside the list gives no icon, but is still kept for ImageOf. The icon is
    // set once, here, so SetImages must come before the items that use it.
    if (image >= 0 && image < icons.size()) item->setIcon(0, icons[image]);
    parent.insertChild(index, item);
    byName[NameOf(item)] = {item, image, std::move(data)};
    return NameOf(item);
  }

  // Has to run before the item is deleted, since it walks the children to drop their names too.
  void Forget(const QTreeWidgetItem& item) {
    for (int i = 0; i < item.childCount(); ++i) Forget(*item.child(i));
    byName.erase(NameOf(&item));
  }

  TreeView* view = nullptr;
  std::unordered_map<TreeItem, Node> byName;
  QList<QIcon> icons;
  // Counted up before use, so the first name is 1 and 0 stays free for None. It goes on counting
  // when the widgets are rebuilt, so an old name does not find a new item.
  unsigned lastName = 0;
};

TreeView::TreeView() : nodes_(std::make_unique<Nodes>()) { nodes_->view = this; }

TreeView::~TreeView() { Destroy(); }

void TreeView::BuildWidgets(Peer& peer) {
  // These entries point to items of an earlier widget.
  nodes_->byName.clear();
  auto* widget = &peer.BuildStockWidget<ItemsWidget>();
  widget->setHeaderHidden(true);
  widget->header()->setStretchLastSection(true);
  QObject::connect(widget, &QTreeWidget::itemSelectionChanged, peer.Guarded([this, widget] {
    if (!widget->isBeingSet) Notify(onSelect, Selection());
  }));
  QObject::connect(
      widget, &QTreeWidget::itemDoubleClicked,
      peer.Guarded<QTreeWidgetItem*>([this](auto* item) { Notify(onDoubleClick, NameOf(item)); }));
  widget->onRightClick = peer.Guarded<QTreeWidgetItem*, Point>([this](auto* item, Point screen) {
    // Only a click on the selected item is reported, so a handler can rely on Selection() being
    // the item it was given.
    if (NameOf(item) == Selection()) Notify(onRightClick, NameOf(item), screen);
  });
}

void TreeView::SetImages(const ImageList& images) {
  nodes_->icons.clear();
  for (int i = 0; i < images.Count(); ++i) {
    const QPixmap picture = QPixmap::fromImage(ToQt(images.At(i)));
    // The same picture is set for the selected state, as Qt would otherwise tint it.
    nodes_->icons.emplace_back(picture).addPixmap(picture, QIcon::Selected);
  }
}

TreeItem TreeView::Add(TreeItem parent, std::string_view text, int image, std::any data) {
  QTreeWidgetItem* holder = nodes_->ItemOrRoot(parent);
  return holder ? nodes_->InsertAt(*holder, holder->childCount(), text, image, std::move(data))
                : TreeItem::None;
}

TreeItem TreeView::Insert(TreeItem parent, TreeItem after, std::string_view text, int image, std::any data) {
  QTreeWidgetItem* holder = nodes_->ItemOrRoot(parent);
  if (!holder) return TreeItem::None;
  // After index 2 the new item goes to 3. If the item to follow is None or not a child of this
  // parent, indexOfChild gives -1 and the new one goes first.
  return nodes_->InsertAt(*holder, holder->indexOfChild(nodes_->ItemOf(after)) + 1, text, image,
                          std::move(data));
}

void TreeView::Remove(TreeItem item) {
  QTreeWidgetItem* doomed = nodes_->ItemOf(item);
  if (!doomed) return;
  ItemsWidget& widget = *ItemsOf(*this);
  const Unreported quiet(widget);
  // Read before the deletion and compared by name, as the item itself may be gone afterwards. No
  // onSelect follows, even when the selected item is removed.
  const TreeItem selected = Selection();
  nodes_->Forget(*doomed);
  DeleteItem(doomed);
  if (Selection() != selected) widget.selectionModel()->clear();  // The toolkit moves it to a neighbour.
}

void TreeView::RemoveChildren(TreeItem parent) {
  // The names are copied first because Remove changes the child list. With None as parent this
  // empties the whole tree.
  const std::vector<TreeItem> children = ChildrenOf(parent);
  std::for_each(children.rbegin(), children.rend(), [this](TreeItem child) { Remove(child); });
}

TreeItem TreeView::ParentOf(TreeItem item) const {
  const QTreeWidgetItem* child = nodes_->ItemOf(item);
  return NameOf(child ? child->parent() : nullptr);
}

std::vector<TreeItem> TreeView::ChildrenOf(TreeItem parent) const {
  std::vector<TreeItem> children;
  const QTreeWidgetItem* holder = nodes_->ItemOrRoot(parent);
  for (int i = 0; holder && i < holder->childCount(); ++i) children.push_back(NameOf(holder->child(i)));
  return children;
}

TreeItem TreeView::NextOf(TreeItem item) const { return nodes_->Sibling(item, 1); }
TreeItem TreeView::PreviousOf(TreeItem item) const { return nodes_->Sibling(item, -1); }

std::string TreeView::TextOf(TreeItem item) const {
  const QTreeWidgetItem* node = nodes_->ItemOf(item);
  return node ? FromQt(node->text(0)) : std::string();
}

void TreeView::SetTextOf(TreeItem item, std::string_view text) {
  if (QTreeWidgetItem* node = nodes_->ItemOf(item)) node->setText(0, ToQt(text));
}

int TreeView::ImageOf(TreeItem item) const {
  const auto* node = nodes_->Find(item);
  return node ? node->image : -1;
}

// The pointer holds until the item is removed or the widgets are rebuilt; adding other items does
// not move the data.
const std::any* TreeView::FindData(TreeItem item) const {
  const auto* node = nodes_->Find(item);
  return node ? &node->data : nullptr;
}

void TreeView::Expand(TreeItem item, bool expand) {
  if (QTreeWidgetItem* node = nodes_->ItemOf(item)) node->setExpanded(expand);
}

bool TreeView::IsExpanded(TreeItem item) const {
  const QTreeWidgetItem* node = nodes_->ItemOf(item);
  return node && node->isExpanded();
}

TreeItem TreeView::Selection() const {
  return Exists() ? NameOf(ItemsOf(*this)->selectedItems().value(0)) : TreeItem::None;
}

void TreeView::Select(TreeItem item) {
  if (!Exists()) return;
  const TreeItem before = Selection();
  {
    ItemsWidget& widget = *ItemsOf(*this);
    const Unreported quiet(widget);
    widget.setCurrentItem(nodes_->ItemOf(item), 0, QItemSelectionModel::ClearAndSelect);
    Reveal(item);
  }
  // Reported once, after the guard has ended, and only if the selection really differs. Selecting
  // the same item again is silent.
  if (Selection() != before) Notify(onSelect, Selection());
}

Rect TreeView::Reveal(TreeItem item) {
  // An item in a closed branch has no place on screen, so the branches above it are opened first.
  // The item itself is not expanded.
  for (TreeItem above = ParentOf(item); above != TreeItem::None; above = ParentOf(above)) Expand(above);
  return Exists() ? ItemsOf(*this)->Reveal(nodes_->ItemOf(item)) : Rect{};
}

void ColumnList::BuildWidgets(Peer& peer) {
  auto* widget = &peer.BuildStockWidget<ItemsWidget>();
  // A QTreeWidget starts with one column; AddColumn counts up from none.
  widget->setColumnCount(0);
  widget->setRootIsDecorated(false);
  widget->setSelectionMode(QAbstractItemView::ExtendedSelection);
  widget->header()->setSectionsMovable(false);
  widget->header()->setStretchLastSection(false);
  QObject::connect(widget, &QTreeWidget::itemSelectionChanged, peer.Guarded([this, widget] {
    if (!widget->isBeingSet) Notify(onSelect);
  }));
  QObject::connect(widget, &QTreeWidget::itemDoubleClicked,
                   peer.Guarded<QTreeWidgetItem*>([this, widget](auto* item) {
                     Notify(onDoubleClick, widget->indexOfTopLevelItem(item));
                   }));
}

void ColumnList::AddColumn(std::string_view title, int width) {
  ItemsWidget* widget = ItemsOf(*this);
  if (!widget) return;
  // The old count is the new column's index: with two columns, the new one is 2 and the count
  // becomes 3. The column must exist before its width is set.
  const int column = widget->columnCount();
  widget->setColumnCount(column + 1);
  widget->headerItem()->setText(column, ToQt(title));
  widget->setColumnWidth(column, width);
}

int ColumnList::AddRow(const std::vector<std::string>& cells) {
  if (!Exists()) return -1;
  QStringList texts;
  for (const std::string& cell : cells) texts << ToQt(cell);
  // Giving the widget as parent appends the row at the end, so its index is the new count less
  // one.
  MakeOwned<QTreeWidgetItem>(ItemsOf(*this), texts);
  return RowCount() - 1;
}

void ColumnList::RemoveRow(int row) {
  if (!Exists()) return;
  const Unreported quiet(*ItemsOf(*this));
  // A row out of range gives null and nothing is deleted. Later rows move up: once row 2 is gone,
  // the old row 3 is row 2.
  DeleteItem(ItemsOf(*this)->topLevelItem(row));
}

void ColumnList::Clear() {
  if (!Exists()) return;
  const Unreported quiet(*ItemsOf(*this));
  ItemsOf(*this)->clear();
}

// Being 0 without a widget, this also guards CellText, SelectedRows and SelectRow, which check
// only against the count.
int ColumnList::RowCount() const { return Exists() ? ItemsOf(*this)->topLevelItemCount() : 0; }

std::string ColumnList::CellText(int row, int column) const {
  return row >= 0 && row < RowCount() ? FromQt(ItemsOf(*this)->topLevelItem(row)->text(column))
                                      : std::string();
}

// Rows come in ascending order. To remove them, go from the last to the first: after row 1 is
// removed, row 3 would be found at 2.
std::vector<int> ColumnList::SelectedRows() const {
  std::vector<int> rows;
  for (int row = 0; row < RowCount(); ++row) {
    if (ItemsOf(*this)->topLevelItem(row)->isSelected()) rows.push_back(row);
  }
  return rows;
}

// Leaves the other rows as they are and, unlike TreeView::Select, does not call onSelect.
void ColumnList::SelectRow(int row, bool select) {
  if (row < 0 || row >= RowCount()) return;
  const Unreported quiet(*ItemsOf(*this));
  ItemsOf(*this)->topLevelItem(row)->setSelected(select);
}

Rect ColumnList::Reveal(int row) {
  return Exists() ? ItemsOf(*this)->Reveal(ItemsOf(*this)->topLevelItem(row)) : Rect{};
}

}  // namespace zorvane::ui
