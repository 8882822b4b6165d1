#include "dialogs/editor/plan_commands.h"

#include "datawindow/grid/grid.h"
#include "datawindow/grid/grid_editor.h"
#include "dialogs/editor/rule_editor_dlg.h"
#include "dialogs/scheme/scheme_editor_dlg.h"
#include "foundation/esxml.h"

namespace zorvane {
namespace {

// The journal folds the changed cells into one update.
void UpdateRow(CIDataWindowCntCore& grid, std::string_view key, const EsXmlNode& record) {
  const std::optional<CDataRow> stored = grid.dataSet.table.FindRow(key);
  if (!stored) return;
  const int rowNumber = grid.dataSet.table.FindRowNumber(key);
  bool changed = false;
  for (const CGridColumn& column : grid.columns) {
    const std::optional<std::string_view> text = record.GetAttribute(column.name);
    if (text && *text != stored->GetValue(column.ordinal))
      changed |= grid.records.SetCell(rowNumber, column.ordinal, *text);
  }
  if (!changed) return;  // A row that the editor left as it was stays unmarked.
  if (grid.rowEditState == RowEditState::Browsing) grid.rowEditState = RowEditState::Edited;
  if (grid.rowEditState == RowEditState::New) grid.rowEditState = RowEditState::NewEdited;
  grid.Editor().Close();
  grid.Refresh();
  grid.NotifyCurrentRecord();
}

template <class Editor>
void AddInEditor(const EditorContext& context, CIDataWindowCntCore& grid, std::optional<CDataRow> row) {
  if (!grid.dataSet.schema.canInsert || grid.ColumnCount() == 0 || !row) return;
  Editor editor(context, std::move(*row), plan_column::kName);
  if (editor.DoModal(&grid) == ui::kIdOk)
    grid.AddRecordFromXml(editor.Result(), RecordPosition::AtCurrentRow);
}

template <class Editor>
void EditInEditor(const EditorContext& context, CIDataWindowCntCore& grid) {
  if (!grid.dataSet.schema.canUpdate || !grid.Editor().Leave()) return;
  const std::optional<CDataRow> row = grid.dataSet.table.GetRowAt(grid.currentRow);
  if (!row || row->key.empty()) return;
  const CGridColumn* column = grid.GetColumn(grid.currentColumn);
  Editor editor(context, *row, column ? std::string_view(column->name) : plan_column::kName);
  CEsXmlDocument document;
  if (editor.DoModal(&grid) != ui::kIdOk || !document.ParseUnique(editor.Result())) return;
  if (const EsXmlNode* record = document.FindNode("record")) UpdateRow(grid, row->key, *record);
}

}  // namespace

void OnNewRule(const EditorContext& context, CIDataWindowCntCore& grid) {
  AddInEditor<CRuleEditorDlg>(context, grid,
                              NewRuleTemplate(*context.lottery.schemas.FindTable(table_key::kRule)));
}

void OnEditRule(const EditorContext& context, CIDataWindowCntCore& grid) {
  EditInEditor<CRuleEditorDlg>(context, grid);
}

void OnNewScheme(const EditorContext& context, CIDataWindowCntCore& grid) {
  AddInEditor<CSchemeEditorDlg>(context, grid,
                                NewSchemeTemplate(*context.lottery.schemas.FindTable(table_key::kScheme)));
}

void OnEditScheme(const EditorContext& context, CIDataWindowCntCore& grid) {
  EditInEditor<CSchemeEditorDlg>(context, grid);
}

}  // namespace zorvane
