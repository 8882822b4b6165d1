/*
 * Keeps the choices and current values of the report's parameters, and carries them between the
 * host's controls and ReportSettings. Values come in through ReadValues, are limited by
 * HoldRowCount, get lists and defaults in BuildLists, and go back out through SendAll. Lists are
 * built from the values already held: the group decides the positions and region sets, and the set
 * decides the regions. BuildLists and Restart therefore work from the group downwards. Change
 * repeats only the part below the value that changed.
 */
#include "report/history/report_parameters.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "model/lottery/ball_model.h"
#include "model/lottery/group_summary.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/number_text.h"

namespace zorvane {
namespace {

using enum Parameter;

// A parameter left out here would have no list object, since the constructor creates lists only
// for these, and operator[] would dereference null.
constexpr Parameter kAllParameters[] = {HID,       HCount,     RCount,      SMode,     SCount,
                                        BallGroup, ResultBall, BallRegions, BallRegion};
constexpr int kDefaultRowCount = 36;
constexpr int kOfferedPasses = 3;
// The value of the entry for all region sets or all regions. Groups use their joined codes for
// that instead.
constexpr std::string_view kAllRegions = "\x01";

bool IsCount(Parameter parameter) { return parameter == HCount || parameter == RCount; }
bool IsCode(Parameter parameter) {
  return parameter == BallGroup || parameter == BallRegions || parameter == BallRegion;
}

// Groups, region sets or regions. Several get an entry for all of them in front.
template <class Item>
void ListItems(CRangeValueList& list, const CCoreItemSet<Item>& items, std::string_view valueOfAll) {
  // The entry for all comes first, so DefaultToFirst picks it. A single item gets no such entry
  // and becomes the default itself.
  if (items.GetCount() > 1) list.Add(valueOfAll, CTextTable::GetText(texts::kAllPeriods));
  for (const auto& item : items) list.Add(item->GetCode(), item->GetName());
}

// Groups with the codes A and B get the entry AB for both of them.
void ListGroups(CRangeValueList& list, const CLotteryBall& groups) {
  std::string allCodes;
  for (const auto& group : groups.Groups()) allCodes += group->GetCode();
  ListItems(list, groups.Groups(), allCodes);
}

// A group with neither order nor repeats has no positions to choose. Its list stays empty, and
// DefaultToFirst then empties the value.
void ListPositions(CRangeValueList& list, const CBallGroup& group) {
  if (group.GetOrder() == 0 && group.GetRepeat() == 0) return;
  // 0 is what ColumnChoice takes for all positions.
  if (group.GetResultBallCount() > 1) list.Add("0", CTextTable::GetText(texts::kAllPeriods));
  for (int position = 1; position <= group.GetResultBallCount(); ++position) {
    list.Add(std::to_string(position), fmt::format("{}{:02}", group.GetResultName(), position));
  }
}

void ListModes(CRangeValueList& list) {
  for (int mode = 1; mode <= StatisticSetting::kMaxMethod; ++mode) {
    list.Add(std::to_string(mode),
             fmt::format("{}={}", mode, CTextTable::GetText(texts::kHighestCountMethod)));
  }
}

void ListPasses(CRangeValueList& list) {
  for (int passes = 1; passes <= kOfferedPasses; ++passes) {
    list.Add(std::to_string(passes), std::to_string(passes));
  }
}

// PlaceOf answers 0 for a value that is not in the list. With the entries 0, 1 and 2, a value of 7
// becomes 0, and a value of 2 stays. An empty list leaves an empty value.
void DefaultToFirst(CRangeValueList& list) {
  if (list.PlaceOf(list.currentValue) != 0) return;
  list.currentValue = list.Values().empty() ? "" : list.Values().front().first;
}

// Only an empty value, -1 and 0 are replaced. Another negative count such as -2 stays, and Send
// can disable the control for it.
void DefaultCount(CRangeValueList& list, int count) {
  std::string& value = list.currentValue;
  if (value.empty() || value == "-1" || value == "0") value = std::to_string(count);
}

}  // namespace

// Each list object lives as long as the parameters and is refilled in place, so whoever holds one
// through Shared sees later changes.
ReportParameters::ReportParameters(ReportKind kind, const CLotteryBall& groups)
    : kind_(kind), groups_(groups) {
  for (const Parameter parameter : kAllParameters) {
    lists_[static_cast<int>(parameter)] = MakeRef<CRangeValueList>();
    CRangeValueList& list = (*this)[parameter];
    list.code = kParameterNames[static_cast<int>(parameter)];
    list.dataClass = IsCode(parameter) ? ValueClass::Text : ValueClass::Integer;
    // A count may be typed freely, while the other values must be among the entries of their list.
    list.rangeClass = IsCount(parameter) ? RangeClass::Any : RangeClass::Enumeration;
  }
}

ReportSettings ReportParameters::Settings() const {
  return {.firstDraw = Value(HID),
          .rowCount = ToInt(Value(HCount)),
          .referenceCount = ToInt(Value(RCount)),
          .statistic = {ToInt(Value(SMode)), ToInt(Value(SCount))},
          .columns = {Value(BallGroup), Value(BallRegions), Value(BallRegion), ToInt(Value(ResultBall))}};
}

// The values are cleared first, so that a parameter out of use does not keep what an earlier read
// left in it.
void ReportParameters::ReadValues(IReportHost& host) {
  std::string title;
  for (const Parameter parameter : kAllParameters) {
    CRangeValueList& list = (*this)[parameter];
    list.currentValue.clear();
    if (Uses(parameter)) host.GetControlValue(list.code.c_str(), list.currentValue, title);
  }
}

void ReportParameters::HoldRowCount(IReportHost& host) {
  CRangeValueList& count = (*this)[HCount];
  // Scanned as 64 bits, so that a count too large for an int is still recognised as too large: 300
  // becomes 256. Text that is no number is left alone.
  const std::optional<std::int64_t> wanted = ScanInt64(count.currentValue);
  if (!wanted || *wanted <= kMaxReportDraws) return;
  count.currentValue = std::to_string(kMaxReportDraws);
  host.SetControlValue(count.code.c_str(), count.currentValue.c_str());
}

void ReportParameters::BuildLists(IReportDataSource& source) {
  ListDraws(source);
  // The order matters: BuildList looks up the group and the region set by their values, which must
  // have their defaults before the lists below them are built.
  for (const Parameter parameter : {SMode, SCount, BallGroup, ResultBall, BallRegions, BallRegion}) {
    BuildList(parameter);
  }
}

void ReportParameters::SendAll(IReportHost& host) const {
  for (const Parameter parameter : kAllParameters) Send(parameter, host);
}

// Other names are ignored. The new value itself is taken as it is and not sent back.
void ReportParameters::Change(std::string_view name, std::string_view value, IReportHost& host) {
  if (name == (*this)[BallGroup].code) {
    (*this)[BallGroup].currentValue = value;
    Restart({ResultBall, BallRegions, BallRegion}, host);
  } else if (name == (*this)[BallRegions].code) {
    (*this)[BallRegions].currentValue = value;
    Restart({BallRegion}, host);
  }
}

bool ReportParameters::Uses(Parameter parameter) const {
  if (parameter == RCount || parameter == SMode || parameter == SCount) return kind_.HasFrequencies();
  if (parameter == BallRegions || parameter == BallRegion) return kind_.HasRegions();
  return true;
}

// Null when the value names no single group; the lists of positions, sets and regions then stay
// empty.
const CBallGroup* ReportParameters::ChosenGroup() const { return groups_.FindGroupByCode(Value(BallGroup)); }

void ReportParameters::BuildList(Parameter parameter) {
  CRangeValueList& list = (*this)[parameter];
  list.ClearValues();
  if (Uses(parameter)) {
    const CBallGroup* group = ChosenGroup();
    const CBallRegions* set = group ? group->FindRegionSetByCode(Value(BallRegions)) : nullptr;
    if (parameter == SMode) ListModes(list);
    if (parameter == SCount) ListPasses(list);
    if (parameter == BallGroup) ListGroups(list, groups_);
    if (parameter == ResultBall && group) ListPositions(list, *group);
    if (parameter == BallRegions && group) ListItems(list, group->RegionSets(), kAllRegions);
    if (parameter == BallRegion && set) ListItems(list, set->Regions(), kAllRegions);
  }
  // Runs for a parameter out of use too, where the empty list clears the value.
  DefaultToFirst(list);
}

// The two counts follow from the draws too.
void ReportParameters::ListDraws(IReportDataSource& source) {
  std::string id, oldest;
  const int count = std::min(source.GetDrawRangeStr(id, oldest), kMaxReportDraws);
  CRangeValueList& draws = (*this)[HID];
  draws.ClearValues();
  // The coming draw is offered only where there are frequencies to show for it, and its period is
  // the newest plus one: 2041 gives 2042. The largest 64-bit value is left out because adding one
  // would overflow.
  if (kind_.HasFrequencies() && ToInt64(id) < std::numeric_limits<std::int64_t>::max()) {
    const std::string coming = std::to_string(ToInt64(id) + 1);
    draws.Add(coming, coming);
  }
  for (int position = 1; position <= count; ++position) {
    // A draw without an id is skipped, so the list can be shorter than `count`.
    if (source.GetDrawIdStr(position, id)) draws.Add(draws.NormalizeValue(id), id);
  }
  DefaultToFirst(draws);
  // The coming draw counts as a row here: 10 draws with it give 11 rows, and 100 draws give 36.
  // The reference count below leaves it out, as it has no result yet.
  DefaultCount((*this)[HCount], std::min(draws.GetValueCount(), kDefaultRowCount));
  if (Uses(RCount)) DefaultCount((*this)[RCount], std::min(count, GetMaxCycle(groups_)));
}

// The parameters must come in order of dependence, because each list is built from the values
// settled before it.
void ReportParameters::Restart(std::initializer_list<Parameter> parameters, IReportHost& host) {
  for (const Parameter parameter : parameters) {
    (*this)[parameter].currentValue.clear();
    BuildList(parameter);
    Send(parameter, host);
  }
}

void ReportParameters::Send(Parameter parameter, IReportHost& host) const {
  const CRangeValueList& list = *lists_[static_cast<int>(parameter)];
  // The counts have no entries of their own, so whether there is something to choose depends on
  // the list of draws.
  const CRangeValueList& choices = IsCount(parameter) ? *lists_[static_cast<int>(HID)] : list;
  const char* name = list.code.c_str();
  host.SetControlItems(name, list.ToDataRangeXml().c_str());
  host.SetControlValue(name, list.currentValue.c_str());
  const bool negative = negativeCountDisables && IsCount(parameter) && ToInt(list.currentValue) < 0;
  host.EnableControl(name, Uses(parameter) && !choices.Values().empty() && !negative);
  host.ShowControl(name, true);
}

}  // namespace zorvane
