#include "app/main_dialog.h"

#include <fmt/printf.h>

#include <algorithm>
#include <utility>

#include "app/commands/app_commands.h"
#include "app/help_pages.h"
#include "app/install_root.h"
#include "app/shell/grid_draw_store.h"
#include "dialogs/install/kind_refusal_text.h"
#include "model/texts/disk_refusal_text.h"
#include "model/texts/text_ids.h"
#include "platform/disk_room.h"
#include "platform/gbk.h"
#include "ui/message_box.h"
#include "ui/wait.h"

namespace zorvane {
namespace {

constexpr int kSecond = 1000;
constexpr int kMinute = 60 * kSecond;
constexpr std::string_view kDefaultLottery = "ssq";

}  // namespace

CMainDialog::CMainDialog(const std::filesystem::path& installRoot)
    : CMainDialog(installRoot, ServerLink::ForInstallation(installRoot)) {}

CMainDialog::CMainDialog(const std::filesystem::path& installRoot, const ServerLink& server)
    : Dialog({.width = 660,
              .height = 417,
              .title = texts::kProductName,
              .frame = {.resizable = true, .minimizable = true}}),
      session_(installRoot),
      background_(installRoot),
      download_(server),
      messages_(server) {}

CMainDialog::~CMainDialog() { Destroy(); }

void CMainDialog::OnInitDialog() {
  SetTimer(kDownloadTimer, kSecond);
  SetTimer(kHelloTimer, kMinute);
  InstallHelpPages(session_.Root());
  CCoreEnvironment& environment = session_.Environment();
  const auto tellFault = [&](const ConfigFault& fault) {
    ui::ShowMessage(this, CTextTable::GetText(texts::kCheckConfiguration) + "\n" +
                              DescribeConfigFault(fault, environment.GetConfigPath()));
  };
  if (!environment.LoadConfig() || !environment.ReadSettings()) {
    SetupMenu();
    return tellFault(environment.GetConfigFault());
  }
  SetText(CTextTable::GetText(texts::kProductName) + ' ');

  const ConfigFault unlisted = session_.ListInstalledKinds(kinds_);
  const bool listed = unlisted.kind == ConfigFault::Kind::None;
  SetupMenu();
  // A configuration that holds only kinds that are left out still takes the install of a sound one.
  if (!listed) environment.RefuseConfig();
  // The kinds listed before an entry that is none can still be chosen from the menu.
  if (!listed && kinds_.empty()) {
    tellFault(unlisted);
  } else if (kinds_.empty()) {
    TellKindsLeftOut();
  } else if (!session_.LeftOutKinds().empty()) {
    ShowText(texts::kCheckConfiguration);
  }
  if (!listed) return environment.SetActiveLotteryCode({});
  std::string active = environment.GetSettings().activeLotteryCode;
  if (session_.IsLeftOut(active.empty() ? kDefaultLottery : active) && !kinds_.empty())
    active = kinds_.front().code;
  SwitchLottery(active);
  starting_ = false;
  messageWindow_.CreateModeless(this);
}

void CMainDialog::TellKindsLeftOut() {
  std::string message = CTextTable::GetText(texts::kCheckConfiguration);
  for (const auto& [entry, kind, refusal] : session_.LeftOutKinds()) {
    const ConfigFault fault{
        .kind = ConfigFault::Kind::KindRefused, .entry = entry, .code = kind.code, .name = kind.name};
    message += "\n" + DescribeConfigFault(fault, session_.Environment().GetConfigPath());
    if (const std::string why = KindRefusalText(refusal); !why.empty()) message += "\n" + why;
  }
  ui::ShowMessage(this, message);
}

void CMainDialog::OnDestroy() { Shut(); }

void CMainDialog::Shut() {
  if (std::exchange(closing_, true)) return;
  CloseLottery();
  // A configuration that opened no kind is left as its user wrote it.
  if (openedAKind_) session_.Environment().SaveConfig();
}

bool CMainDialog::SwitchLottery(std::string code) {
  using Result = LotterySession::OpenResult;
  CCoreEnvironment& environment = session_.Environment();
  if (pages_ && code == environment.GetSettings().activeLotteryCode) return true;
  // It was told when the configuration was read, and the open kind stays.
  if (session_.IsLeftOut(code.empty() ? kDefaultLottery : code)) return false;

  CloseLottery();
  environment.SetActiveLotteryCode({});
  background_.PickBackgroundPicture();
  if (code.empty()) code = kDefaultLottery;

  // Until the pages are there, and while they wait for the count of unreadable rows before they load, the
  // window has no strip of its own to tell what takes so long: its title says it meanwhile.
  const std::string title = Text();
  bool titleTells = false;
  const auto runLong = [&](const std::function<void()>& step) {
    ui::RunAwayFromWindow(*this, step, [&] {
      if (!std::exchange(titleTells, true)) SetText(title + CTextTable::GetText(texts::kOpeningKindData));
    });
  };
  const auto endTelling = [&] {
    if (std::exchange(titleTells, false)) SetText(title);
  };
  const FullDiskWatch watch;
  const Result result = session_.Open(code, runLong);
  endTelling();
  if (result == Result::OpenedWithoutData && starting_ && EndOnFullDisk(watch)) return false;
  if (result == Result::NoDefinition) ShowText(texts::kCheckConfiguration);
  // A data file that this user may not read or write is named, with why.
  if (result == Result::OpenedWithoutData) {
    const int failed = DataAccessFailedText(session_.GetDatabase().GetServerTrouble());
    const std::optional<std::string> refused = RefusedFileText(watch, failed);
    ui::ShowMessage(this, refused ? *refused : CTextTable::GetText(failed));
  }
  if (result == Result::DataHeldByAnother) ShowText(texts::kDataHeldByAnother);
  if (const std::filesystem::path& setAside = session_.SetAsideData(); !setAside.empty()) {
    ui::ShowMessage(this, fmt::sprintf(CTextTable::GetText(texts::kKindDataSetAside),
                                       Utf8ToGbk(setAside.filename().string())));
  }
  if (const TableEngines& tables = session_.TablesWithoutTransactions(); !tables.empty()) {
    std::string lines;
    for (const auto& [table, engine] : tables)
      lines += fmt::format("{}{}({}): ALTER TABLE {} ENGINE=InnoDB;", lines.empty() ? "" : "\n", table,
                           engine, table);
    ui::ShowMessage(this, fmt::sprintf(CTextTable::GetText(texts::kServerTablesWithoutTransactions), lines));
  }
  if (session_.IsOpen()) {
    openedAKind_ = true;
    pages_ = std::make_unique<LotteryPages>(*this, session_, background_);
    std::size_t unreadable = 0;
    runLong([&] { unreadable = session_.GetDatabase().CountUnreadableRows(); });
    endTelling();
    if (unreadable > 0)
      ui::ShowMessage(this, fmt::sprintf(CTextTable::GetText(texts::kUnreadableRows), unreadable));
    ApplyAutoDownload();
    environment.SetActiveLotteryCode(session_.Lottery().definition.GetCode());
    environment.SaveConfig();
  }
  SetupMenu();
  return session_.IsOpen();
}

// A start whose kind finds no room for its data has nowhere to keep anything, as when the root cannot be
// made: the user is told which folder's disk is full, and the program ends once its window is up.
bool CMainDialog::EndOnFullDisk(const FullDiskWatch& watch) {
  const std::optional<std::filesystem::path> folder = watch.FullFolder();
  if (!folder) return false;
  session_.Close();
  ui::ShowMessage(
      this, TellUnusableRoot(session_.Root(), *folder, std::make_error_code(std::errc::no_space_on_device)));
  GetPoster().Post([this] { OnClose(); });
  return true;
}

// The workers write to the pages' state, and the pages read the database, so they go in this order.
void CMainDialog::CloseLottery() {
  if (pages_) pages_->SaveColumnWidths();
  download_.Stop();
  session_.StopWork();
  pages_.reset();
  session_.Close();
}

void CMainDialog::OnSize(ui::Size /*client*/) {
  if (pages_) pages_->Shell().SetBounds(ClientRect());
}

void CMainDialog::OnClose() {
  asksToClose_ = true;
  if (pages_ && !(MayStopPicking(texts::kCloseStopsPick) && pages_->SaveOrDropChanges(*this))) {
    asksToClose_ = false;
    // A start that waited on the close ends at its next question, now that the window has come forward.
    if (titleBeforeAStartWaited_) SetText(*std::exchange(titleBeforeAStartWaited_, std::nullopt));
    return;
  }
  Shut();
  Dialog::OnClose();
}

// A window that asks or saves before it closes may be gone a moment later, so a start waits for it. The
// window comes forward all the same, with the question or how far the save is, and its title says that a
// start waits, since that start shows nothing of its own until the window has gone.
bool CMainDialog::ComeForward(bool askedBefore) {
  if (closing_) return false;
  if (!asksToClose_ || !askedBefore) BringToFront();
  if (!asksToClose_) return true;
  if (!titleBeforeAStartWaited_) {
    titleBeforeAStartWaited_ = Text();
    SetText(*titleBeforeAStartWaited_ + CTextTable::GetText(texts::kStartWaitsOnClose));
  }
  return false;
}

// A run that is stopped keeps the picks it made, and one that made none is not kept, so the user is told
// before rather than finding a run short or missing.
bool CMainDialog::MayStopPicking(int question) {
  const bool picking =
      std::ranges::any_of(kPickPages, [this](PickPageKind page) { return session_.Work(page).IsPicking(); });
  return !picking || ui::AskBeforeLoss(this, CTextTable::GetText(question));
}

void CMainDialog::OnTimer(int id) {
  if (id == kDownloadTimer && pages_) {
    GridDrawStore store(pages_->History());
    download_.Tick(session_.Lottery(), store);
  } else if (id == kHelloTimer) {
    messageWindow_.ShowPendingMessage();
    messages_.SendHello(session_.Lottery().definition.GetCode());
  }
}

ui::LResult CMainDialog::OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) {
  if (message == msg::kAppCommand && pages_) OnAppCommand(Context(), msg::kAppCommand.From(wParam, lParam));
  return 0;
}

void CMainDialog::ShowText(int textId) { ui::ShowMessage(this, CTextTable::GetText(textId)); }

}  // namespace zorvane
