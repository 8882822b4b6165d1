#include "controls/cell_editor/cell_edit.h"

namespace zorvane {

bool CCellEdit::Create(ui::Window* parent, bool readOnly, bool rightAligned) {
  if (Exists()) return true;
  if (!Edit::Create(parent, {.visible = false, .tabStop = true})) return false;
  SetId(kControlId);
  SetReadOnly(readOnly);
  SetRightAlign(rightAligned);
  return true;
}

void CCellEdit::SetRightAlign(bool rightAligned) {
  SetAlign(rightAligned ? ui::Align::Right : ui::Align::Left);
}

bool CCellEdit::ValidateText(bool fix) {
  const std::string text = Text();
  if (!fix) return limits.Accepts(text);
  const auto repaired = limits.Repair(text);
  if (repaired && *repaired != text) {
    SetText(*repaired);
    SelectAll();
  }
  return repaired.has_value();
}

bool CCellEdit::OnKeyDown(const ui::KeyEvent& event) {
  using enum ui::Key;
  constexpr ui::Key kForTheParent[] = {Tab, Enter, Escape, PageUp, PageDown, Up, Down};
  if (std::ranges::find(kForTheParent, event.key) == std::end(kForTheParent)) return false;
  SendToParent(kCellEditKeyMessage, static_cast<ui::WParam>(event.key), event.shift);
  return true;
}

void CCellEdit::OnKillFocus() {
  Edit::OnKillFocus();
  SendToParent(kCellEditFocusLostMessage);
}

}  // namespace zorvane
