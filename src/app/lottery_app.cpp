#include "app/lottery_app.h"

#include "app/main_dialog.h"
#include "ui/application.h"

namespace zorvane {

void CLotteryApp::InitInstance() {
  if (!guard_.Acquire(root_)) return;

  const ui::Application application;
  CMainDialog mainDialog(root_);
  const auto listener = guard_.ListenForOtherStarts(
      [&mainDialog] { ui::PostToUiThread([&mainDialog] { mainDialog.BringToFront(); }); });
  mainDialog.DoModal();
}

}  // namespace zorvane
