/*
 * Links a grid to others through a key: a master announces its current key and asks before
 * deleting, a detail reloads for the key and counts or deletes the rows that hang on it, and a key
 * list loads by key and hands out marked values. The mode decides which methods act; the others
 * return at once. linkValue is the shared state, and it must be set before SelectForKey builds the
 * statement from it.
 */
#include "datawindow/grid/grid_link.h"

#include "database/database.h"
#include "datawindow/grid/grid.h"
#include "exchange/records/sql_template.h"
#include "platform/gbk.h"
#include "platform/number_text.h"
#include "ui/message_box.h"

namespace zorvane {
namespace {

constexpr std::string_view kKeyPlaceholder = "?";
constexpr ui::Size kLinkedWindowSize{400, 300};
constexpr int kLinkedWindowTimer = 7;
constexpr int kLinkedWindowTickMilliseconds = 100;
constexpr int kReferenced = 1;

std::string RefusalText(std::string_view columnTitle, std::string_view key, std::string_view page) {
  std::string text("删除对象前请首先清除它与其它对象的关联:\r\n对象("_gbk);
  text.append(columnTitle).append("='").append(key).append("')在关联\""_gbk);
  return text.append(page).append("\"中非空。"_gbk);
}

}  // namespace

std::string GridLink::SelectForKey() const {
  return FillSqlTemplate(grid_.dataSet.schema.name, kKeyPlaceholder, linkValue);
}

void GridLink::AnnounceCurrentRecord() {
  if (linkMode != LinkMode::Standalone || linkColumn.empty()) return;
  linkValue = grid_.CurrentValue(linkColumn);
  const std::string name = grid_.CurrentValue(nameColumn);
  msg::kCurrentRecord.SendToParent(grid_, {name, objectName, linkValue});
}

std::vector<std::string> GridLink::MarkedLinkValues() const {
  std::vector<std::string> values;
  for (const std::string& key : grid_.markedKeys) {
    std::string value = grid_.dataSet.table.GetCellByKey(key, linkColumn).value_or("");
    // Marked rows without a link value are left out, so the result can be shorter than the marks.
    if (!value.empty()) values.push_back(std::move(value));
  }
  return values;
}

bool GridLink::ConfirmDelete() {
  const CGridColumn* column = grid_.GetColumn(grid_.dataSet.table.FindColumn(linkColumn));
  if (linkMode != LinkMode::Standalone || !column) return true;
  // Without marks the current row is the one to be deleted.
  const std::vector<std::string> keys =
      grid_.markedKeys.empty() ? std::vector{grid_.CurrentValue(linkColumn)} : MarkedLinkValues();
  for (const std::string& key : keys) {
    KeyQuestion question{key};
    if (!key.empty()) msg::kAskReferences.SendToParent(grid_, question);
    // The answer comes back in the question itself. The first key with an answer other than 0 ends
    // the loop, so the user sees one refusal at most.
    if (question.answer == 0) continue;
    ui::ShowMessage(&grid_, RefusalText(column->title, key, question.text), "删除拒绝"_gbk);
    return false;
  }
  return true;
}

int GridLink::IsKeyReferenced(std::string_view key) const {
  if (!IsDetail()) return 0;
  // Every way of not knowing counts as referenced: no statement, no database, a failed query, or a
  // result that is not a single column. Returning 0 there would let a master delete a key still in
  // use.
  if (refCountSql.empty()) return kReferenced;
  if (key.empty()) return 0;
  Database* database = grid_.records.GetDatabase();
  if (!database) return kReferenced;
  const std::optional<SelectResult> result =
      database->Query(Statement(FillSqlTemplate(refCountSql, kKeyPlaceholder, key)));
  if (!result || result->columnNames.size() != 1) return kReferenced;
  return result->rows.empty() ? 0 : ToInt(result->rows.back().GetValue(1));
}

bool GridLink::DeleteKeyDependents(std::string_view key) const {
  if (!IsDetail()) return true;
  // A missing statement is a failure even for an empty key, whereas an empty key with a statement
  // has nothing to delete and succeeds.
  if (deleteSql.empty()) return false;
  if (key.empty()) return true;
  Database* database = grid_.records.GetDatabase();
  return database && database->ExecuteSql(FillSqlTemplate(deleteSql, kKeyPlaceholder, key)) &&
         database->Sync();
}

bool GridLink::LinkReload(std::string_view key) {
  if (!IsDetail()) return false;
  if (key == linkValue) return true;
  // The popup was opened for the old key, so it is hidden before the key changes.
  if (ui::Window* window = linkedWindow ? linkedWindow->GetHwnd() : nullptr) window->Hide();
  linkValue = key;
  grid_.Load(SelectForKey());
  return true;
}

bool GridLink::ShowLinkedWindow() {
  ui::Window* window = linkedWindow ? linkedWindow->GetHwnd() : nullptr;
  if (linkMode != LinkMode::Detail || !window || linkValue.empty()) return false;
  // Sent before the window is shown, so that the request for this key's rows precedes its
  // appearance.
  msg::kReloadForKey.SendTo(*window, {linkValue, true});
  window->SetBounds(grid_.ScreenBounds().Centered(kLinkedWindowSize));
  window->Show();
  window->SetFocus();
  window->SetTimer(kLinkedWindowTimer, kLinkedWindowTickMilliseconds);
  return true;
}

bool GridLink::KeyListReload(std::string_view key, bool force) {
  if (linkMode != LinkMode::KeyList) return false;
  // Force reloads even for the same key, for when the rows behind it may have changed.
  if (!force && key == linkValue) return true;
  linkValue = key;
  // An empty key loads an empty select, not a statement with a blank where the key belongs.
  grid_.Load(linkValue.empty() ? "" : SelectForKey());
  return true;
}

bool GridLink::CollectKeys(bool collect) {
  // Cleared before any check, so no return leaves keys from an earlier call behind.
  keyList.clear();
  if (linkMode != LinkMode::KeyList || linkColumn.empty()) return false;
  if (linkValue.empty() || !collect) return true;
  keyList = MarkedLinkValues();
  // Tells whether the link column exists, not whether any row was marked: an empty list can still
  // be a success.
  return grid_.dataSet.table.FindColumn(linkColumn) > 0;
}

}  // namespace zorvane
