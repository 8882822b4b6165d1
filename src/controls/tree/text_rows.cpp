#include "controls/tree/text_rows.h"

#include <fmt/format.h>

#include "controls/tree/tree_list_node.h"
#include "model/lottery/ball_model.h"
#include "model/pick/choose_source.h"
#include "model/rule/filter_item.h"
#include "model/rule/requirement.h"
#include "model/texts/text_table.h"
#include "platform/text.h"

namespace zorvane {
namespace {

enum TextId {
  kTextCode = 10010606,
  kTextBallGroup = 10010607,
  kTextRegionSet = 10010608,
  kTextRegion = 10010609,
  kTextRequiredGroup = 10011161,
  kTextDistribution = 10011162,
  kTextUnnamedSet = 10011163,
  kTextUnnamedRegion = 10011164,
  kTextPosition = 10011165,
  kTextScore = 10021171,
  kTextTolerance = 10021172,
  kTextTolerant = 10021173,
  kTextNotTolerant = 10021174,
  kTextExpression = 10021175,
};

const std::string& Text(TextId id) { return CTextTable::GetText(id); }

std::string ExpressionText(std::string_view expression) {
  return fmt::format("{}[ {} ]", Text(kTextExpression), expression);
}

std::string NameAndCode(TextId kind, const CodedItem& item) {
  return fmt::format("{}::{} {} = {}", Text(kind), item.GetName(), Text(kTextCode), item.GetCode());
}

std::string RegionName(const CRegionRequirement& region, int position, int digits) {
  return region.name.empty() ? fmt::format("{}{:{}}", Text(kTextUnnamedRegion), position, digits)
                             : region.name;
}

// 0 when the row above `node` does not show the region's set.
int PositionInParentSet(const CTreeListNode* node, const CRegionRequirement& region) {
  const CTreeListNode* parent = node ? node->GetParent() : nullptr;
  const auto* set = parent ? parent->GetItemData<const CRegionSetRequirement>() : nullptr;
  for (std::size_t index = 0; set && index < set->regions.size(); ++index) {
    if (&set->regions[index] == &region) return static_cast<int>(index) + 1;
  }
  return 0;
}

}  // namespace

std::string CTreeListFilterItem::TextOf(const CFilterItem& filter) const {
  return fmt::format("{}:{}    {}:{:3}    {}", Text(kTextTolerance),
                     Text(filter.tolerant ? kTextTolerant : kTextNotTolerant), Text(kTextScore), filter.score,
                     ExpressionText(filter.expression.text));
}

std::string CTreeListSourceFilterItem::TextOf(const CExpressionNode& call) const {
  return ExpressionText(call.text);
}

std::string CTreeListNumberSourceItem::TextOf(const CChooseSource& source) const {
  return source.displayText;
}

std::string CTreeListGroupItem::TextOf(const CGroupRequirement& group) const {
  return Text(kTextRequiredGroup) + "::" + group.code;
}

std::string CTreeListDistributionItem::TextOf(const CRegionSetRequirement& set) const {
  std::vector<std::string> counts;
  for (const CRegionRequirement& region : set.regions) {
    const int position = static_cast<int>(counts.size()) + 1;
    counts.push_back(fmt::format("{}={}", RegionName(region, position, 1), region.requiredCount));
  }
  return fmt::format("{}({})  {}", Text(kTextDistribution),
                     set.name.empty() ? Text(kTextUnnamedSet) : set.name, Join(counts, "; "));
}

std::string CTreeListPositionEditItem::TextOf(const CRegionRequirement& region) const {
  return fmt::format("{}::{}={:2}", Text(kTextPosition),
                     RegionName(region, PositionInParentSet(GetOwner(), region), 2), region.requiredCount);
}

std::string CTreeListPositionItem::TextOf(const CRegionRequirement& region) const {
  return fmt::format("{} {{{:02}}}", CTreeListPositionEditItem::TextOf(region), fmt::join(region.balls, ","));
}

std::string CTreeListRegionGroupItem::TextOf(const CBallGroup& group) const {
  return NameAndCode(kTextBallGroup, group);
}

std::string CTreeListRegionSetItem::TextOf(const CBallRegions& set) const {
  return NameAndCode(kTextRegionSet, set);
}

std::string CTreeListRegionItem::TextOf(const CBallRegion& region) const {
  return NameAndCode(kTextRegion, region);
}

}  // namespace zorvane
