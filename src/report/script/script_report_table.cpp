#include "report/script/script_report_table.h"

#include <algorithm>

#include "controls/balls/ball_painter.h"
#include "datawindow/grid/grid.h"
#include "model/lottery/ball_model.h"
#include "model/schema/field_builder.h"
#include "platform/number_text.h"
#include "report/history/report_table.h"
#include "report/items/report_item.h"

namespace zorvane {
namespace {

constexpr int kKeyDigits = 20;
constexpr int kKeyWidth = 80;
constexpr int kCellLength = 255;
constexpr int kLowestRow = 26;
constexpr int kHighestRow = 1560;
constexpr int kBallRoom = 4;

CFieldSchema KeyField() {
  return FieldBuilder::Integer(kReportKeyField, kKeyDigits).Key().AutoFill("#").Width(kKeyWidth);
}

CFieldSchema TextField(std::string_view name, std::string_view title, int width) {
  CFieldSchema field = FieldBuilder::Text(name, kCellLength).Default("").Shown(title).Width(width);
  field.nullAllowed = true;
  return field;
}

// The same table with `edit` applied to the field at `index`, or none when there is no such field.
template <class Edit>
bool EditField(std::optional<CTableSchema>& table, int index, Edit edit) {
  if (!table || !table->GetField(index)) return false;
  CTableSchema edited(table->GetKey(), table->GetTableName(), table->GetTableFlag());
  for (int position = 1; position <= table->GetFieldCount(); ++position) {
    CFieldSchema field = *table->GetField(position);
    if (position == index && !edit(field)) continue;
    edited.AddField(std::move(field));
  }
  table = std::move(edited);
  return true;
}

// The table keys its rows by a form of its own.
std::string RowKey(const CDataTable& rows, std::string_view key) {
  CDataRow probe(std::vector<std::string>(rows.GetColumnCount()));
  probe.SetValue(rows.FindColumn(kReportKeyField), key);
  return rows.MakeRowKey(probe);
}

}  // namespace

bool ScriptReportTable::ClearField() {
  if (!IsReady()) return false;
  table_.reset();
  return true;
}

int ScriptReportTable::GetFieldCount() { return IsReady() && table_ ? table_->GetFieldCount() : 0; }

bool ScriptReportTable::AddField(const char* name, const char* title, int width) {
  if (!IsReady()) return false;
  if (!table_) table_.emplace(kReportTableName, kReportTableName, /*tableFlag=*/true);
  if (table_->GetFieldCount() < 2) {
    table_.emplace(kReportTableName, kReportTableName, /*tableFlag=*/true);
    table_->AddField(KeyField());
  }
  if (table_->AddField(TextField(TextOf(name), TextOf(title), width))) return true;
  table_.emplace(kReportTableName, kReportTableName, /*tableFlag=*/true);
  return false;
}

bool ScriptReportTable::DelField(const char* name) {
  const int index = FindFieldIndexWithName(name);
  if (index <= 1) return false;
  return EditField(table_, index, [](CFieldSchema&) { return false; });
}

int ScriptReportTable::FindFieldIndexWithName(const char* name) {
  return IsReady() && table_ ? table_->PositionOfField(TextOf(name)) : 0;
}

bool ScriptReportTable::CheckFieldName(int index, char** out) {
  const CFieldSchema* field = IsReady() && table_ ? table_->GetField(index) : nullptr;
  return GiveText(field ? std::string_view(field->name) : "", out);
}

bool ScriptReportTable::CheckFieldTitle(int index, char** out) {
  const CFieldSchema* field = IsReady() && table_ ? table_->GetField(index) : nullptr;
  return GiveText(field ? std::string_view(field->title) : "", out);
}

bool ScriptReportTable::SetFieldTitle(int index, const char* title) {
  return IsReady() && EditField(table_, index, [title](CFieldSchema& field) {
           field.title = TextOf(title);
           field.visible = true;
           return true;
         });
}

int ScriptReportTable::GetFieldWidth(int index) {
  const CFieldSchema* field = IsReady() && table_ ? table_->GetField(index) : nullptr;
  return field ? field->width : 0;
}

bool ScriptReportTable::SetFieldWidth(int index, int width) {
  return IsReady() && EditField(table_, index, [width](CFieldSchema& field) {
           field.width = width;
           return true;
         });
}

int ScriptReportTable::GetRowHeight() {
  const CIDataWindowCntCore* grid = surface_.ReadyGrid();
  return grid ? grid->rowHeight : 0;
}

bool ScriptReportTable::SetRowHeight(int height) {
  CIDataWindowCntCore* grid = surface_.ReadyGrid();
  if (!grid) return false;
  grid->rowHeight = std::clamp(height, kLowestRow, kHighestRow);
  grid->textTop = (grid->rowHeight - kLowestRow) / 2 + 5;
  return true;
}

bool ScriptReportTable::ClearData() {
  CIDataWindowCntCore* grid = surface_.ReadyGrid();
  if (grid) grid->ClearRows();
  return grid != nullptr;
}

int ScriptReportTable::GetRowCount() {
  const CIDataWindowCntCore* grid = surface_.ReadyGrid();
  return grid ? grid->dataSet.table.GetRowCount() : 0;
}

std::optional<std::string> ScriptReportTable::NextKey(const CIDataWindowCntCore& grid) const {
  const CDataTable& rows = grid.dataSet.table;
  const int count = rows.GetRowCount();
  if (count == 0) return "1";
  const std::optional<std::string> last = rows.GetCellByName(count, kReportKeyField);
  const std::optional<std::int64_t> number = last ? ScanInt64(*last) : std::nullopt;
  if (!number || *number == std::numeric_limits<std::int64_t>::max()) return std::nullopt;
  return std::to_string(*number + 1);
}

bool ScriptReportTable::AddDataRow(char** key) {
  CIDataWindowCntCore* grid = surface_.ReadyGrid();
  if (!grid || !HasDataFields()) return false;
  CDataTable& rows = grid->dataSet.table;
  const int keyColumn = rows.FindColumn(kReportKeyField);
  if (keyColumn == 0) {
    GiveText("", key);
    return false;
  }
  const std::optional<std::string> next = NextKey(*grid);
  CDataRow row(std::vector<std::string>(rows.GetColumnCount()));
  for (int column = 1; column <= rows.GetColumnCount(); ++column) {
    const CFieldSchema* field = table_->FindField(rows.Columns()[column - 1].name);
    if (field && field->defaultValue) row.SetValue(column, *field->defaultValue);
  }
  const bool added = next && row.SetValue(keyColumn, *next) && rows.InsertRow(rows.GetRowCount(), row);
  return GiveText(added ? std::string_view(*next) : "", key);
}

bool ScriptReportTable::DelDataRow(const char* key) {
  CIDataWindowCntCore* grid = surface_.ReadyGrid();
  if (!grid || !HasDataFields() || TextOf(key).empty()) return false;
  CDataTable& rows = grid->dataSet.table;
  return rows.DeleteRowByKey(RowKey(rows, TextOf(key)));
}

std::string ScriptReportTable::CellText(std::string_view key, std::string_view field) {
  CIDataWindowCntCore* grid = surface_.ReadyGrid();
  if (!grid || !HasDataFields() || key.empty() || field.empty()) return {};
  const CDataTable& rows = grid->dataSet.table;
  return rows.GetCellByKey(RowKey(rows, key), field).value_or("");
}

bool ScriptReportTable::GetRowData(const char* key, const char* field, char** out) {
  if (!IsReady()) return false;
  return GiveText(CellText(TextOf(key), TextOf(field)), out);
}

bool ScriptReportTable::ModRowData(const char* key, const char* field, const char* value) {
  CIDataWindowCntCore* grid = surface_.ReadyGrid();
  const std::string_view name = TextOf(field);
  if (!grid || !HasDataFields() || TextOf(key).empty() || !value || name.empty() || name == kReportKeyField)
    return false;
  // Like a key that no row has, a name that no column has changes nothing.
  CDataTable& rows = grid->dataSet.table;
  if (table_->FindField(name)) rows.SetCellByKey(RowKey(rows, TextOf(key)), name, value);
  return true;
}

IReportItem* ScriptReportTable::GetRowDataEx(const char* key, const char* field) {
  RefPtr<CReportItem> item = MakeRef<CReportItem>();
  item->ReadText(CellText(TextOf(key), TextOf(field)));
  return item.Detach();
}

bool ScriptReportTable::ModRowDataEx(const char* key, const char* field, IReportItem* item) {
  ReceivedText text;
  return item && item->ToText(text.Out()) && ModRowData(key, field, std::string(text.View()).c_str());
}

bool ScriptReportTable::CheckBallItemSize(const char* code, int number, int* width, int* height,
                                          int* widestWidth, int* tallestHeight) {
  int* const outs[] = {width, height, widestWidth, tallestHeight};
  const auto give = [&outs](std::array<int, 4> sizes) {
    for (std::size_t which = 0; which < sizes.size(); ++which) {
      if (outs[which]) *outs[which] = sizes[which];
    }
  };
  const CBallGroup* group = surface_.Balls().FindGroupByCode(TextOf(code));
  if (!group) {
    give({0, 0, 0, 0});
    return false;
  }
  const auto room = [](int size) { return std::max(size + kBallRoom, kLowestRow); };
  if (!surface_.ReadyGrid() || number < 0) {
    give({kLowestRow, kLowestRow, kLowestRow, kLowestRow});
    return true;
  }
  const ui::Size ball = MeasureBall(*group, number);
  give({room(ball.width), room(ball.height), room(WidestBallWidth(*group)), room(kBallHeight)});
  return true;
}

}  // namespace zorvane
