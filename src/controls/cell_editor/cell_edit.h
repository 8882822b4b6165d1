#pragma once

#include <string>

#include "model/table/cell_limits.h"
#include "ui/stock_controls.h"

namespace zorvane {

// To the editor's parent: Tab, Enter, Esc, Page Up, Page Down, Up or Down was pressed. `wParam` is the
// ui::Key, and `lParam` is 1 while Shift is held.
inline constexpr unsigned kCellEditKeyMessage = 0xA330;
// To the editor's parent: it has lost the focus.
inline constexpr unsigned kCellEditFocusLostMessage = 0xA331;

// The edit box that lies over a cell. Its parent moves, fills, shows and hides it, and gets the navigation
// keys and the wheel.
class CCellEdit : public ui::Edit {
 public:
  static constexpr int kControlId = 1202;

  explicit CCellEdit(ui::EditStyle style = {.frameless = true}) : Edit(style) {}

  // Hidden at first. True at once when the window exists.
  bool Create(ui::Window* parent, bool readOnly = false, bool rightAligned = false);
  void SetRightAlign(bool rightAligned);

  // Whether the text keeps the limits. With `fix` it is first brought into its normal form or to the nearest
  // value that does, and selected when that changes it.
  bool ValidateText(bool fix);

  CellLimits limits;
  std::string startText;  // For the parent to keep the cell's text in.

 protected:
  bool OnKeyDown(const ui::KeyEvent& event) override;
  void OnKillFocus() override;
};

}  // namespace zorvane
