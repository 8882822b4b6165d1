#include "dialogs/install/install_dlg.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include "platform/gbk.h"
#include "platform/text.h"

#include "dialogs/install/kind_refusal_text.h"
#include "model/environment/core_environment.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"

namespace zorvane {
namespace {

constexpr int kCodeWidth = 160;
constexpr int kNameWidth = 200;

ui::DialogLayout Layout() {
  using ui::Kind;
  return {
      .width = 559,
      .height = 368,
      .title = texts::kInstallTitle,
      .controls = {{1087, Kind::GroupBox, {7, 7, 258, 354}, texts::kInstalledFunctions},
                   {CInstallDlg::kFunctionList, Kind::ColumnList, {12, 18, 248, 316}},
                   {CInstallDlg::kInstallFunction, Kind::Button, {96, 342, 80, 14}, texts::kInstallFunction},
                   {1088, Kind::GroupBox, {273, 7, 279, 354}, texts::kInstalledKinds},
                   {CInstallDlg::kKindList, Kind::ColumnList, {278, 18, 269, 316}},
                   {CInstallDlg::kInstallLottery, Kind::Button, {372, 342, 80, 14}, texts::kInstallKind}}};
}

// The word for an element of a kind's definition, in UTF-8; the element's own name for the lists of groups
// and game classes.
std::string_view ElementWord(std::string_view element) {
  constexpr std::pair<std::string_view, std::string_view> kWords[] = {
      {"ballgroup", "球组"}, {"ballregions", "球区集"}, {"ballregion", "球区"},      {"gameclass", "玩法"},
      {"prize", "奖项"},     {"condition", "中奖条件"}, {"forballgroup", "球组范围"}};
  for (const auto& [name, word] : kWords) {
    if (name == element) return word;
  }
  return element;
}

// For example: 球组 main 有2个球区集,count="1"只读入1个:球区集 size 不会被读入
std::string UnreadLine(const UnreadElement& unread) {
  const std::string parent = unread.parentCode.empty() ? std::string(unread.parent)
                                                       : fmt::format("{} {}", ElementWord(unread.parent),
                                                                     GbkToUtf8(unread.parentCode));
  const std::string_view element = ElementWord(unread.element);
  return Utf8ToGbk(fmt::format("{} 有{}个{},count=\"{}\"只读入{}个:{} {} 不会被读入", parent, unread.held,
                               element, unread.count, std::max(unread.count, 0), element,
                               GbkToUtf8(unread.code)));
}

}  // namespace

struct CInstallDlg::Side {
  ControlId list;
  std::string_view element;
  int codeTitle;
  int nameTitle;
  int restartText;
};
const CInstallDlg::Side CInstallDlg::kFunctions{kFunctionList, kFeatureElement, texts::kFunctionCodeColumn,
                                                texts::kFunctionDescriptionColumn,
                                                texts::kRestartForFunction};
const CInstallDlg::Side CInstallDlg::kKinds{kKindList, kLotteryElement, texts::kKindCodeColumn,
                                            texts::kKindNameColumn, texts::kRestartForKind};

CInstallDlg::CInstallDlg(CCoreEnvironment& environment, const FeatureBridge& bridge, ReportCheck reportFits)
    : Dialog(Layout()), environment_(environment), bridge_(bridge), reportFits_(std::move(reportFits)) {}

void CInstallDlg::OnInitDialog() {
  for (const Side* side : {&kFunctions, &kKinds}) {
    auto& list = Item<ui::ColumnList>(side->list);
    list.AddColumn(CTextTable::GetText(side->codeTitle), kCodeWidth);
    list.AddColumn(CTextTable::GetText(side->nameTitle), kNameWidth);
    FillList(*side);
  }
  OnClick(kInstallFunction, [this] { OnInstallFunction(); });
  OnClick(kInstallLottery, [this] { OnInstallLottery(); });
}

// The first element that is no complete entry ends the list.
void CInstallDlg::FillList(const Side& side) {
  auto& list = Item<ui::ColumnList>(side.list);
  list.Clear();
  CConfigDocument& config = environment_.Config();
  const ScopedLock guard(config.GetLock());
  const EsXmlNode* first = config.FindNode(side.element, 4);
  if (!first) return;
  for (const EsXmlNode& entry : config.FindParent(first)->Children()) {
    if (list.RowCount() == 0 && &entry != first) continue;
    const std::string code(entry.Text("code")), name(entry.Text("name"));
    if (entry.GetName() != side.element || code.empty() || name.empty()) return;
    list.AddRow({code, name});
  }
}

void CInstallDlg::OnInstallFunction() {
  if (const auto file = ui::ShowOpenFileDialog(this, ui::FileType::FunctionPackage))
    ShowResult(InstallFunctionPackage(environment_, bridge_, reportFits_, *file), kFunctions);
}

void CInstallDlg::OnInstallLottery() {
  const auto mayReplace = [this](const std::vector<ReplacedKind>& kinds) {
    std::vector<std::string> lines;
    for (const auto& [code, installedName, newName, installedCode] : kinds)
      lines.push_back(fmt::format("{}({}) {} {}", installedName, code, "→"_gbk, newName));
    return ui::AskBeforeLoss(
        this, fmt::sprintf(CTextTable::GetText(texts::kReplaceInstalledKinds), Join(lines, "\r\n")));
  };
  const auto tell = [this](const std::vector<ReplacedKind>& kinds) {
    std::vector<std::string> lines;
    for (const auto& [code, installedName, newName, installedCode] : kinds)
      lines.push_back(fmt::format("{}({}) - {}({})", newName, code, installedName, installedCode));
    ui::ShowMessage(this, fmt::sprintf(CTextTable::GetText(texts::kKindCodeTaken), Join(lines, "\r\n")));
  };
  const auto mayLeaveOut = [this](const std::vector<UnreadElement>& unread) {
    std::vector<std::string> lines;
    for (const UnreadElement& element : unread) lines.push_back(UnreadLine(element));
    return ui::AskBeforeLoss(
        this, fmt::sprintf(CTextTable::GetText(texts::kUnreadKindElements), Join(lines, "\r\n")));
  };
  std::string refusal;
  const auto tellForeign = [&refusal](const ForeignBall& foreign) { refusal = ForeignBallText(foreign); };
  if (const auto file = ui::ShowOpenFileDialog(this, ui::FileType::LotteryPackage)) {
    const InstallResult result =
        InstallLotteryPackage(environment_, *file, mayReplace, tell, mayLeaveOut, tellForeign);
    ShowResult(result, kKinds, refusal);
  }
}

void CInstallDlg::ShowResult(InstallResult result, const Side& side, const std::string& refusal) {
  switch (result) {
    case InstallResult::Declined:
    case InstallResult::CodeTaken:
      return;
    case InstallResult::Rejected:
      return ui::ShowMessage(
          this, CTextTable::GetText(texts::kPackageRefused) + (refusal.empty() ? "" : "\n" + refusal));
    case InstallResult::CannotStore:
      return ui::ShowMessage(this, CTextTable::GetText(texts::kDataAccessFailed));
    case InstallResult::ConfigurationRefused:
      return ui::ShowMessage(this, CTextTable::GetText(texts::kCheckConfiguration));
    case InstallResult::Installed:
      FillList(side);
      return ui::ShowMessage(this, CTextTable::GetText(side.restartText));
  }
}

}  // namespace zorvane
