#include "dialogs/editor/simple_pages.h"

#include <fmt/format.h>

#include <algorithm>

#include "model/texts/text_ids.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace zorvane {
namespace {

using ui::Kind;

constexpr int kClassCount = 3;
constexpr unsigned kExplanationFlags = ui::kMultiLine | ui::kReadOnly;

std::string TypeExplanation() {
  std::vector<std::string> paragraphs;
  paragraphs.reserve(kClassCount);
  for (int index = 0; index < kClassCount; ++index) {
    paragraphs.push_back(fmt::format("{}:\r\n\t{}\r\n", CTextTable::GetText(texts::kFirstRuleClass + index),
                                     CTextTable::GetText(texts::kFirstRuleClassMeaning + index)));
  }
  return Join(paragraphs, "\r\n");
}

std::string StatisticsExplanation() {
  return fmt::format("{}:\r\n\r\n{}\r\n\r\n\r\n{}:\r\n\r\n{}\r\n", CTextTable::GetText(texts::kMethodItem),
                     CTextTable::GetText(texts::kMethodMeaning), CTextTable::GetText(texts::kPassesItem),
                     CTextTable::GetText(texts::kPassesMeaning));
}

}  // namespace

SimplePage::SimplePage(std::vector<ui::ControlEntry> controls) : EditorPage(std::move(controls)) {
  SetBackground(ui::kWhite);
}

void SimplePage::StyleHeading(int id) { Item(id).SetTextColor(ui::kBlue); }

void SimplePage::ShowExplanation(int id, std::string_view text) {
  Item(id).SetTextColor(ui::kRed);
  Item(id).SetFieldColor(ui::kWhite);
  SetItemText(id, text);
}

void SimplePage::OnPaint(ui::Canvas& canvas) { canvas.DrawRect(ClientRect(), ui::kBorderColor); }

TextPage::TextPage(EditedPlan& edited, Binding binding, std::vector<ui::ControlEntry> controls)
    : SimplePage(std::move(controls)), edited_(edited), binding_(binding) {}

// The column holds no more than a cell of the grid takes, so that a rule stored here is one that an import
// takes again once it has been exported.
void TextPage::OnInitDialog() {
  if (const CFieldSchema* field = edited_.Table().FindField(binding_.column); field && field->rangeMax >= 0)
    limit_ = static_cast<std::size_t>(field->rangeMax);
  Item<ui::Edit>(binding_.edit).SetLimit(limit_);
  SetItemText(binding_.edit, edited_.Plan().*binding_.field);
  shown_ = ItemText(binding_.edit);
}

// An edit gives its line ends back in one form, so a text that was only looked at is not stored. A changed
// text that was too long before it was shown is cut as the grid's cell would cut it.
void TextPage::Save() {
  const std::string typed = ItemText(binding_.edit);
  if (std::exchange(shown_, typed) == typed) return;
  const std::string text(CutGbk(typed, limit_));
  edited_.Plan().*binding_.field = text;
  edited_.SetColumn(binding_.column, text);
}

CNamePage::CNamePage(EditedPlan& edited)
    : TextPage(edited, {kEdit, &PickPlan::name, plan_column::kName},
               {{kHeading, Kind::Label, {0, 16, 427, 8}, texts::kNameHeading, ui::kCentered},
                {kEdit, Kind::Edit, {1, 36, 426, 12}, {}, ui::kCentered}}) {}

void CNamePage::OnInitDialog() {
  TextPage::OnInitDialog();
  StyleHeading(kHeading);
}

CDescriptionPage::CDescriptionPage(EditedPlan& edited)
    : TextPage(edited, {kEdit, &PickPlan::description, plan_column::kDescription},
               {{kEdit,
                 Kind::Edit,
                 {0, 0, kEditorPageWidth, kEditorPageHeight},
                 {},
                 ui::kMultiLine | ui::kWantsEnter}}) {}

CRuleTypePage::CRuleTypePage(EditedRule& edited, std::function<void()> onSaved)
    : SimplePage({{kHeading, Kind::Label, {0, 16, 428, 8}, texts::kTypeHeading, ui::kCentered},
                  {kClassList, Kind::DropList, {1, 35, 388, 60}},
                  {kExplanation, Kind::Edit, {1, 90, 426, 278}, {}, kExplanationFlags}}),
      edited_(edited),
      onSaved_(std::move(onSaved)) {}

void CRuleTypePage::OnInitDialog() {
  StyleHeading(kHeading);
  auto& classes = Item<ui::DropList>(kClassList);
  for (int index = 0; index < kClassCount; ++index)
    classes.Add(CTextTable::GetText(texts::kFirstRuleClass + index));
  classes.Select(static_cast<int>(edited_.Rule().pickClass));
  ShowExplanation(kExplanation, TypeExplanation());
}

void CRuleTypePage::Save() {
  edited_.SetClass(PickClass{Item<ui::DropList>(kClassList).Selection()});
  onSaved_();
}

CStatisticsModePage::CStatisticsModePage(EditedRule& edited)
    : SimplePage({{kHeading, Kind::Label, {0, 16, 428, 8}, texts::kStatisticsHeading, ui::kCentered},
                  {kMethodLabel, Kind::Label, {2, 37, 72, 8}, texts::kMethodLabel},
                  {kMethodList, Kind::DropList, {74, 35, 348, 118}},
                  {kPassesLabel, Kind::Label, {2, 56, 72, 8}, texts::kPassesLabel},
                  {kPassesList, Kind::DropList, {74, 54, 348, 118}},
                  {kExplanation, Kind::Edit, {1, 73, 426, 294}, {}, kExplanationFlags}}),
      edited_(edited) {}

void CStatisticsModePage::OnInitDialog() {
  StyleHeading(kHeading);
  auto& methods = Item<ui::DropList>(kMethodList);
  for (int method = 0; method <= StatisticSetting::kMaxMethod; ++method) {
    methods.Add(fmt::format("{}={}", method, CTextTable::GetText(texts::kHighestCountMethod)));
  }
  auto& passes = Item<ui::DropList>(kPassesList);
  for (int count = 1; count <= StatisticSetting::kMaxPasses; ++count) passes.Add(std::to_string(count));
  const StatisticSetting& shown = edited_.Rule().statistic;
  methods.Select(std::clamp(shown.method, 0, StatisticSetting::kMaxMethod));
  passes.Select(std::clamp(shown.passes, 1, StatisticSetting::kMaxPasses) - 1);
  ShowExplanation(kExplanation, StatisticsExplanation());
}

void CStatisticsModePage::Save() {
  // A list without a selection gives the lowest value.
  const int method = Item<ui::DropList>(kMethodList).Selection();
  const int passes = Item<ui::DropList>(kPassesList).Selection() + 1;
  edited_.SetStatistic({.method = std::clamp(method, 0, StatisticSetting::kMaxMethod),
                        .passes = std::clamp(passes, 1, StatisticSetting::kMaxPasses)});
}

}  // namespace zorvane
