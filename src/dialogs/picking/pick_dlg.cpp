#include "dialogs/picking/pick_dlg.h"

#include <fmt/printf.h>

#include <algorithm>

#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/text.h"
#include "ui/help.h"

namespace zorvane {
namespace {

using ui::Kind;

constexpr std::size_t kMaxTargetBytes = 18;
constexpr std::size_t kMaxDescriptionBytes = 255;
constexpr int kMaxPicks = 1000;
constexpr int kMaxPicksPerTarget = 100;

// Each of the four dialogs has nine texts in a row, of which this is the first.
constexpr int TitleId(bool multiPeriod, PickJobType type) {
  if (type == PickJobType::Scheme)
    return multiPeriod ? texts::kSchemeMultiPickTitle : texts::kSchemePickTitle;
  return multiPeriod ? texts::kRuleMultiPickTitle : texts::kRulePickTitle;
}

// The rules or schemes that could not be offered are named below their descriptions.
constexpr int kDescriptionHeight = 178;
constexpr int kNoteHeight = 30;

ui::DialogLayout MakeLayout(bool multiPeriod, PickJobType type, const std::vector<std::string>& leftOut) {
  const PickDialog::Controls& ids = multiPeriod ? PickDialog::kMultiPeriod : PickDialog::kSinglePeriod;
  const int title = TitleId(multiPeriod, type);
  const int targetWidth = multiPeriod ? 190 : 354;
  std::vector<ui::ControlEntry> controls = {
      {1117, Kind::Label, {7, 9, targetWidth, 10}, title + 1},
      {ids.target, Kind::Edit, {7, 19, targetWidth, 12}},
      {1118, Kind::Label, {7, 39, 354, 10}, title + 3},
      {ids.count, Kind::Edit, {7, 49, 354, 12}, {}, ui::kDigitsOnly},
      {1119, Kind::Label, {7, 69, 354, 10}, title + 4},
      {ids.references, Kind::Edit, {7, 79, 354, 12}, {}, ui::kDigitsOnly},
      {1120, Kind::Label, {7, 99, 354, 10}, title + 5},
      {ids.description, Kind::Edit, {7, 109, 354, 12}},
      {1121, Kind::Label, {7, 129, 354, 10}, title + 6},
      {ids.choices, Kind::DropList, {7, 139, 300, 160}},
      {PickDialog::kChooserHelpButton, Kind::Button, {311, 139, 50, 12}, title + 8, ui::kHidden},
      {1122, Kind::Label, {7, 159, 354, 10}, title + 7},
      {ids.choiceDescription,
       Kind::Edit,
       {7, 169, 354, kDescriptionHeight - (leftOut.empty() ? 0 : kNoteHeight + 2)},
       {},
       ui::kMultiLine | ui::kReadOnly},
      {ui::kIdOk, Kind::Button, {multiPeriod ? 128 : 118, 355, 50, 14}, texts::kOk, ui::kDefaultButton},
      {ui::kIdCancel, Kind::Button, {228, 355, 50, 14}, texts::kCancel},
  };
  if (!leftOut.empty()) {
    controls.push_back({PickDialog::kLeftOutNote,
                        Kind::Edit,
                        {7, 169 + kDescriptionHeight - kNoteHeight, 354, kNoteHeight},
                        LeftOutNote(type, leftOut),
                        ui::kMultiLine | ui::kReadOnly});
  }
  if (multiPeriod) {
    controls.insert(controls.begin() + 2, {{1123, Kind::Label, {206, 9, 155, 10}, title + 2},
                                           {ids.periods, Kind::Edit, {206, 19, 155, 12}}});
  }
  return {.width = 368, .height = 376, .title = title, .controls = std::move(controls)};
}

}  // namespace

std::string LeftOutNote(PickJobType type, const std::vector<std::string>& leftOut) {
  const int note = type == PickJobType::Scheme ? texts::kSchemesLeftOut : texts::kRulesLeftOut;
  return fmt::sprintf(CTextTable::GetText(note), Join(leftOut, ", "));
}

PickDialog::PickDialog(PickPageKind page, PickJobType type, std::vector<CRuleChoice> choices,
                       const CChooserList& choosers, std::filesystem::path installRoot,
                       const std::vector<std::string>& leftOut)
    : Dialog(MakeLayout(page == PickPageKind::MultiPeriod, type, leftOut)),
      multiPeriod_(page == PickPageKind::MultiPeriod),
      ids_(multiPeriod_ ? kMultiPeriod : kSinglePeriod),
      choices_(std::move(choices)),
      choosers_(choosers),
      installRoot_(std::move(installRoot)) {}

const CRuleChoice* PickDialog::SelectedChoice() const {
  return request.selected >= 0 && request.selected < std::ssize(choices_) ? &choices_[request.selected]
                                                                          : nullptr;
}

void PickDialog::DoDataExchange(ui::DataExchange& exchange) {
  std::int64_t targetNumber = 0;  // Only checked: the target is kept as it was typed.
  exchange.Number(ids_.target, targetNumber, 0);
  exchange.Text(ids_.target, request.target, kMaxTargetBytes);
  exchange.Number(ids_.count, request.count, 1, multiPeriod_ ? kMaxPicksPerTarget : kMaxPicks);
  exchange.Number(ids_.references, request.references, 0, PickRequest::kMaxReferences);
  if (multiPeriod_) exchange.Number(ids_.periods, request.periods, 1, PickRequest::kMaxPeriods);
  exchange.Text(ids_.description, request.description, kMaxDescriptionBytes);
}

void PickDialog::OnInitDialog() {
  auto& list = Item<ui::DropList>(ids_.choices);
  for (const CRuleChoice& choice : choices_) list.Add(choice.name);
  list.Select(std::min(request.selected, list.Count() - 1));
  list.onSelect = [this] { OnSelChangeEntry(); };
  OnClick(kChooserHelpButton, [this] { OnChooserHelp(); });
  OnSelChangeEntry();
}

void PickDialog::OnSelChangeEntry() {
  request.selected = Item<ui::DropList>(ids_.choices).Selection();
  const CRuleChoice* choice = SelectedChoice();
  SetItemText(ids_.choiceDescription, choice ? choice->description : "");
  Item(kChooserHelpButton).Show(FindChooserHelpFile());
}

// The page may have gone since the button was shown, which ShowHelp tells.
void PickDialog::OnChooserHelp() {
  if (IsScriptChooser()) ui::ShowHelp(this, installRoot_, SelectedChoice()->keyText);
}

bool PickDialog::FindChooserHelpFile() const {
  return IsScriptChooser() && ui::HasHelp(installRoot_, SelectedChoice()->keyText);
}

// Only a script chooser brings a page.
bool PickDialog::IsScriptChooser() const {
  const CRuleChoice* choice = SelectedChoice();
  const CChooserEntry* chooser = choice ? choosers_.FindByCode(choice->keyText) : nullptr;
  return chooser && !chooser->scriptText.empty();
}

}  // namespace zorvane
