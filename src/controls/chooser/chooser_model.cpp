#include "controls/chooser/chooser_model.h"

#include <algorithm>

namespace zorvane {

std::optional<int> ChooserCatalog::IndexOf(std::string_view value) const {
  const auto item = std::ranges::find(items, value, &ChooserItem::value);
  return item == items.end() ? std::nullopt : std::optional(static_cast<int>(item - items.begin()));
}

bool ChooserModel::AddCatalog(std::string_view id, std::optional<std::string_view> title, ChooserMode mode,
                              ui::Image icon) {
  if (id.empty() || FindCatalog(id)) return false;
  catalogs_.push_back({std::string(id), std::string(title.value_or(id)), mode, std::move(icon)});
  return true;
}

bool ChooserModel::RemoveCatalogById(std::string_view id) {
  const auto catalog = std::ranges::find(catalogs_, id, &ChooserCatalog::id);
  if (catalog == catalogs_.end()) return false;
  for (const ChooserItem& item : catalog->items) catalogIdByValue_.erase(item.value);
  catalogs_.erase(catalog);
  return true;
}

const ChooserCatalog* ChooserModel::FindCatalog(std::string_view id) const {
  const auto catalog = std::ranges::find(catalogs_, id, &ChooserCatalog::id);
  return catalog == catalogs_.end() ? nullptr : &*catalog;
}

ChooserCatalog* ChooserModel::Catalog(std::string_view id) {
  return const_cast<ChooserCatalog*>(FindCatalog(id));
}

std::string_view ChooserModel::CatalogIdOf(std::string_view value) const {
  const auto entry = catalogIdByValue_.find(value);
  return entry == catalogIdByValue_.end() ? std::string_view() : entry->second;
}

bool ChooserModel::AddItem(std::string_view catalogId, std::string_view value,
                           std::optional<std::string_view> display, ui::Image icon) {
  ChooserCatalog* catalog = Catalog(catalogId);
  if (!catalog || !catalogIdByValue_.emplace(value, catalogId).second) return false;
  catalog->items.push_back({std::string(value), std::string(display.value_or(value)), std::move(icon)});
  return true;
}

bool ChooserModel::RemoveItemByValue(std::string_view value) {
  ChooserCatalog* catalog = Catalog(CatalogIdOf(value));
  if (!catalog) return false;
  catalogIdByValue_.erase(catalogIdByValue_.find(value));
  catalog->items.erase(catalog->items.begin() + *catalog->IndexOf(value));
  return true;
}

const ChooserItem* ChooserModel::FindItem(std::string_view value) const {
  const ChooserCatalog* catalog = FindCatalog(CatalogIdOf(value));
  return catalog ? &catalog->items[*catalog->IndexOf(value)] : nullptr;
}

int ChooserModel::ItemCount(std::string_view catalogId) const {
  const ChooserCatalog* catalog = FindCatalog(catalogId);
  return catalog ? catalog->Count() : 0;
}

bool ChooserModel::SetActiveCatalog(std::string_view id) {
  const ChooserCatalog* catalog = FindCatalog(id);
  if (!catalog && !id.empty()) return false;
  activeCatalog_ = id;
  if (catalog && catalog->activeValue) activeValue_ = *catalog->activeValue;
  return true;
}

bool ChooserModel::SetActiveValue(std::string_view value) {
  ChooserCatalog* catalog = Catalog(CatalogIdOf(value));
  if (!catalog && !value.empty()) return false;
  activeValue_ = value;
  if (catalog) catalog->activeValue = activeValue_;
  return true;
}

void ChooserModel::StartAt(std::string_view value) {
  for (ChooserCatalog& catalog : catalogs_) catalog.activeValue.reset();
  activeCatalog_ = CatalogIdOf(value);
  if (activeCatalog_.empty() && !catalogs_.empty()) activeCatalog_ = catalogs_.front().id;
  if (!SetActiveValue(value)) activeValue_ = value;
}

std::optional<int> ChooserModel::CurrentIndex() const {
  const ChooserCatalog* catalog = GetActiveCatalog();
  return catalog && catalog->activeValue == activeValue_ ? catalog->IndexOf(activeValue_) : std::nullopt;
}

bool ChooserModel::SetCurrentIndex(int index) {
  const ChooserCatalog* catalog = GetActiveCatalog();
  return catalog && index >= 0 && index < catalog->Count() && SetActiveValue(catalog->items[index].value);
}

}  // namespace zorvane
