/*
 * Builds the button bars of the history, rule and picks pages from tables that pair a caption's
 * text id with a button code. The three makers differ only in the table they choose; MakeBar looks
 * up the captions and adds the buttons in table order. A button's command id is its code plus a
 * common base, so codes need to be distinct within one bar only.
 */
#include "datawindow/pages/page_bars.h"

#include <span>

#include "datawindow/pages/page_buttons.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"

namespace zorvane {
namespace {

struct PageButton {
  // Takes any of the pages' button enums and keeps the plain number, so that one MakeBar serves
  // them all.
  template <class Button>
  constexpr PageButton(int textId, Button button) : textId(textId), code(static_cast<int>(button)) {}

  int textId;
  int code;
};

// Help has to stay first, because MakeHistoryBar leaves it out by skipping one entry.
constexpr PageButton kHistoryButtons[] = {
    {texts::kHistoryHelpButton, HistoryButton::Help},
    {texts::kHistoryImportButton, HistoryButton::Import},
    {texts::kHistoryExportButton, HistoryButton::Export},
    {texts::kHistoryReportButton, HistoryButton::Report},
    {texts::kHistoryImportScriptButton, HistoryButton::ImportScript},
    {texts::kHistoryExportScriptButton, HistoryButton::ExportScript},
};

constexpr PageButton kRuleButtons[] = {
    {texts::kRuleAddButton, RuleButton::Add},       {texts::kRuleDeleteButton, RuleButton::Delete},
    {texts::kRuleEditButton, RuleButton::Edit},     {texts::kRuleSaveButton, RuleButton::Save},
    {texts::kRuleCancelButton, RuleButton::Cancel}, {texts::kRuleReloadButton, RuleButton::Reload},
    {texts::kRuleImportButton, RuleButton::Import}, {texts::kRuleExportButton, RuleButton::Export},
};

std::unique_ptr<CIDataWindowCntInformationEx> MakeBar(const CBackgroundSet* background,
                                                      std::span<const PageButton> buttons) {
  auto bar = std::make_unique<CIDataWindowCntInformationEx>(background);
  for (const auto& [textId, code] : buttons) {
    // A button with code 2 gets kFirstCommandId + 2. The code is the enum's own value, not the
    // place in the table, so reordering a table moves buttons without changing what they trigger.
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
  // The two pages' buttons differ in their captions only.
  struct Captions {
    // All are ints filled in by position, so a caption in the wrong place would still compile.
    // Keep both lists below in this order.
    int pick, pastRuns, tally, deleteRun, deleteAllRuns;
  };
  constexpr Captions kSingle{texts::kSinglePickButton, texts::kSinglePastRunsButton,
                             texts::kSingleTallyButton, texts::kSingleDeleteRunButton,
                             texts::kSingleDeleteAllRunsButton};
  constexpr Captions kMulti{texts::kMultiPickButton, texts::kMultiPastRunsButton, texts::kMultiTallyButton,
                            texts::kMultiDeleteRunButton, texts::kMultiDeleteAllRunsButton};
  const Captions& captions = multiPeriod ? kMulti : kSingle;
  // Built on each call, since the captions depend on the page. MakeBar reads the array only while
  // it runs, so a local one is enough.
  const PageButton buttons[] = {
      {captions.pick, PicksButton::PickByRule},
      {captions.pastRuns, PicksButton::PastRuns},
      {captions.tally, PicksButton::Tally},
      {texts::kPicksExportButton, PicksButton::Export},
      {texts::kPicksImportButton, PicksButton::Import},
      {captions.deleteRun, PicksButton::DeleteRun},
      {captions.deleteAllRuns, PicksButton::DeleteAllRuns},
  };
  return MakeBar(background, buttons);
}

}  // namespace zorvane
