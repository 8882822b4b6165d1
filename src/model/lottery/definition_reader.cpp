/*
 * Walks the nested elements of a definition and builds the matching model items, with one Read
 * function per level. Each of them creates its own item, then passes ReadCountedChildren a lambda
 * that reads one child and adds it to that item. A failure travels up as null or false until
 * ReadBallModel or ReadPrizeModel clears the target. Within a group the order matters: its balls
 * are read first, because regions check their numbers against them.
 */
#include "model/lottery/definition_reader.h"

#include "model/lottery/definition_values.h"

namespace zorvane {
namespace {

constexpr int kContainerDepth = 3;

// Calls `read` with as many children as the parent's "count" announces. False when one of them is missing,
// has another name or is refused.
template <class Read>
bool ReadCountedChildren(const EsXmlNode& parent, std::string_view name, Read read) {
  // The count rules, not the children present: with a count of 2 and three children the third is
  // ignored, and a count of 0 or less succeeds without reading any.
  auto child = parent.Children().begin();
  for (int left = parent.Int("count"); left > 0; --left, ++child) {
    // The end test has to come first, since the other two dereference the iterator.
    if (child == parent.Children().end() || child->GetName() != name || !read(*child)) return false;
  }
  return true;
}

template <class Item>
std::unique_ptr<Item> NewItem(const EsXmlNode& element, std::string_view idAttribute = "ordr") {
  // The id and code are fixed at construction and identify the item in its collection, so they are
  // read before the remaining attributes.
  auto item = std::make_unique<Item>(element.Int(idAttribute), element.Text("code"));
  item->SetName(element.Text("name"));
  if constexpr (std::is_base_of_v<DescribedItem, Item>) item->SetText(element.Text("description"));
  // The condition is decided at compile time, so item types without an interface need no
  // SetBackgroundColour.
  if constexpr (std::is_base_of_v<IEsObject, Item>)
    item->SetBackgroundColour(ParseColour(element.Text("bgcolor")));
  return item;
}

bool ReadBalls(const EsXmlNode& element, CBallGroup& group) {
  const NumberTextList names = ParseNumberTextList(element.Text("ballnumbername"));
  // A group needs at least one ball, and a name list that was read only in part refuses the group
  // instead of giving it fewer balls.
  if (!names.complete || names.items.empty()) return false;
  for (const auto& [number, name] : names.items) {
    // AddBall answers null for a repeated number, so 1='a',1='b' refuses the group.
    if (!group.AddBall(std::make_unique<CBall>(number, name))) return false;
  }
  // Colours are optional decoration: `complete` is not checked, so the items before a malformed
  // one still apply, and numbers that the group lacks are skipped.
  for (const auto& [number, colour] : ParseNumberTextList(element.Text("ballnumberbgcolor")).items) {
    if (CBall* ball = group.FindBallByNumber(number)) ball->SetBackgroundColour(ParseColour(colour));
  }
  return true;
}

std::unique_ptr<CBallRegion> ReadRegion(const EsXmlNode& element, const CBallGroup& group) {
  auto region = NewItem<CBallRegion>(element);
  for (const int number : ParseNumberList(element.Text("balls"))) {
    // A region may only name balls of its group, each once. An unreadable piece repeats the number
    // before it, so "1,x,3" arrives as 1, 1, 3 and is refused here as a duplicate.
    if (!group.FindBallByNumber(number) || !region->AddBall(number)) return nullptr;
  }
  return region;
}

std::unique_ptr<CBallRegions> ReadRegionSet(const EsXmlNode& element, const CBallGroup& group) {
  auto set = NewItem<CBallRegions>(element);
  const auto addRegion = [&](const EsXmlNode& child) { return set->AddRegion(ReadRegion(child, group)); };
  return ReadCountedChildren(element, "ballregion", addRegion) ? std::move(set) : nullptr;
}

std::unique_ptr<CBallGroup> ReadGroup(const EsXmlNode& element) {
  auto group = NewItem<CBallGroup>(element);
  group->SetRepeat(element.Int("repeat"));
  // Without "order" both values stay 0, even when "orderex" is present.
  if (element.GetAttribute("order")) group->SetOrder(element.Int("order"), element.Int("orderex"));
  group->SetResultCount(element.Int("resultcount"));
  // Falls back to the result count, which therefore has to be set on the line before.
  group->SetChooseCount(element.Int("choosecount", group->GetResultBallCount()));
  group->SetResultName(element.Text("resultname"));
  group->SetColours(ParseBallColours(element.Text("ballcolor")));
  group->SetShape(ParseDisplayMode(element.Text("balldisplaymode")));
  // The code becomes part of column names, so it is checked here, before any ball is read.
  if (!IsSafeCode(group->GetCode()) || !ReadBalls(element, *group)) return nullptr;
  const auto addSet = [&](const EsXmlNode& child) {
    return group->AddRegionSet(ReadRegionSet(child, *group));
  };
  return ReadCountedChildren(element, "ballregions", addSet) ? std::move(group) : nullptr;
}

std::unique_ptr<CPrizeBallGroupRange> ReadRange(const EsXmlNode& element) {
  auto range = NewItem<CPrizeBallGroupRange>(element);
  range->from = ParseNumberList(element.Text("from"));
  range->to = ParseNumberList(element.Text("to"));
  range->fromValueCount = element.Int("vcfrom");
  range->toValueCount = element.Int("vcto");
  range->ordered = element.Int("o") != 0;
  range->matchCount = element.Int("ok");
  return range;
}

std::unique_ptr<CPrizeCondition> ReadCondition(const EsXmlNode& element, const ConditionParser& parser) {
  auto condition = NewItem<CPrizeCondition>(element);
  if (const std::string_view text = element.Text("expression"); !text.empty()) {
    // A condition without an expression is accepted as it is. One with text needs both a parser
    // and a valid result, because a null expression refuses the condition.
    condition->SetExpression(parser ? parser(text) : nullptr);
    if (!condition->GetExpression()) return nullptr;
  }
  const auto addRange = [&](const EsXmlNode& child) { return condition->AddRange(ReadRange(child)); };
  return ReadCountedChildren(element, "forballgroup", addRange) ? std::move(condition) : nullptr;
}

std::unique_ptr<CPrize> ReadPrize(const EsXmlNode& element, const ConditionParser& parser) {
  // Prizes take their id from "order", whereas the other items use the default "ordr".
  auto prize = NewItem<CPrize>(element, "order");
  prize->money = element.Int("money");
  prize->moneyDescription = element.Text("moneydescription");
  const auto addCondition = [&](const EsXmlNode& child) {
    return prize->AddCondition(ReadCondition(child, parser));
  };
  return ReadCountedChildren(element, "condition", addCondition) ? std::move(prize) : nullptr;
}

std::unique_ptr<CGameClass> ReadGameClass(const EsXmlNode& element, const ConditionParser& parser) {
  auto gameClass = NewItem<CGameClass>(element);
  if (!IsSafeCode(gameClass->GetCode())) return nullptr;
  const auto addPrize = [&](const EsXmlNode& child) { return gameClass->AddPrize(ReadPrize(child, parser)); };
  return ReadCountedChildren(element, "prize", addPrize) ? std::move(gameClass) : nullptr;
}

}  // namespace

// Groups go straight into the target as they are read, so when the third of five fails, two are
// already there and the second RemoveAllGroups drops them. A list that announces no groups also
// answers false.
bool ReadBallModel(const CLotteryDefinition& definition, CLotteryBall& target) {
  target.RemoveAllGroups();
  const EsXmlNode* groups = definition.FindNode("ballgroups", kContainerDepth);
  const auto addGroup = [&](const EsXmlNode& child) { return target.AddGroup(ReadGroup(child)); };
  if (!groups || !ReadCountedChildren(*groups, "ballgroup", addGroup)) target.RemoveAllGroups();
  return target.GetGroupCount() > 0;
}

bool ReadPrizeModel(const CLotteryDefinition& definition, const ConditionParser& parser,
                    CLotteryPrize& target) {
  // Clearing first means that a missing "lotteryprize" element cannot leave the classes of the
  // previous definition behind.
  target.Clear();
  const EsXmlNode* classes = definition.FindNode("lotteryprize", kContainerDepth);
  const auto addClass = [&](const EsXmlNode& child) {
    return target.AddGameClass(ReadGameClass(child, parser));
  };
  if (!classes || !ReadCountedChildren(*classes, "gameclass", addClass)) target.Clear();
  return target.GetGameClassCount() > 0;
}

}  // namespace zorvane
