#include "datawindow/pages/page_bars.h"

#include <span>

#include "datawindow/pages/page_buttons.h"
#include "model/texts/text_table.h"

namespace zorvane {
namespace {

struct PageButton {
  template <class Button>
  constexpr PageButton(int textId, Button button) : textId(textId), code(static_cast<int>(button)) {}

  int textId;
  int code;
};

constexpr PageButton kHistoryButtons[] = {
    {10010110, HistoryButton::Help},         {10010111, HistoryButton::Import},
    {10010112, HistoryButton::Export},       {10010113, HistoryButton::Report},
    {10010114, HistoryButton::ImportScript}, {10010115, HistoryButton::ExportScript},
};

constexpr PageButton kRuleButtons[] = {
    {10010121, RuleButton::Add},    {10010122, RuleButton::Delete}, {10010123, RuleButton::Edit},
    {10010124, RuleButton::Save},   {10010125, RuleButton::Cancel}, {10010126, RuleButton::Reload},
    {10010127, RuleButton::Import}, {10010128, RuleButton::Export},
};

std::unique_ptr<CIDataWindowCntInformationEx> MakeBar(const CBackgroundSet* background,
                                                      std::span<const PageButton> buttons) {
  auto bar = std::make_unique<CIDataWindowCntInformationEx>(background);
  for (const auto& [textId, code] : buttons) {
    bar->AddButton({CTextTable::GetText(textId), CIDataWindowCntInformationEx::kFirstCommandId + code});
  }
  return bar;
}

}  // namespace

std::unique_ptr<CIDataWindowCntInformationEx> MakeHistoryBar(const CBackgroundSet* background,
                                                             bool withHelp) {
  return MakeBar(background, std::span(kHistoryButtons).subspan(withHelp ? 0 : 1));
}

std::unique_ptr<CIDataWindowCntInformationEx> MakeRuleBar(const CBackgroundSet* background) {
  return MakeBar(background, kRuleButtons);
}

std::unique_ptr<CIDataWindowCntInformationEx> MakePicksBar(const CBackgroundSet* background,
                                                           bool multiPeriod) {
  const int firstText = multiPeriod ? 10010141 : 10010131;
  const PageButton buttons[] = {
      {firstText, PicksButton::PickByRule},
      {firstText + 1, PicksButton::PastRuns},
      {firstText + 2, PicksButton::Tally},
      {10010151, PicksButton::Export},
      {10010152, PicksButton::Import},
      {firstText + 3, PicksButton::DeleteRun},
      {firstText + 4, PicksButton::DeleteAllRuns},
  };
  return MakeBar(background, buttons);
}

}  // namespace zorvane
