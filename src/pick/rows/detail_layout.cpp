/*
 * Resolves the column names of a lottery kind to positions once, at construction, so that detail
 * and history rows can then be read by index. A ball group keeps separate position lists for the
 * two tables, since a pick and a draw come from different ones. CheckPickRow tells simple,
 * compound and invalid picks apart, and the prize checks build on its answer. The groups and
 * prizes hold plain pointers to the kind's objects.
 */
#include "pick/rows/detail_layout.h"

#include <algorithm>

#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

GroupColumns FindGroupColumns(const CBallGroup& group, const CTableSchema& details,
                              const CTableSchema& history) {
  // The name with index 0 is the group's own cell, and the suffix "p" turns a name into that of
  // its hit cell.
  GroupColumns columns{.group = &group,
                       .groupCell = details.PositionOfField(group.GetColumnName(0)),
                       .hitCount = details.PositionOfField(group.GetColumnName(0) + "p")};
  // A group that draws 7 balls and chooses 5 needs 7 ball cells, because target lines carry the
  // whole draw in the same cells that picks use.
  const int positions = std::max(group.GetResultBallCount(), group.GetChooseBallCount());
  for (int position = 1; position <= positions; ++position) {
    const std::string name = group.GetColumnName(position);
    columns.balls.push_back(details.PositionOfField(name));
    columns.hitMarks.push_back(details.PositionOfField(name + "p"));
    if (position <= group.GetResultBallCount()) columns.drawn.push_back(history.PositionOfField(name));
  }
  return columns;
}

bool HoldsSimplePick(const GroupColumns& columns, const CDataRow& row) {
  std::vector<int> picked;
  for (const int column : columns.PickColumns()) {
    const std::optional<int> number = ScanInt(row.GetValue(column));
    if (!number || !columns.group->FindBallByNumber(*number)) return false;
    picked.push_back(*number);
    // A repeat of 0 still allows a number once, so the pick 5 5 fails at its second 5.
    if (std::ranges::count(picked, *number) > std::max(columns.group->GetRepeat(), 1)) return false;
  }
  return true;
}

std::string FormatNumbers(const std::vector<GroupColumns>& groups, const CDataRow& row,
                          std::vector<int> GroupColumns::*cells) {
  std::vector<std::string> groupTexts;
  for (const GroupColumns& columns : groups) {
    std::vector<std::string> texts;
    for (const int number : ReadNumbers(row, columns.*cells)) {
      // The text stops at the choose count even for a draw: a group that draws 7 and chooses 5
      // shows the first 5 drawn numbers.
      if (texts.size() < columns.PickColumns().size()) texts.push_back(columns.FormatBall(number));
    }
    groupTexts.push_back(Join(texts, " "));
  }
  return Join(groupTexts, ", ");
}

}  // namespace

std::string GroupColumns::FormatBall(int number) const {
  // With a last ball of 33 the number 7 becomes "07"; with a last ball of 9 it stays "7".
  const bool padded = group->GetLastBallNumber() > 9 && number >= 0 && number <= 9;
  return padded ? std::string{'0', static_cast<char>('0' + number)} : std::to_string(number);
}

std::vector<int> ReadNumbers(const CDataRow& row, std::span<const int> columns) {
  std::vector<int> numbers;
  numbers.reserve(columns.size());
  for (const int column : columns) numbers.push_back(ToInt(row.GetValue(column)));
  return numbers;
}

// The order of the members matters: `lottery` must be ready before `table` is looked up in its
// schemas, and `table` before the positions read from it.
DetailLayout::DetailLayout(const LotteryContext& activeKind)
    : lottery(activeKind),
      table(*lottery.schemas.FindTable(table_key::kChooseDetail)),
      aid(table.PositionOfField("aid")),
      id(table.PositionOfField("id")),
      iid(table.PositionOfField("iid")),
      oid(table.PositionOfField("oid")),
      rowClass(table.PositionOfField("class")),
      tid(table.PositionOfField("tid")),
      head(table.PositionOfField("head")),
      tail(table.PositionOfField("tail")) {
  const CTableSchema& history = *lottery.schemas.FindTable(table_key::kHistory);
  drawPeriod = history.PositionOfField("id");
  for (const auto& group : lottery.balls.Groups()) groups.push_back(FindGroupColumns(*group, table, history));
  for (const auto& gameClass : lottery.prizes.GameClasses()) {
    prizes.push_back({&*gameClass, table.PositionOfField(gameClass->GetCode() + "00pc"),
                      table.PositionOfField(gameClass->GetCode() + "00pn")});
  }
}

DetailPlace DetailLayout::PlaceOf(const CDataRow& row) const {
  return {ToInt(row.GetValue(iid)), ToInt(row.GetValue(oid)), DetailRowClass{ToInt(row.GetValue(rowClass))}};
}

const std::string& DetailLayout::GetRowCellByName(const CDataRow& row, std::string_view column) const {
  return row.GetValue(table.PositionOfField(column));
}

std::string DetailLayout::GetRowHeadCell(const CDataRow& row) const {
  // The search leaves out the caption and the tail themselves, and the first filled cell wins.
  for (int column = head + 1; column < tail; ++column) {
    if (!row.GetValue(column).empty()) return row.GetValue(column);
  }
  return {};
}

std::string DetailLayout::FormatPickNumbers(const CDataRow& row) const {
  return FormatNumbers(groups, row, &GroupColumns::balls);
}

std::string DetailLayout::FormatDrawNumbers(const CDataRow& draw) const {
  return FormatNumbers(groups, draw, &GroupColumns::drawn);
}

int DetailLayout::CheckPickRow(const CDataRow& row) const {
  int compound = 0;
  for (const GroupColumns& columns : groups) {
    // WriteCompoundPick puts a "[" into the group cell, while the pools that WriteSimplePick lists
    // there have only round brackets.
    if (FindText(row.GetValue(columns.groupCell), "[") != std::string_view::npos) {
      ++compound;
    } else if (!HoldsSimplePick(columns, row)) {
      return 0;
    }
  }
  // The groups must agree. With two groups, two compound ones give 3, two valid simple ones give
  // 1, and one of each gives 0.
  return compound == 0 || compound == std::ssize(groups) ? 1 + compound : 0;
}

}  // namespace zorvane
