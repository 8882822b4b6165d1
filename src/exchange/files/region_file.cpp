#include "exchange/files/region_file.h"

#include <fmt/format.h>

#include <optional>

#include "foundation/esxml.h"
#include "model/lottery/definition_values.h"
#include "model/lottery/user_region_sets.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

EsXmlNode& AppendLabelled(EsXmlNode& parent, std::string_view element, const RegionLabel& label) {
  return parent.AppendChild(element).SetAttribute("code", label.code).SetAttribute("name", label.name);
}

void WriteSet(EsXmlNode& groupElement, const UserRegionSet& set, int digits) {
  EsXmlNode& element = AppendLabelled(groupElement, "ballregions", set.label);
  element.SetAttribute("count", std::ssize(set.regions))
      .SetAttribute("ordr", std::ssize(groupElement.Children()))
      .SetAttribute("bgcolor", FormatColour(set.background));
  for (const UserRegion& region : set.regions) {
    std::vector<std::string> numbers;
    for (const int number : region.numbers) numbers.push_back(fmt::format("{:0{}}", number, digits));
    EsXmlNode& child = AppendLabelled(element, "ballregion", region.label);
    child.SetAttribute("ordr", std::ssize(element.Children()))
        .SetAttribute("balls", Join(numbers, ","))
        .SetAttribute("bgcolor", FormatColour(region.background));
  }
}

std::optional<RegionLabel> ReadLabel(const EsXmlNode& element) {
  const std::string_view code = Trim(element.Text("code"));
  const std::string_view name = Trim(element.Text("name"));
  if (code.size() > kMaxRegionCodeBytes || RegionCodeFault(code) != 0) return std::nullopt;
  if (name.size() > kMaxRegionNameBytes || RegionNameFault(name) != 0) return std::nullopt;
  return RegionLabel{std::string(code), std::string(name)};
}

std::vector<int> ReadNumbers(std::string_view text, const CBallGroup& group) {
  std::vector<int> numbers;
  for (const std::string_view piece : Split(text, ',')) {
    const auto number = ScanInt(piece);
    if (number && group.FindBallByNumber(*number)) numbers.push_back(*number);
  }
  return numbers;
}

// None when its label breaks the rules or none of its regions is usable.
std::optional<UserRegionSet> ReadSet(const EsXmlNode& element, const CBallGroup& group) {
  const auto setLabel = ReadLabel(element);
  if (!setLabel) return std::nullopt;
  UserRegionSet set{*setLabel, {}, ParseColour(element.Text("bgcolor"))};
  for (const EsXmlNode* child : element.ChildrenNamed("ballregion")) {
    const auto label = ReadLabel(*child);
    std::vector<int> numbers = ReadNumbers(child->Text("balls"), group);
    if (!label || numbers.empty()) continue;
    set.regions.push_back({*label, std::move(numbers), ParseColour(child->Text("bgcolor"))});
  }
  if (set.regions.empty()) return std::nullopt;
  return set;
}

// Null when the element is skipped.
const CBallRegions* MergeSet(const EsXmlNode& element, CBallGroup& group) {
  const auto set = ReadSet(element, group);
  if (!set) return nullptr;
  const CBallRegions* namesake = group.FindRegionSetByCode(set->label.code);
  if (namesake && namesake->IsUserDefined()) group.DeleteRegionSet(namesake);
  return AppendUserSet(group, *set);
}

}  // namespace

std::string WriteRegionFile(const CLotteryBall& balls, std::string_view lotteryCode,
                            std::string_view lotteryName) {
  CEsXmlDocument document;
  document.SetAttribute("lotterycode", Trim(lotteryCode)).SetAttribute("lotteryname", Trim(lotteryName));
  for (const auto& group : balls.Groups()) {
    EsXmlNode& element = AppendLabelled(document, "ballgroup", {group->GetCode(), group->GetName()});
    const int digits = group->GetLastBallNumber() >= 10 ? 2 : 1;
    for (const UserRegionSet& set : UserSetsOf(*group)) WriteSet(element, set, digits);
    element.SetAttribute("count", std::ssize(element.Children()));
  }
  return document.WriteText(1) + '\0';
}

RegionImport ReadRegionFile(std::string_view file, std::string_view lotteryCode, CLotteryBall& balls) {
  CEsXmlDocument document;
  if (!document.ParseUnique(file)) return {};
  const std::string_view madeFor = document.Text("lotterycode");
  if (madeFor.empty() || madeFor != Trim(lotteryCode)) return {};

  RegionImport result{.accepted = true};
  for (const EsXmlNode* groupElement : document.ChildrenNamed("ballgroup")) {
    CBallGroup* group = balls.FindGroupByCode(groupElement->Text("code"));
    if (!group) continue;
    for (const EsXmlNode* element : groupElement->ChildrenNamed("ballregions")) {
      if (const CBallRegions* added = MergeSet(*element, *group)) result.lastSet = added;
    }
  }
  return result;
}

}  // namespace zorvane
