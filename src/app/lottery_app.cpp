#include "app/lottery_app.h"

#include <optional>

#include "app/install_root.h"
#include "app/main_dialog.h"
#include "app/running_copy.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/http.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace zorvane {

CLotteryApp::CLotteryApp(std::filesystem::path installRoot, std::string_view updaterPackage)
    : root_(std::move(installRoot)), updateClient_(ProgramPath(), updaterPackage, ServerAddress()) {}

// Without its root the program could keep nothing that the user does, so it ends once it has said why.
void CLotteryApp::InitInstance() {
  // The display is reached only when there is something to show, so a start that ends at once stays quick.
  std::optional<ui::Application> application;
  if (const std::optional<std::string> problem = MakeInstallRoot(root_)) {
    application.emplace();
    return ui::ShowMessage(nullptr, *problem);
  }
  // The question goes by itself once that copy has gone or come forward.
  const auto keepWaiting = [&application](const std::function<bool()>& settled) {
    if (!application) application.emplace();
    return ui::AskYesNoUntil(nullptr, CTextTable::GetText(texts::kRootHeldNoAnswer), settled).value_or(true);
  };
  if (!guard_.Acquire(root_, keepWaiting) || updateClient_.Start()) return;

  if (!application) application.emplace();
  CMainDialog mainDialog(root_);
  // The updater is told to end before the root is given up, lest it end under the next copy.
  const RunningCopy copy(guard_, mainDialog, [this] { updateClient_.Stop(); });
  mainDialog.DoModal();
}

}  // namespace zorvane
