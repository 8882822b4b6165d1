#include "controls/inspector/property_editors.h"

#include "controls/inspector/property_manager.h"

namespace zorvane {

bool CPropertyValueEdit::OnKeyDown(const ui::KeyEvent& event) {
  if (event.key != ui::Key::Tab || !host) return false;
  event.shift ? host->TabBackward() : host->TabForward();
  return true;
}

void CPropertyValueEdit::OnSetFocus() {
  ui::Edit::OnSetFocus();
  if (host && host->host) host->host->AttachMainView();
}

bool CPropertyObjectCombo::OnKeyDown(const ui::KeyEvent& event) {
  if (event.key != ui::Key::Tab || !host) return false;
  host->CycleFocus();
  return true;
}

void CPropertyObjectCombo::OnSetFocus() {
  ui::DropList::OnSetFocus();
  if (host) host->AttachMainView();
}

}  // namespace zorvane
