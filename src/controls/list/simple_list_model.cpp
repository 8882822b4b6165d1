/*
 * Changes a list's items and their marks while keeping the order that the ids give. A change of id
 * or of order takes items out of the set, rewrites their keys and puts them back. The owner
 * pointer that Add sets decides which items the marks accept, and Detach takes it and the marks
 * away together. Detach, RemoveAll and MoveItem tell the listener last, when the list is
 * consistent again.
 */
#include "controls/list/simple_list_model.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "model/pick/number_list.h"

namespace zorvane {

CSimpleListItem::CSimpleListItem(int id, std::unique_ptr<CSimpleListItemPainter> painter)
    : CCoreItem(id, std::to_string(id)), painter_(std::move(painter)) {}

void CSimpleListItem::SetPainter(std::unique_ptr<CSimpleListItemPainter> painter) {
  painter_ = std::move(painter);
  // An item outside a list is measured when it is added to one.
  if (owner_) owner_->MeasureItem(*this);
}

int CSimpleListModel::PositionOf(const CSimpleListItem* item) const {
  // Ownership is checked first because a foreign item may share its id with one in this list.
  return Owns(item) ? items_.PositionOfId(item->GetId()) : 0;
}

std::vector<int> CSimpleListModel::Numbers() const {
  std::vector<int> numbers;
  for (const auto& item : items_) numbers.push_back(item->GetNumber());
  return numbers;
}

CSimpleListItem* CSimpleListModel::Add(std::unique_ptr<CSimpleListItem> item) {
  mark_ = {};
  CSimpleListItem* added = items_.Add(std::move(item));
  if (!added) return nullptr;
  added->owner_ = this;
  MeasureItem(*added);
  return added;
}

CSimpleListItem* CSimpleListModel::Add(int id, std::unique_ptr<CSimpleListItemPainter> painter) {
  return Add(std::make_unique<CSimpleListItem>(id, std::move(painter)));
}

CSimpleListItem* CSimpleListModel::Append(std::unique_ptr<CSimpleListItemPainter> painter) {
  return Add(GetLastId() + 1, std::move(painter));
}

std::unique_ptr<CSimpleListItem> CSimpleListModel::Detach(CSimpleListItem* item) {
  auto detached = items_.Detach(item);
  if (!detached) return nullptr;
  // The object is still alive here, because `detached` holds it.
  item->owner_ = nullptr;
  if (focus_ == item) focus_ = nullptr;
  if (anchor_ == item) anchor_ = nullptr;
  mark_ = {};
  cellSize_.reset();
  if (std::exchange(item->selected_, false)) NotifySelection(nullptr);
  return detached;
}

void CSimpleListModel::RemoveAll() {
  // Cleared before the items are destroyed, so that no mark is left on a dead one.
  focus_ = anchor_ = nullptr;
  mark_ = {};
  items_.RemoveAll();
  cellSize_.reset();
  NotifySelection(nullptr);
}

bool CSimpleListModel::Renumber(CSimpleListItem* item, int id, std::string_view name) {
  if (!item || (item->owner_ && !Owns(item))) return false;
  const CCoreItem key = name.empty() ? CCoreItem(id, id) : CCoreItem(id, name);
  if (Owns(item)) {
    // Both are looked up before anything changes. The item itself may hold one of them, as when
    // its id stays and its name changes.
    for (const CSimpleListItem* holder : {FindById(id), items_.FindByName(key.GetName())}) {
      if (holder && holder != item) return false;
    }
    mark_ = {};
  }
  // Goes through the set's Detach and not the list's, so the selection, focus and anchor survive:
  // it is the same object under a new key.
  auto held = items_.Detach(item);
  static_cast<CCoreItem&>(*item) = key;
  items_.Add(std::move(held));
  return true;
}

bool CSimpleListModel::MoveItem(CSimpleListItem* item, const ListGap& gap) {
  if (!Owns(item) || !IsGap(gap) || item == gap.before || item == gap.after) return false;
  const int from = PositionOf(item);
  const int before = PositionOf(gap.before);
  // Among A to E, moving B behind D gives from 2, before 4 and to 4; moving E behind A gives from
  // 5, before 1 and to 2.
  const int to = before < from ? before + 1 : before;

  std::vector<std::unique_ptr<CSimpleListItem>> span;
  std::vector<CCoreItem> keys;
  keys.reserve(std::abs(to - from) + 1);
  for (int position = from, step = to < from ? -1 : 1; position != to + step; position += step) {
    keys.push_back(*GetAt(position));
  }
  // The whole span is taken out before any of it goes back, because no two items may hold one id.
  // The lookup is by id since positions shift with each removal.
  for (const CCoreItem& key : keys) span.push_back(items_.Detach(FindById(key.GetId())));
  // The moved item is first in the span and goes to its end: B, C, D become C, D, B and take the
  // keys of places 2, 3 and 4.
  std::rotate(span.begin(), span.begin() + 1, span.end());
  for (std::size_t i = 0; i < span.size(); ++i) {
    static_cast<CCoreItem&>(*span[i]) = keys[i];
    items_.Add(std::move(span[i]));
  }
  mark_ = {};
  // The order of the selected items may have changed.
  if (item->selected_) NotifySelection(item);
  return true;
}

bool CSimpleListModel::Select(CSimpleListItem* item) {
  // An item that is selected already gives false without a call to the listener.
  if (!Owns(item) || std::exchange(item->selected_, true)) return false;
  NotifySelection(item);
  return true;
}

bool CSimpleListModel::Deselect(CSimpleListItem* item) {
  if (!Owns(item) || !std::exchange(item->selected_, false)) return false;
  NotifySelection(nullptr);
  return true;
}

void CSimpleListModel::ClearSelection() {
  for (const auto& item : items_) item->selected_ = false;
  // One call for the whole list, made even when nothing was selected.
  NotifySelection(nullptr);
}

// By position, because whoever is told may change the list.
void CSimpleListModel::SelectRange(int from, int to) {
  ClearSelection();
  // The ends may come in either order: 5 and 2 select 2 to 5. Select refuses the null of a
  // position outside the list.
  for (int position = std::min(from, to); position <= std::max(from, to); ++position) Select(GetAt(position));
}

std::vector<CSimpleListItem*> CSimpleListModel::SelectedItems() const {
  std::vector<CSimpleListItem*> selected;
  for (const auto& item : items_) {
    if (item->selected_) selected.push_back(item.get());
  }
  return selected;
}

CSimpleListItem* CSimpleListModel::GetSelectedAt(int position) const {
  const auto selected = SelectedItems();
  const auto* found = ElementAt(selected, position);
  return found ? *found : nullptr;
}

bool CSimpleListModel::IsGap(const ListGap& gap) const {
  // PositionOf gives 0 for a foreign item too, which would pass for the gap at the front.
  if (gap.before && !Owns(gap.before)) return false;
  // Without `before`, `after` must be the first item; behind the last item it must be null. An
  // empty list has no gap, since both would be null.
  return gap != ListGap() && gap.after == GetAt(PositionOf(gap.before) + 1);
}

void CSimpleListModel::NotifySelection(CSimpleListItem* item) const {
  // Calling an empty std::function would throw.
  if (onSelectionChanged) onSelectionChanged(item);
}

}  // namespace zorvane
