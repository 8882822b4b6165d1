/*
 * Builds the lines of text that tree rows show for model objects. TextRow::Measure calls TextOf
 * when the row holds data of its type, then measures the result. Labels come from the text table
 * by id, and the helpers at the top hold the patterns that several rows share. Some texts depend
 * on the parent row as well as on the row's own data.
 */
#include "controls/tree/text_rows.h"

#include <fmt/format.h>

#include "controls/tree/tree_list_node.h"
#include "model/lottery/ball_model.h"
#include "model/pick/choose_source.h"
#include "model/rule/filter_item.h"
#include "model/rule/requirement.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/text.h"

namespace zorvane {
namespace {

const std::string& Text(int id) { return CTextTable::GetText(id); }

std::string ExpressionText(std::string_view expression) {
  return fmt::format("{}[ {} ]", Text(texts::kTreeExpression), expression);
}

std::string NameAndCode(int kind, const CodedItem& item) {
  return fmt::format("{}::{} {} = {}", Text(kind), item.GetName(), Text(texts::kTreeCode), item.GetCode());
}

std::string RegionName(const CRegionRequirement& region, int position, int digits) {
  // `digits` is the least width of the position, filled with spaces on the left: position 3 gives
  // "3" for 1 digit and " 3" for 2.
  return region.name.empty() ? fmt::format("{}{:{}}", Text(texts::kTreeUnnamedRegion), position, digits)
                             : region.name;
}

// 0 when the row above `node` does not show the region's set.
int PositionInParentSet(const CTreeListNode* node, const CRegionRequirement& region) {
  const CTreeListNode* parent = node ? node->GetParent() : nullptr;
  const auto* set = parent ? parent->GetItemData<const CRegionSetRequirement>() : nullptr;
  for (std::size_t index = 0; set && index < set->regions.size(); ++index) {
    // Compares addresses, not contents, so regions that look alike keep their own positions, while
    // a copy of a region is not found. The result counts from 1, which leaves 0 free for "not
    // found".
    if (&set->regions[index] == &region) return static_cast<int>(index) + 1;
  }
  return 0;
}

}  // namespace

std::string CTreeListFilterItem::TextOf(const CFilterItem& filter) const {
  return fmt::format("{}:{}    {}:{:3}    {}", Text(texts::kTreeTolerance),
                     Text(filter.tolerant ? texts::kTreeTolerant : texts::kTreeNotTolerant),
                     Text(texts::kTreeScore), filter.score, ExpressionText(filter.expression.text));
}

std::string CTreeListSourceFilterItem::TextOf(const CExpressionNode& call) const {
  return ExpressionText(call.text);
}

std::string CTreeListNumberSourceItem::TextOf(const CChooseSource& source) const {
  return source.displayText;
}

std::string CTreeListGroupItem::TextOf(const CGroupRequirement& group) const {
  return Text(texts::kTreeRequiredGroup) + "::" + group.groupName;
}

std::string CTreeListDistributionItem::TextOf(const CRegionSetRequirement& set) const {
  std::vector<std::string> counts;
  for (const CRegionRequirement& region : set.regions) {
    // One entry is added for each region, so the size so far plus one is the region's position,
    // counted from 1.
    const int position = static_cast<int>(counts.size()) + 1;
    // A region "A" that requires 2, followed by an unnamed one that requires 3, gives "A=2; " and
    // then the label for unnamed regions with "2=3".
    counts.push_back(fmt::format("{}={}", RegionName(region, position, 1), region.requiredCount));
  }
  return fmt::format("{}({})  {}", Text(texts::kTreeDistribution),
                     set.name.empty() ? Text(texts::kTreeUnnamedSet) : set.name, Join(counts, "; "));
}

std::string CTreeListPositionEditItem::TextOf(const CRegionRequirement& region) const {
  // The position is found through the owner node, so an unnamed region shows 0 until its node
  // hangs below the row of its set and is measured again.
  return fmt::format("{}::{}={:2}", Text(texts::kTreePosition),
                     RegionName(region, PositionInParentSet(GetOwner(), region), 2), region.requiredCount);
}

std::string CTreeListPositionItem::TextOf(const CRegionRequirement& region) const {
  // The qualified call picks the base version; a plain TextOf would call this override without
  // end. Doubled braces print as single ones and the format applies to each number, so 3 and 12
  // end the line with "{03,12}".
  return fmt::format("{} {{{:02}}}", CTreeListPositionEditItem::TextOf(region), fmt::join(region.balls, ","));
}

std::string CTreeListRegionGroupItem::TextOf(const CBallGroup& group) const {
  return NameAndCode(texts::kTreeBallGroup, group);
}

std::string CTreeListRegionSetItem::TextOf(const CBallRegions& set) const {
  return NameAndCode(texts::kTreeRegionSet, set);
}

std::string CTreeListRegionItem::TextOf(const CBallRegion& region) const {
  return NameAndCode(texts::kTreeRegion, region);
}

}  // namespace zorvane
