/*
 * Holds the usable draws of the history, newest first, and answers queries by position, id, ball
 * or column from them. Both Take overloads fill a Draws aside through Keep and pass it to Replace,
 * which orders it, drops repeated periods and swaps it in under lock_. Cell queries turn a name
 * into a column position counted from 1, with 0 for none, and end in CellText; the char** forms
 * wrap the string ones. The definition text is built anew from the environment on each call and
 * does not depend on the held draws.
 */
#include "report/draw_snapshot.h"

#include <algorithm>

#include "expression/rule/draw_check.h"
#include "model/environment/core_environment.h"
#include "model/lottery/ball_model.h"
#include "model/table/data_table.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

// From the model and not from the configuration, so that what the model has refused stays out.
void AppendUserRegionSets(EsXmlNode& groupElement, const CBallGroup& group) {
  // Children past the element's own "count" are cut off before the model's sets are added; a
  // negative count leaves none.
  groupElement.Children().resize(std::max(groupElement.Int("count"), 0));
  for (const auto& set : group.RegionSets()) {
    if (set->IsUserDefined()) AddUserRegionSet(groupElement, *set).SetAttribute("ordr", set->GetId());
  }
  // Written last, so that the count takes in the sets just added.
  groupElement.SetAttribute("count", std::ssize(groupElement.Children()));
}

}  // namespace

void DrawSnapshot::Take(const CDataTable& history) {
  const int idColumn = ColumnPosition(kIdColumn);
  const DrawCheck check(environment_.Context());
  Draws kept;
  {
    // One lock spans the row count and the reads, so the numbers from 1 to the count stay valid.
    // It is released before Replace, which sorts and takes lock_, so this method does not hold
    // both locks at once.
    const ScopedLock guard(history.Lock());
    Reserve(kept, history.GetRowCount(), history.GetColumnCount());
    const std::function<void(const CDataRow&)> keep = [&](const CDataRow& row) {
      Keep(row, check, idColumn, kept);
    };
    for (int rowNumber = 1; rowNumber <= history.GetRowCount(); ++rowNumber)
      history.ReadRowAt(rowNumber, keep);
  }
  Replace(std::move(kept));
}

void DrawSnapshot::Take(std::span<const CDataRow> historyRows) {
  const int idColumn = ColumnPosition(kIdColumn);
  const DrawCheck check(environment_.Context());
  Draws kept;
  for (const CDataRow& row : historyRows) Keep(row, check, idColumn, kept);
  Replace(std::move(kept));
}

void DrawSnapshot::Clear() { Replace({}); }

// Room for as many draws as there are rows, each with cells as long as the widest ones of a common draw, so
// that the kept cells of a long history are seldom moved while it is read.
void DrawSnapshot::Reserve(Draws& kept, int rows, int columns) {
  // An estimate for reserving only; longer cells still fit, as the text grows. 1000 rows of 10
  // columns reserve 80,000 characters.
  constexpr std::size_t kUsualCellBytes = 8;
  kept.draws.reserve(rows);
  kept.cellEnds.reserve(static_cast<std::size_t>(rows) * columns);
  kept.cells.reserve(static_cast<std::size_t>(rows) * columns * kUsualCellBytes);
}

void DrawSnapshot::Keep(const CDataRow& row, const DrawCheck& check, int idColumn, Draws& kept) const {
  const std::optional<std::int64_t> period = ScanInt64(row.GetValue(idColumn));
  if (!period || !check.IsWhole(row)) return;
  // Taken before any cell is appended, since ends count from here: the cells "101", "5" and "12"
  // give the ends 3, 4 and 6.
  const std::size_t text = kept.cells.size();
  kept.draws.push_back({*period, text, kept.cellEnds.size(), row.GetValueCount()});
  for (const std::string& cell : row.values) {
    kept.cells += cell;
    kept.cellEnds.push_back(static_cast<std::uint32_t>(kept.cells.size() - text));
  }
}

void DrawSnapshot::Replace(Draws kept) {
  std::vector<Draw>& draws = kept.draws;
  // The history page shows the newest first, so the rows mostly need no sorting.
  if (!std::ranges::is_sorted(draws, std::greater(), &Draw::period))
    std::ranges::stable_sort(draws, std::greater(), &Draw::period);
  // Equal periods are neighbours by now, and the stable sort left them in reading order, so the
  // first one read stays. Only the Draw entries move or go; their offsets into the cells remain
  // right.
  const auto samePeriod = [](const Draw& a, const Draw& b) { return a.period == b.period; };
  draws.erase(std::unique(draws.begin(), draws.end(), samePeriod), draws.end());

  // Readers wait only for the swap, not for the sorting. The remembered column positions go in the
  // same step, so that none outlives the draws it was looked up for.
  const ScopedLock guard(lock_);
  held_ = std::move(kept);
  ballColumns_.clear();
}

std::string DrawSnapshot::DefinitionText() const {
  const LotteryContext& lottery = environment_.Context();
  const std::string code = lottery.definition.GetCode();
  const std::string name = lottery.definition.GetName();
  const EsXmlNode* groups = lottery.definition.FindNode("ballgroups", 3);
  if (code.empty() || name.empty() || !groups) return {};

  CEsXmlDocument document;
  EsXmlNode& rule = document.AppendChild("lotteryrule").SetAttribute("code", code).SetAttribute("name", name);
  for (EsXmlNode* element : rule.LinkChild(nullptr, *groups)->ChildrenNamed("ballgroup")) {
    // A group that the model does not know by its code keeps its children as they are.
    const CBallGroup* group = lottery.balls.FindGroupByCode(element->Text("code"));
    if (group) AppendUserRegionSets(*element, *group);
  }
  return document.WriteText();
}

bool DrawSnapshot::GetLotteryText(char** out) {
  std::string text;
  // Without a definition `out` is not written to, unlike in GiveId, which hands out the empty
  // text.
  return GetLotteryTextStr(text) && GiveText(text, out);
}

bool DrawSnapshot::GetLotteryTextStr(std::string& out) {
  out = DefinitionText();
  return !out.empty();
}

int DrawSnapshot::GetDrawRange(char** newest, char** oldest) {
  // Held across all three calls, so that both ids and the count describe the same draws. Each call
  // locks again, which needs the recursive lock.
  const ScopedLock guard(lock_);
  if (!newest || !oldest) return 0;
  CheckMaxHistoryRecordId(newest);
  CheckMinHistoryRecordId(oldest);
  return CheckHistoryRecordCount();
}

int DrawSnapshot::GetDrawRangeStr(std::string& newest, std::string& oldest) {
  const ScopedLock guard(lock_);
  // With no draws the positions asked for are 1 and 0, both out of range, so both texts come back
  // empty.
  const int count = CheckHistoryRecordCount();
  GetDrawIdStr(1, newest);
  GetDrawIdStr(count, oldest);
  return count;
}

int DrawSnapshot::FindDrawNumber(const char* id) {
  const std::optional<std::int64_t> period = ParseInt64(Trim(TextOf(id)));
  if (!period) return 0;
  const ScopedLock guard(lock_);
  const std::vector<Draw>& draws = held_.draws;
  // The search relies on the descending order that Replace sets up. Among 105, 103 and 101, the id
  // 103 gives 2, while 102 stops at 101, which differs, and gives 0.
  const auto found = std::ranges::lower_bound(draws, *period, std::greater(), &Draw::period);
  return found != draws.end() && found->period == *period ? static_cast<int>(found - draws.begin()) + 1 : 0;
}

bool DrawSnapshot::GetDrawBall(int position, const char* group, int index, char** out) {
  std::string text;
  return GetDrawBallStr(position, group, index, text) && GiveText(text, out);
}

bool DrawSnapshot::GetDrawCell(int position, const char* column, char** out) {
  std::string text;
  return GetDrawCellStr(position, column, text) && GiveText(text, out);
}

bool DrawSnapshot::GetDrawBallStr(int position, const char* group, int index, std::string& out) {
  // Locked before the column lookup, because that may add to ballColumns_, which Replace clears.
  const ScopedLock guard(lock_);
  return CellText(position, BallColumnPosition(TextOf(group), index), out);
}

bool DrawSnapshot::GetDrawCellStr(int position, const char* column, std::string& out) {
  const ScopedLock guard(lock_);
  return CellText(position, ColumnPosition(TextOf(column)), out);
}

bool DrawSnapshot::CellText(int position, int columnPosition, std::string& out) const {
  out.clear();
  if (position < 1 || position > std::ssize(held_.draws)) return false;
  const Draw& draw = held_.draws[position - 1];
  // A column that the table has but this draw's row is too short for yields true with the empty
  // text; only position 0 counts as unknown.
  if (columnPosition >= 1 && columnPosition <= draw.cellCount) {
    const std::size_t cell = draw.firstCell + columnPosition - 1;
    // A cell starts where the one before it ends: with the ends 3, 4 and 6, column 3 spans 4 to 6.
    // The first starts at 0, as the entry before it belongs to another draw.
    const std::uint32_t start = columnPosition > 1 ? held_.cellEnds[cell - 1] : 0;
    out.assign(held_.cells, draw.text + start, held_.cellEnds[cell] - start);
  }
  return columnPosition != 0;
}

int DrawSnapshot::CheckHistoryRecordCount() {
  const ScopedLock guard(lock_);
  return static_cast<int>(held_.draws.size());
}

bool DrawSnapshot::GiveId(int position, char** out) {
  std::string id;
  GetDrawIdStr(position, id);
  return GiveText(id, out);
}

int DrawSnapshot::BallColumnPosition(std::string_view group, int index) {
  const auto known = std::ranges::find_if(
      ballColumns_, [&](const BallColumn& column) { return column.index == index && column.group == group; });
  if (known != ballColumns_.end()) return known->position;
  const int position = ColumnPosition(BallColumnName(group, index));
  if (position != 0) ballColumns_.push_back({std::string(group), index, position});  // Those of the history.
  return position;
}

int DrawSnapshot::ColumnPosition(std::string_view name) const {
  const CTableSchema* history = environment_.Context().schemas.FindTable(table_key::kHistory);
  return history ? history->PositionOfField(name) : 0;
}

}  // namespace zorvane
