// Links: functions
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "expression/rule/rule_parser.h"
#include "expression/rule/rule_writer.h"
#include "expression/scheme/scheme_code.h"
#include "functions/builtin_functions.h"
#include "platform/text.h"

namespace zorvane {
namespace {

// An input has one line for each of these columns. It is read as a rule and as a scheme.
constexpr std::string_view kColumns[] = {"class", "om", "ra",   "d01",         "d02", "filters",
                                         "aid",   "id", "name", "description", "d00"};

// Group "d" picks 2 of 0 to 9, in order and with repeats; its set "s" has the regions "a" and "b".
struct Scene {
  Scene() {
    CBallGroup& group = *balls.AddGroup(std::make_unique<CBallGroup>(1, "d"));
    group.SetResultCount(2);
    group.SetChooseCount(2);
    group.SetOrder(1, 0);
    group.SetRepeat(2);
    CBallRegions& set = *group.AddRegionSet(std::make_unique<CBallRegions>(1, "s"));
    set.AddRegion(std::make_unique<CBallRegion>(1, "a"));
    set.AddRegion(std::make_unique<CBallRegion>(2, "b"));
    for (int number = 0; number <= 9; ++number) {
      group.AddBall(std::make_unique<CBall>(number, std::to_string(number)));
      // Region positions count from 1: 0 and 1 go to region "a", 2 to 9 to region "b".
      set.GetRegionAt(number < 2 ? 1 : 2)->AddBall(number);
    }
    // Both tables get the same columns in the same order, so one input row fits either of them.
    for (const std::string_view key : {table_key::kRule, table_key::kScheme}) {
      CTableSchema table(key, key);
      for (const std::string_view column : kColumns) table.AddField({.name = std::string(column)});
      schemas.AddTable(std::move(table));
    }
    InstallBuiltinFunctions(features);
  }

  CLotteryDefinition definition;
  CLotteryBall balls;
  CLotteryPrize prizes;
  CSchemaCatalog schemas;
  FeatureCatalog features;
};

void Require(bool condition) {
  if (!condition) std::abort();
}

// The rule needs a first ball group with at least two items. The values follow the first six names
// of kColumns, because the row is read back by position; the columns from "aid" on are left out.
CDataRow Written(const CLotteryBall& balls, const CRule& rule) {
  const CRuleBallGroup& group = rule.ballGroups.front();
  return CDataRow({std::to_string(static_cast<int>(rule.pickClass)), WriteOrderMode(rule.statistic),
                   WriteResultRequirements(rule), WriteRuleGroupItem(balls, group, group.items[0]),
                   WriteRuleGroupItem(balls, group, group.items[1]), WriteRuleFilters(rule)});
}

void TryRow(const RuleCodeContext& context, CDataRow row, int caret) {
  const CLotteryBall& balls = context.language.lottery;
  CRule edited, loaded;
  // Once the editor has tidied the row, the loader is of its opinion, and a refusal has a reason.
  const CodeReport report = ParseRuleCodeSection(context, row, edited);
  // Parsing comes before loading, so the loader sees the row as the editor left it. Both must
  // agree, and the error text is empty exactly when the row is accepted.
  Require(report.ok == LoadRule(context, row, loaded) && report.ok == report.error.text.empty());
  Require(report.error.position >= 0);

  if (report.ok) {
    const CDataRow written = Written(balls, loaded);
    Require(Written(balls, edited).values == written.values);
    // A second trip must change nothing: the written row loads, and writing that rule gives the
    // same values. The load overwrites the first result, which was already written out above.
    Require(LoadRule(context, written, loaded) && Written(balls, loaded).values == written.values);
  }

  // The group and its item are looked at only after a successful parse; a refused rule may have
  // neither.
  const bool stepWasRead = report.ok && !edited.ballGroups[0].items[0].stages.empty();
  const bool stepIsGood = ParseRuleCodeSection(context, row, edited, {"d01", 1, 1, caret}).ok;
  // This holds in one direction only: a step that was read as part of a good rule must also parse
  // alone, but a step may be good in a rule that is refused.
  Require(stepIsGood || !stepWasRead);
  for (const std::string_view column : kColumns)
    ParseRuleCodeSection(context, row, edited, {column, 0, 0, caret});
  // Even after refused sections the edited rule must still have a group with two items to write.
  Written(balls, edited);
}

void TryScheme(const SchemeCodeContext& context, CDataRow row, int caret) {
  CScheme edited, loaded;
  const bool good = ParseSchemeCodeSection(context, row, edited).ok;
  Require(good == LoadScheme(context, row, loaded));
  // The result is not checked, as the caret may stand anywhere. Each later step works on the row
  // as this call leaves it.
  ParseSchemeCodeSection(context, row, edited, "d00", caret);
  if (!good) return;
  const std::string written = WriteNumberSources(loaded.sourceSettings.front());
  row.SetValue(context.table.PositionOfField("d00"), written);
  // The number sources go back into their own column, and loading them again must give the same
  // text.
  Require(LoadScheme(context, row, loaded) && WriteNumberSources(loaded.sourceSettings.front()) == written);
}

}  // namespace
}  // namespace zorvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvane;
  static Scene scene;
  const LotteryContext lottery{scene.definition, scene.balls, scene.prizes, scene.schemas, scene.features};
  const auto lines = Split({reinterpret_cast<const char*>(data), size}, '\n');
  CDataRow row({lines.begin(), lines.end()});
  // Missing lines become empty cells and surplus lines are dropped: an input of 3 lines gets 8
  // empty cells.
  row.values.resize(std::size(kColumns));
  // The caret comes from the input's length, so a saved input replays alike: 35 bytes give 3. It
  // is 0 to 15 and may lie past the end of a cell.
  TryRow(RuleCodeContext(lottery), row, static_cast<int>(size % 16));
  TryScheme(SchemeCodeContext(lottery), row, static_cast<int>(size % 16));
  return 0;
}
