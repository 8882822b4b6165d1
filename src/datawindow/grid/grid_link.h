#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datawindow/frame/data_window.h"
#include "datawindow/frame/messages.h"

namespace zorvane {

class CIDataWindowCntCore;

enum class LinkMode {
  Standalone = 0,  // With a link column it is a master, which announces its current key.
  Detail = 1,      // Shows the rows that hang on its master's key.
  KeyList = 2,     // Shows the rows for a key that it is sent, and hands out the keys of those marked.
};

// Ties a grid to the grids of other pages. In every statement here, and in the select of a linked grid, "?"
// stands for a key.
class GridLink {
 public:
  // A part of `grid`, which owns it.
  explicit GridLink(CIDataWindowCntCore& grid) : grid_(grid) {}

  // Whether the grid's select needs the key.
  bool FollowsKey() const { return linkMode != LinkMode::Standalone && IsComplete(); }
  std::string SelectForKey() const;

  // A master's part.
  void AnnounceCurrentRecord();
  // Asks the other pages about the rows to be deleted; tells the user and is false when one objects.
  bool ConfirmDelete();

  // A detail's part. Above 0 when rows refer to the key, and whenever that cannot be found out.
  int IsKeyReferenced(std::string_view key) const;
  bool DeleteKeyDependents(std::string_view key) const;
  // These are false for a grid of another mode.
  bool LinkReload(std::string_view key);
  bool ShowLinkedWindow();
  bool KeyListReload(std::string_view key, bool force);
  bool CollectKeys(bool collect);

  LinkMode linkMode = LinkMode::Standalone;
  std::string linkColumn;
  std::string linkTable;
  std::string linkValue;  // A master's current key; the key that a linked grid shows.
  std::string objectName;
  std::string nameColumn;
  std::string refCountSql;
  std::string deleteSql;
  std::unique_ptr<IDataWindow> linkedWindow;  // A popup from which a detail takes new rows.
  std::vector<std::string> keyList;
  int reloadId = 0;

 private:
  bool IsComplete() const { return !linkColumn.empty() && !linkTable.empty(); }
  bool IsDetail() const { return linkMode == LinkMode::Detail && IsComplete(); }
  std::vector<std::string> MarkedLinkValues() const;

  CIDataWindowCntCore& grid_;
};

}  // namespace zorvane
