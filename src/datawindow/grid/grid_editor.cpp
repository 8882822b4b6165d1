#include "datawindow/grid/grid_editor.h"

#include "datawindow/grid/grid.h"
#include "datawindow/grid/grid_cursor.h"
#include "datawindow/grid/grid_scroller.h"

namespace zorvane {
namespace {

constexpr int kTextIndent = 2;
constexpr std::string_view kCatalogId = "0";

}  // namespace

bool GridEditor::IsOpen() const { return grid_.cellEditState == CellEditState::Text; }

std::string GridEditor::CellValue() const {
  return grid_.dataSet.table.GetCell(grid_.currentRow, grid_.currentColumn).value_or("");
}

bool GridEditor::Open(OpenMode mode) {
  const CGridColumn* column = grid_.GetColumn(grid_.currentColumn);
  if (mode == OpenMode::Closed || !column || grid_.currentRow < 1 || !cellEditor.Exists()) return false;
  if (grid_.editableOnly && !grid_.IsWritable(*column)) return false;
  const std::string value = CellValue();
  const std::optional<std::string> shown = column->LookUp(value);
  cellEditor.limits = ColumnLimits(*column);
  cellEditor.SetReadOnly(shown || !grid_.IsWritable(*column));
  cellEditor.startText = shown.value_or(value);
  cellEditor.SetText(cellEditor.startText);
  openedText_ = cellEditor.Text();
  grid_.cellEditState = CellEditState::Text;
  grid_.Refresh();
  if (cellEditor.IsVisible()) cellEditor.SetFocus();
  cellEditor.Select(mode == OpenMode::AllSelected ? 0 : ui::Edit::kEnd, ui::Edit::kEnd);
  return true;
}

void GridEditor::Type(std::string_view text) {
  const CGridColumn* column = grid_.GetColumn(grid_.currentColumn);
  if (!column || grid_.currentRow < 1) return;
  if (!IsOpen()) {
    const bool writable = grid_.IsWritable(*column) && !column->LookUp(CellValue());
    if (grid_.cellEditState != CellEditState::None || !writable || !Open(OpenMode::AllSelected)) return;
  }
  grid_.firstRow = grid_.Scroller().Layout().FirstRowShowing(grid_.currentRow);
  grid_.Refresh();
  if (cellEditor.IsVisible()) cellEditor.SetFocus();
  if (!cellEditor.IsReadOnly()) cellEditor.ReplaceSelection(text);
}

bool GridEditor::EndCellEdit() {
  const CGridColumn* column = grid_.GetColumn(grid_.currentColumn);
  if (!IsOpen() || !column || !cellEditor.Exists()) return false;
  if (!grid_.IsWritable(*column) || column->lookup) return true;
  // Merely looking at a value must not change it, even when it is empty, too long or of several lines.
  if (cellEditor.Text() == openedText_) return true;
  cellEditor.ValidateText(true);
  const std::string text = cellEditor.Text();
  if (text == cellEditor.startText) return true;
  if (!Write(text)) {
    cellEditor.SetText(cellEditor.startText);
    return false;
  }
  openedText_ = cellEditor.startText = text;
  return true;
}

bool GridEditor::Write(std::string_view text) {
  if (!grid_.records.SetCell(grid_.currentRow, grid_.currentColumn, text)) return false;
  grid_.markedKeys.clear();
  if (grid_.rowEditState == RowEditState::Browsing) grid_.rowEditState = RowEditState::Edited;
  if (grid_.rowEditState == RowEditState::New) grid_.rowEditState = RowEditState::NewEdited;
  grid_.Invalidate();
  grid_.NotifyCurrentRecord();
  return true;
}

void GridEditor::Close() {
  grid_.cellEditState = CellEditState::None;
  grid_.listButtonDown = false;
  valueChooser.Destroy();
}

OpenMode GridEditor::ReopenMode() const {
  if (grid_.cellEditState == CellEditState::None) return OpenMode::Closed;
  return IsOpen() ? OpenMode::AllSelected : OpenMode::CaretAtEnd;
}

void GridEditor::Place() {
  const std::optional<ui::Rect> cell =
      grid_.Scroller().Layout().CellRect(grid_.currentRow, grid_.currentColumn);
  if (cell) grid_.EnableTextInput(*cell);
  if (!cell || !IsOpen()) return cellEditor.Hide();
  ui::Rect area = GridLayout::InnerRect(*cell, grid_.HasListButton());
  area.left += kTextIndent;
  cellEditor.SetBounds(area);
  cellEditor.Show();
}

bool GridEditor::OpenValueChooser() {
  valueChooser.Destroy();
  const CGridColumn* column = grid_.GetColumn(grid_.currentColumn);
  if (grid_.cellEditState != CellEditState::Chooser || !column || !grid_.IsWritable(*column) ||
      !column->lookup) {
    return false;
  }
  const std::vector<CDataRow> choices = column->lookup->table.CopyRows();
  const std::optional<ui::Rect> cell =
      grid_.Scroller().Layout().CellRect(grid_.currentRow, grid_.currentColumn);
  if (choices.empty() || !cell || cell->Intersection(grid_.ClientRect()) != *cell) return false;

  valueChooser.model.RemoveAll();
  valueChooser.model.AddCatalog(kCatalogId, "Data");
  for (const CDataRow& choice : choices)
    valueChooser.model.AddItem(kCatalogId, choice.GetValue(1), choice.GetValue(2));
  valueChooser.visibleRows = static_cast<int>(choices.size());
  return valueChooser.ShowPopup(
      grid_, cell, GridLayout::ListButtonRect(*cell).Center(), CellValue(),
      [this](const std::string& value, ChooserOutcome outcome) { OnValueChosen(value, outcome); });
}

void GridEditor::OnValueChosen(const std::string& value, ChooserOutcome outcome) {
  if (outcome == ChooserOutcome::Chosen && grid_.cellEditState == CellEditState::Chooser &&
      value != CellValue()) {
    Write(value);
  }
  grid_.SetFocus();
}

void GridEditor::OnEditorKey(ui::Key key, bool shift) {
  switch (key) {
    case ui::Key::Tab:
      return OnTab(shift);
    case ui::Key::Enter:
      EndCellEdit();
      Close();
      return grid_.Refresh();
    case ui::Key::Escape:
      cellEditor.SetText(cellEditor.startText);
      return cellEditor.SelectAll();
    case ui::Key::PageUp:
      return grid_.Scroller().OnVScroll(ui::ScrollAction::PageBack);
    case ui::Key::PageDown:
      return grid_.Scroller().OnVScroll(ui::ScrollAction::PageForward);
    case ui::Key::Up:
      return grid_.Cursor().StepRow(-1, shift);
    case ui::Key::Down:
      return grid_.Cursor().StepRow(1, shift);
    default:
      return;
  }
}

// On the way forward the list button is a stop of its own.
void GridEditor::OnTab(bool shift) {
  if (shift || !grid_.HasListButton()) return grid_.Cursor().StepColumn(shift ? -1 : 1);
  EndCellEdit();
  grid_.cellEditState = CellEditState::Chooser;
  grid_.Refresh();
}

}  // namespace zorvane
