#include "datawindow/grid/grid_editor.h"

#include <fmt/printf.h>

#include "datawindow/grid/grid.h"
#include "datawindow/grid/grid_cursor.h"
#include "datawindow/grid/grid_scroller.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/gbk.h"
#include "ui/message_box.h"

namespace zorvane {
namespace {

constexpr int kTextIndent = 2;
constexpr std::string_view kCatalogId = "0";
// Of a typed text, as much is quoted back.
constexpr std::size_t kQuotedBytes = 40;

std::string Quoted(const std::string& text) {
  const std::string_view head = CutGbk(text, kQuotedBytes);
  return head.size() < text.size() ? std::string(head) + "..." : text;
}

std::string_view MomentForm(std::int64_t form) {
  if (form == CellLimits::kTimeOnly) return "20:30:00";
  return form == CellLimits::kDateOnly ? "2024-01-31" : "2024-01-31 20:30:00";
}

std::string RefusalText(const CGridColumn& column, const CellLimits& limits, const std::string& text) {
  const std::string& name = column.title.empty() ? column.name : column.title;
  switch (limits.kind) {
    case CellKind::Integer:
      return fmt::sprintf(CTextTable::GetText(texts::kCellNumberRefused), name,
                          std::to_string(limits.minimum), std::to_string(limits.maximum), Quoted(text));
    case CellKind::DateTime:
      return fmt::sprintf(CTextTable::GetText(texts::kCellMomentRefused), name, MomentForm(limits.minimum),
                          Quoted(text));
    default:
      return fmt::sprintf(CTextTable::GetText(texts::kCellTextRefused), name, limits.minimum, limits.maximum,
                          text.size());
  }
}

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

bool GridEditor::WouldChange(const CGridColumn& column, std::string_view text) const {
  return grid_.IsWritable(column) && !column.lookup && text != openedText_ &&
         !cellEditor.limits.RepairKeepsValue(text);
}

// The text stays for correction, all of it selected, so that typing replaces it.
void GridEditor::TellRefused(const CGridColumn& column, const std::string& text) {
  ui::ShowMessage(&grid_, RefusalText(column, cellEditor.limits, text));
  if (!IsOpen()) return;
  if (cellEditor.IsVisible()) cellEditor.SetFocus();
  cellEditor.SelectAll();
}

bool GridEditor::EndCellEdit(bool quietly) {
  const CGridColumn* column = grid_.GetColumn(grid_.currentColumn);
  if (!IsOpen() || !column || !cellEditor.Exists()) return false;
  if (!grid_.IsWritable(*column) || column->lookup) return true;
  // Merely looking at a value must not change it, even when it is empty, too long or of several lines.
  if (cellEditor.Text() == openedText_) return true;
  if (const std::string typed = cellEditor.Text(); WouldChange(*column, typed)) {
    if (!quietly) TellRefused(*column, typed);
    return false;
  }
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

bool GridEditor::Leave() {
  EndCellEdit();
  const CGridColumn* column = grid_.GetColumn(grid_.currentColumn);
  return !IsOpen() || !column || !WouldChange(*column, cellEditor.Text());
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
      if (!Leave()) return;
      Close();
      return grid_.Refresh();
    case ui::Key::Escape:
      cellEditor.SetText(cellEditor.startText);
      Close();
      grid_.Refresh();
      return grid_.SetFocus();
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
  if (!Leave()) return;
  grid_.cellEditState = CellEditState::Chooser;
  grid_.Refresh();
}

}  // namespace zorvane
