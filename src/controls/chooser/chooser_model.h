#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/image.h"

namespace zorvane {

struct ChooserItem {
  std::string value;
  std::string display;
  ui::Image icon;
};

enum class ChooserMode { List = 0, Icons = 1 };

// One tab of the chooser.
struct ChooserCatalog {
  // From 0; none when no item has the value.
  std::optional<int> IndexOf(std::string_view value) const;
  int Count() const { return static_cast<int>(items.size()); }

  std::string id;
  std::string title;
  ChooserMode mode = ChooserMode::List;
  ui::Image icon;
  std::vector<ChooserItem> items;
  std::optional<std::string> activeValue;  // Its current item, kept while the user visits other tabs.
};

// The values that a chooser offers, in catalogues, and the current one. An operation that is false has
// changed nothing. Pointers into it are good until something is added or removed.
class ChooserModel {
 public:
  // Refuses an empty id and one that is there already. The title is the id unless one is given.
  bool AddCatalog(std::string_view id, std::optional<std::string_view> title = std::nullopt,
                  ChooserMode mode = ChooserMode::List, ui::Image icon = {});
  bool RemoveCatalogById(std::string_view id);
  const ChooserCatalog* FindCatalog(std::string_view id) const;
  const std::vector<ChooserCatalog>& Catalogs() const { return catalogs_; }
  int CatalogCount() const { return static_cast<int>(catalogs_.size()); }

  // Refuses a value that any catalogue has already. The value is displayed unless a text is given.
  bool AddItem(std::string_view catalogId, std::string_view value,
               std::optional<std::string_view> display = std::nullopt, ui::Image icon = {});
  bool RemoveItemByValue(std::string_view value);
  const ChooserItem* FindItem(std::string_view value) const;
  int ItemCount(std::string_view catalogId) const;
  void RemoveAll() { *this = {}; }

  // An empty id or value clears it; one that the model lacks is refused.
  bool SetActiveCatalog(std::string_view id);
  bool SetActiveValue(std::string_view value);
  const ChooserCatalog* GetActiveCatalog() const { return FindCatalog(activeCatalog_); }
  const std::string& GetActiveValue() const { return activeValue_; }

  // Makes the value and its catalogue active. For a value that no item has, the first catalogue is.
  void StartAt(std::string_view value);
  // The place of the active catalogue's current item.
  std::optional<int> CurrentIndex() const;
  bool SetCurrentIndex(int index);

 private:
  ChooserCatalog* Catalog(std::string_view id);
  std::string_view CatalogIdOf(std::string_view value) const;

  std::vector<ChooserCatalog> catalogs_;
  std::map<std::string, std::string, std::less<>> catalogIdByValue_;
  std::string activeCatalog_;
  std::string activeValue_;
};

}  // namespace zorvane
