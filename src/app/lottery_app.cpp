#include "app/lottery_app.h"

#include "app/main_dialog.h"
#include "platform/http.h"
#include "ui/application.h"

namespace zorvane {

CLotteryApp::CLotteryApp(std::filesystem::path installRoot, std::string_view updaterPackage)
    : root_(std::move(installRoot)), updateClient_(ProgramPath(), updaterPackage, ServerAddress()) {}

void CLotteryApp::InitInstance() {
  if (!guard_.Acquire(root_) || updateClient_.Start()) return;

  const ui::Application application;
  CMainDialog mainDialog(root_);
  const auto listener = guard_.ListenForOtherStarts(
      [&mainDialog] { ui::PostToUiThread([&mainDialog] { mainDialog.BringToFront(); }); });
  mainDialog.DoModal();
}

}  // namespace zorvane
