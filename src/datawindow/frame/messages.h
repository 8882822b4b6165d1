#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "datawindow/frame/message.h"

// All that the pieces of a data window say to each other. A panel sends its commands to its container, which
// hands them to the grid; notices go up through the parents.
namespace zorvane {

// What a grid asks of the main dialog. "Multi" is the page of runs over several periods.
enum class AppCommand {
  PickByRule = 1,
  PickByRuleMulti = 2,
  QueryPastRuns = 3,
  QueryPastRunsMulti = 4,
  TallyPrizes = 5,
  TallyPrizesMulti = 6,
  DeleteCurrentRun = 7,
  DeleteCurrentRunMulti = 8,
  DeleteAllRuns = 9,
  DeleteAllRunsMulti = 10,
  ExportPicks = 11,
  ExportPicksMulti = 12,
  ImportPicks = 13,
  ImportPicksMulti = 14,
  PickByScheme = 21,
  PickBySchemeMulti = 22,
  StatisticsReport = 101,
  NewRule = 201,
  EditRule = 202,
  NewScheme = 301,
  EditScheme = 302,
};

enum class RowMove { First = 0, Previous = 1, Next = 2, Last = 3 };
enum class SortRequest { Ascending = 1, Descending = 2, Clear = 3 };
enum class TableCommand { Reload = 0, Save = 6, Cancel = 7 };

// A line of the column list: a column, or for the picks grids a class of rows, and whether it is shown.
struct ColumnEntry {
  std::string name;
  std::string title;
  bool shown = true;

  friend bool operator==(const ColumnEntry&, const ColumnEntry&) = default;
};

struct EntryVisibility {
  std::string_view name;
  bool shown = true;
};

// What the record navigator shows, and enables its buttons by.
struct NavigatorState {
  int rowCount = 0;
  int currentRow = 0;
  int rowEditState = 0;
  bool canInsert = false;
  bool canDelete = false;
  bool canUpdate = false;
  int pendingChanges = 0;
  int markedRows = 0;

  friend bool operator==(const NavigatorState&, const NavigatorState&) = default;
};

struct FindRequest {
  std::string_view conditions;
  bool afterCurrentRow = true;
};

struct CurrentRecord {
  std::string_view name;        // The value of the grid's name column.
  std::string_view objectName;  // The grid's.
  std::string_view key;
};

struct LinkKey {
  std::string_view key;
  bool force = true;  // Reload even when the key is the one shown.
};

// A question about the rows of other pages that hang on a key.
struct KeyQuestion {
  std::string text;  // The key. The tab strip replaces it by the caption of the page that objects.
  int answer = 0;
};

namespace msg {

// From a panel to the grid.
inline constexpr PrivateMessage<int> kButton{0xA292};  // The button's code; each grid gives it its meaning.
inline constexpr PrivateMessage<std::string_view> kSetFilter{0xA32A};  // Conditions; empty for no filter.
inline constexpr PrivateMessage<std::vector<ColumnEntry>&> kListEntries{0xA32B};
inline constexpr PrivateMessage<NavigatorState&> kGetNavigatorState{0xA32C};
inline constexpr PrivateMessage<> kReload{0xA32D};
// Answers kEntryKept when the grid keeps the entry as it was.
inline constexpr PrivateMessage<EntryVisibility> kShowEntry{0xA32E};
inline constexpr ui::LResult kEntryKept = 2;
inline constexpr PrivateMessage<RowMove> kMoveRow{0xA32F};
inline constexpr PrivateMessage<> kAddRow{0xA333};
inline constexpr PrivateMessage<> kDeleteRows{0xA334};
inline constexpr PrivateMessage<> kEditRow{0xA335};
inline constexpr PrivateMessage<> kSave{0xA336};
inline constexpr PrivateMessage<> kCancel{0xA337};
inline constexpr PrivateMessage<SortRequest> kSort{0xA338};
inline constexpr PrivateMessage<FindRequest> kFind{0xA339};
inline constexpr PrivateMessage<std::string_view> kSetLogFilter{0xA34D};

// From the seven buttons of the fixed bar to the grid, which ignores the last two.
inline constexpr PrivateMessage<> kBarReload{0xA33D};
inline constexpr PrivateMessage<> kBarAdd{0xA33E};
inline constexpr PrivateMessage<> kBarDelete{0xA33F};
inline constexpr PrivateMessage<> kBarSave{0xA340};
inline constexpr PrivateMessage<> kBarCancel{0xA341};
inline constexpr PrivateMessage<> kBarButton5{0xA342};
inline constexpr PrivateMessage<> kBarButton6{0xA343};

// To a grid that is linked to another.
inline constexpr PrivateMessage<CurrentRecord> kMasterRecord{0xA33B};
inline constexpr PrivateMessage<LinkKey> kReloadForKey{0xA33C};
inline constexpr PrivateMessage<bool> kCollectKeys{0xA346};  // False only empties the list.
inline constexpr PrivateMessage<std::vector<std::string>&> kGetKeys{0xA347};
inline constexpr PrivateMessage<KeyQuestion&> kCountReferences{
    0xA349};  // Answer: above 0 when there are any.
inline constexpr PrivateMessage<KeyQuestion&> kDeleteDependents{0xA34B};  // Answer: 0 when that failed.

// From a shell down to the grids.
inline constexpr PrivateMessage<int> kReloadById{0xA365};
inline constexpr PrivateMessage<TableCommand> kTableCommand{0xA36E};

// From the grid to a panel of its page.
inline constexpr PrivateMessage<> kRowsChanged{0xA329};  // The navigator repaints.
inline constexpr PrivateMessage<std::string_view> kShowMessage{0xA378};

// From the grid upwards. The tab strip puts the first three to every page, as kMasterRecord, kCountReferences
// and kDeleteDependents.
inline constexpr PrivateMessage<CurrentRecord> kCurrentRecord{0xA33A};
inline constexpr PrivateMessage<KeyQuestion&> kAskReferences{0xA348};
inline constexpr PrivateMessage<KeyQuestion&> kAskDeleteDependents{0xA34A};
inline constexpr PrivateMessage<int> kReloadWanted{0xA364};  // The grid's reload id.
inline constexpr PrivateMessage<AppCommand> kAppCommand{0xA382};

}  // namespace msg
}  // namespace zorvane
