#pragma once

#include "foundation/item_set.h"
#include "ui/dialog.h"

// Drop-down lists whose lines stand for named items of the model, which must outlive the lines.
namespace zorvane {

template <class Item>
void AddLine(ui::DropList& list, const Item& item) {
  list.Add(item.GetName(), &item);
}

template <class Item>
void AddLines(ui::DropList& list, const CCoreItemSet<Item>& items) {
  for (const auto& item : items) AddLine(list, *item);
}

// Null when no line is chosen, or one that stands for no item.
template <class Item>
const Item* ChosenItem(const ui::Dialog& dialog, int listId) {
  const auto& list = dialog.Item<ui::DropList>(listId);
  return list.DataAt<const Item*>(list.Selection());
}

}  // namespace zorvane
