#pragma once

#include <string>

#include "exchange/server/server_messages.h"
#include "ui/dialog.h"

namespace zorvane {

// The modeless window in the corner of the screen that shows the server's messages. Closing only hides it.
class CMessageDlg : public ui::Dialog {
 public:
  static constexpr int kNoRepeatBox = 1133;
  static constexpr int kMessageEdit = 1134;

  // `messages` must outlive the window.
  explicit CMessageDlg(ServerMessages& messages);

  // Comes up when a message is due.
  void ShowPendingMessage();

 protected:
  void OnInitDialog() override;

 private:
  ServerMessages& messages_;
};

}  // namespace zorvane
