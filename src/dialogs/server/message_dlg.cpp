#include "dialogs/server/message_dlg.h"

#include "model/texts/text_ids.h"

namespace zorvane {

using ui::Kind;

CMessageDlg::CMessageDlg(ServerMessages& messages)
    : Dialog({.width = 257,
              .height = 137,
              .title = texts::kServerMessageTitle,
              .controls = {{kMessageEdit, Kind::Edit, {7, 7, 243, 105}, {}, ui::kMultiLine | ui::kWantsEnter},
                           {kNoRepeatBox, Kind::CheckBox, {7, 116, 191, 14}, texts::kServerMessageNoRepeat},
                           {ui::kIdOk,
                            Kind::Button,
                            {200, 116, 50, 14},
                            texts::kServerMessageClose,
                            ui::kDefaultButton}}}),
      messages_(messages) {}

void CMessageDlg::OnInitDialog() {
  auto& noRepeat = Item<ui::CheckBox>(kNoRepeatBox);
  noRepeat.onClick = [this, &noRepeat] { messages_.SetNoRepeat(noRepeat.IsChecked()); };
  Item<ui::Edit>(kMessageEdit).onChange = [this] { messages_.ForgetShownMessage(); };
  MoveToScreenCorner();
}

void CMessageDlg::ShowPendingMessage() {
  const auto message = messages_.TakeMessage();
  if (!message || !Exists()) return;
  if (message->changed) {
    SetItemText(kMessageEdit, message->text);
    Item<ui::CheckBox>(kNoRepeatBox).SetChecked(message->noRepeat);
  }
  Show();
}

}  // namespace zorvane
