#include "dialogs/editor/editor_page.h"

#include "dialogs/choosers/lottery_encoding_dlg.h"

namespace zorvane {

EditorPage::EditorPage(std::vector<ui::ControlEntry> controls)
    : Dialog({.width = kEditorPageWidth, .height = kEditorPageHeight, .controls = std::move(controls)}) {}

bool EditorPage::OnPreviewKey(const ui::KeyEvent& event) {
  if (event.key != ui::Key::Enter) return event.key == ui::Key::Escape;
  const auto* edit = dynamic_cast<const ui::Edit*>(Focused());
  if (edit && edit->IsMultiLine() && !edit->IsReadOnly()) return false;
  OnEnter();
  return true;
}

CodePage::CodePage(const EditorContext& context, std::vector<ui::ControlEntry> controls)
    : EditorPage(std::move(controls)), context_(context) {}

void CodePage::Save() { ApplyTypedCode(); }

void CodePage::ShowCode(std::string_view code) {
  SetItemText(kCodeEdit, code);
  appliedCode_ = ItemText(kCodeEdit);
}

void CodePage::OnInitDialog() {
  Item(kCodeEdit).onKillFocus = [this] { ApplyTypedCode(); };
  OnClick(kViewEncodingButton, [this] { CLotteryEncodingDlg(context_.lottery.balls).DoModal(this); });
}

void CodePage::OnEnter() {
  if (Item(kCodeEdit).HasFocus()) ApplyTypedCode();
}

void CodePage::ApplyTypedCode() {
  const std::string typed = ItemText(kCodeEdit);
  if (std::exchange(appliedCode_, typed) != typed) ApplyCodeText(typed);
}

}  // namespace zorvane
