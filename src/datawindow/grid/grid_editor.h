#pragma once

#include <string_view>

#include "controls/cell_editor/cell_edit.h"
#include "controls/chooser/value_chooser.h"

namespace zorvane {

class CIDataWindowCntCore;
struct CGridColumn;

// How the text editor opens on a cell.
enum class OpenMode { Closed = 0, AllSelected = 1, CaretAtEnd = 2 };

// Edits a grid's current cell in place: as text, or by a choice from its column's lookup.
class GridEditor {
 public:
  // A part of `grid`, which owns it.
  explicit GridEditor(CIDataWindowCntCore& grid) : grid_(grid) {}

  // Read-only on a cell that cannot be written. False, with nothing changed, when it does not open.
  bool Open(OpenMode mode);
  // What is typed on a closed cell replaces its value.
  void Type(std::string_view text);
  // Corrects the text and writes it into the table; the editor stays open. A text that the correction would
  // turn into another value is not written but held in the editor, and the user is told, unless `quietly`.
  // False when it is not open, when it holds the text, and when the table refuses.
  bool EndCellEdit(bool quietly = false);
  // Ends the edit for a move away from the cell, or for a command that takes all changes: false, with the
  // user told, while the editor holds a text that it would not write.
  bool Leave();
  // Leaves the edit state without writing. The next Refresh hides the editor.
  void Close();
  // The way in which the editor comes back after the rows have changed under it.
  OpenMode ReopenMode() const;
  // Lays the editor over the current cell, or hides it.
  void Place();

  // Only under a cell that is wholly in view.
  bool OpenValueChooser();

  // A key that the text editor has passed on.
  void OnEditorKey(ui::Key key, bool shift);

  CCellEdit cellEditor;
  CSelectPropertyProviderData valueChooser;

 private:
  bool IsOpen() const;
  // Whether the text would be written as another value than it says.
  bool WouldChange(const CGridColumn& column, std::string_view text) const;
  void TellRefused(const CGridColumn& column, const std::string& text);
  std::string CellValue() const;
  bool Write(std::string_view text);
  void OnTab(bool shift);
  void OnValueChosen(const std::string& value, ChooserOutcome outcome);

  CIDataWindowCntCore& grid_;
  std::string openedText_;  // What the editor made of the cell's text.
};

}  // namespace zorvane
