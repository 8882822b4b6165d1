#include "report/script/chart_links.h"

#include <array>
#include <optional>
#include <utility>

#include "report/items/report_item.h"

namespace zorvane {
namespace {

enum class Side { Left, Right, Above, Below };

struct LinkRule {
  std::array<int, 2> asking;     // The cell's codes that ask for this link.
  std::array<int, 2> answering;  // The neighbour's codes that link back.
  int orientation;               // The chart's "value2": 0 upright, 1 horizontal.
  int dropped[7];                // The cell's code without this link, by code.
  bool before;                   // Whether the neighbour's values go before or after.
};

constexpr LinkRule RuleOf(Side side) {
  switch (side) {
    case Side::Left:
      return {{1, 3}, {2, 3}, 0, {0, 0, 2, 2, 4, 5, 6}, true};
    case Side::Right:
      return {{2, 3}, {1, 3}, 0, {0, 1, 0, 1, 4, 5, 6}, false};
    case Side::Above:
      return {{4, 6}, {5, 6}, 1, {0, 1, 2, 3, 0, 5, 5}, true};
    case Side::Below:
      return {{5, 6}, {4, 6}, 1, {0, 1, 2, 3, 4, 0, 4}, false};
  }
  return {};
}

bool IsOneOf(int code, const std::array<int, 2>& codes) { return code == codes[0] || code == codes[1]; }

bool HasChart(const CReportItem& item) {
  const CReportItemValue2& chart = item.value2;
  return chart.exist != 0 && chart.count >= 1 && chart.InRange(chart.mainindex);
}

bool Links(const CReportItem& cell, const CReportItem& neighbour, const LinkRule& rule) {
  const CReportItemValue2& own = cell.value2;
  const CReportItemValue2& other = neighbour.value2;
  if (!HasChart(neighbour) || !IsOneOf(other.correlation, rule.answering)) return false;
  if (other.valueClass != own.valueClass || other.count != own.count || other.mainindex != own.mainindex) {
    return false;
  }
  if (neighbour.layout.titleballvaluetovalue2 != cell.layout.titleballvaluetovalue2) return false;
  if (neighbour.layout.value2 != rule.orientation || cell.layout.value2 != rule.orientation) return false;
  return own.Entry(own.mainindex).maximum == other.Entry(own.mainindex).maximum;
}

// The rows around the one being linked, as copies that take the texts written back.
struct RowWindow {
  const CDataRow* above = nullptr;
  CDataRow* row = nullptr;
  const CDataRow* below = nullptr;
};

class ChartLinker {
 public:
  ChartLinker(int keyColumn, int columnCount) : key_(keyColumn), columns_(columnCount) {}

  // Changes the row's text when a link was asked for.
  std::optional<std::string> Link(const RowWindow& rows, int column) {
    cell_.ReadText(rows.row->GetValue(column));  // A text cut short links what it holds, as it is drawn.
    if (!HasChart(cell_) || cell_.value2.correlation == 0) return std::nullopt;
    Try(Side::Left, Beside(column, -1) ? &rows.row->GetValue(*Beside(column, -1)) : nullptr);
    Try(Side::Right, Beside(column, +1) ? &rows.row->GetValue(*Beside(column, +1)) : nullptr);
    Try(Side::Above, rows.above ? &rows.above->GetValue(column) : nullptr);
    Try(Side::Below, rows.below ? &rows.below->GetValue(column) : nullptr);
    return cell_.Text();
  }

 private:
  // The column next to this one, passing over the key column.
  std::optional<int> Beside(int column, int step) const {
    int next = column + step;
    if (next == key_) next += step;
    return next >= 1 && next <= columns_ ? std::optional(next) : std::nullopt;
  }

  // `text` is the neighbour's, or null where there is none.
  void Try(Side side, const std::string* text) {
    const LinkRule rule = RuleOf(side);
    CReportItemValue2& chart = cell_.value2;
    if (!IsOneOf(chart.correlation, rule.asking)) return;
    if (text) neighbour_.ReadText(*text);
    if (text && Links(cell_, neighbour_, rule)) {
      chart.CopyNeighbourValues(neighbour_.value2, rule.before);
    } else {
      chart.correlation = rule.dropped[chart.correlation];
    }
  }

  const int key_;
  const int columns_;
  CReportItem cell_;
  CReportItem neighbour_;
};

}  // namespace

bool LinkChartCells(CDataTable& table, std::string_view keyColumn) {
  const ScopedLock guard(table.Lock());
  const int key = table.FindColumn(keyColumn);
  if (key == 0) return false;
  const int rowCount = table.GetRowCount();
  const int columnCount = table.GetColumnCount();
  ChartLinker linker(key, columnCount);

  std::optional<CDataRow> above;
  std::optional<CDataRow> row = rowCount >= 1 ? table.GetRowAt(1) : std::nullopt;
  for (int number = 1; number <= rowCount; ++number) {
    std::optional<CDataRow> below = number < rowCount ? table.GetRowAt(number + 1) : std::nullopt;
    if (!row || (number < rowCount && !below)) return false;
    const RowWindow window{above ? &*above : nullptr, &*row, below ? &*below : nullptr};
    for (int column = 1; column <= columnCount; ++column) {
      if (column == key) continue;
      if (std::optional<std::string> text = linker.Link(window, column)) {
        row->SetValue(column, *text);
        table.SetCell(number, column, *text);
      }
    }
    above = std::exchange(row, std::exchange(below, std::nullopt));
  }
  return true;
}

}  // namespace zorvane
