// The part of CConfigDocument that keeps the user's own region sets.

#include <limits>
#include <list>

#include "model/environment/config_document.h"
#include "model/lottery/definition_values.h"

namespace zorvane {
namespace {

constexpr int kChildren = 2;  // The search depth that reaches an element's own children.

// A set or region is found by its position among all the children of its parent, up to the parent's
// "count". A position whose element has another name, or no code, holds none, and the later ones are still
// read.
bool IsReadable(const EsXmlNode& child, std::string_view name) {
  return child.GetName() == name && !child.Text("code").empty();
}

std::vector<const EsXmlNode*> ReadableChildren(const EsXmlNode& parent, std::string_view name) {
  std::vector<const EsXmlNode*> children;
  const int count = parent.Int("count");
  int position = 0;
  for (const EsXmlNode& child : parent.Children()) {
    if (++position > count) break;
    if (IsReadable(child, name)) children.push_back(&child);
  }
  return children;
}

template <class Item>
std::unique_ptr<Item> NewItem(const EsXmlNode& element, int id) {
  auto item = std::make_unique<Item>(id, element.Text("code"));
  item->SetName(element.Text("name"));
  item->SetBackgroundColour(ParseColour(element.Text("bgcolor")));
  return item;
}

std::unique_ptr<CBallRegions> ReadUserRegionSet(const EsXmlNode& element, int id, const CBallGroup& group) {
  auto set = NewItem<CBallRegions>(element, id);
  set->SetUserDefined(true);
  for (const EsXmlNode* child : ReadableChildren(element, "ballregion")) {
    auto region = NewItem<CBallRegion>(*child, child->Int("ordr"));
    for (const int number : ParseNumberList(child->Text("balls"))) {
      if (group.FindBallByNumber(number)) region->AddBall(number);
    }
    set->AddRegion(std::move(region));
  }
  return set;
}

// The sets of a "ballgroup" element that ReadUserRegionSets takes; one whose order number is negative is
// passed over.
std::vector<const EsXmlNode*> ReadUserSetElements(const EsXmlNode& groupElement) {
  std::vector<const EsXmlNode*> sets = ReadableChildren(groupElement, "ballregions");
  std::erase_if(sets, [](const EsXmlNode* set) { return set->Int("ordr") < 0; });
  return sets;
}

// Adds the sets of a "ballgroup" element to the group, behind the sets it has, and gives the elements whose
// sets the group took.
std::vector<const EsXmlNode*> AddUserRegionSets(const EsXmlNode& groupElement, CBallGroup& group) {
  std::vector<const EsXmlNode*> taken;
  const std::int64_t firstId = std::int64_t{group.RegionSets().GetLastId()} + 1;
  for (const EsXmlNode* element : ReadUserSetElements(groupElement)) {
    const std::int64_t id = firstId + element->Int("ordr");
    if (id > std::numeric_limits<int>::max()) continue;
    if (group.AddRegionSet(ReadUserRegionSet(*element, static_cast<int>(id), group)))
      taken.push_back(element);
  }
  return taken;
}

// The elements whose sets ReadUserRegionSets gives that group: the reading is done again on a group that
// holds only the group's own sets, which decide what is refused.
std::vector<const EsXmlNode*> TakenUserRegionSets(const EsXmlNode& groupElement, const CBallGroup& group) {
  CBallGroup own(group.GetId(), group.GetCode());
  for (const auto& set : group.RegionSets()) {
    if (!set->IsUserDefined()) own.AddRegionSet(std::make_unique<CBallRegions>(set->GetId(), set->GetCode()));
  }
  return AddUserRegionSets(groupElement, own);
}

EsXmlNode& FindOrAppend(EsXmlNode& parent, std::string_view name) {
  EsXmlNode* child = parent.FindNode(name, kChildren);
  return child ? *child : parent.AppendChild(name);
}

EsXmlNode& FindOrAppend(EsXmlNode& parent, std::string_view name, std::string_view code) {
  EsXmlNode* child = parent.FindNodeByAttribute(name, "code", code, kChildren);
  return child ? *child : parent.AppendChild(name).SetAttribute("code", code);
}

void AddUserRegion(EsXmlNode& setElement, const CBallRegion& region) {
  EsXmlNode& element = setElement.AppendChild("ballregion");
  element.SetAttribute("code", region.GetCode())
      .SetAttribute("name", region.GetName())
      .SetAttribute("ordr", std::ssize(setElement.Children()))
      .SetAttribute("balls", FormatNumberList(region.Numbers()))
      .SetAttribute("bgcolor", FormatColour(region.GetBackgroundColour()));
}

}  // namespace

EsXmlNode& AddUserRegionSet(EsXmlNode& groupElement, const CBallRegions& set) {
  EsXmlNode& element = groupElement.AppendChild("ballregions");
  element.SetAttribute("code", set.GetCode())
      .SetAttribute("name", set.GetName())
      .SetAttribute("count", set.GetRegionCount())
      .SetAttribute("ordr", std::ssize(groupElement.Children()))
      .SetAttribute("bgcolor", FormatColour(set.GetBackgroundColour()));
  for (const auto& region : set.Regions()) AddUserRegion(element, *region);
  return element;
}

const EsXmlNode* CConfigDocument::FindUserBallGroup(std::string_view lotteryCode,
                                                    std::string_view groupCode) const {
  const ScopedLock guard(lock_);
  const EsXmlNode* node = FindNode("lotteryuserdata", 3);
  if (node) node = node->FindNode("myballregions", kChildren);
  if (node) node = node->FindNodeByAttribute("lottery", "code", lotteryCode, kChildren);
  return node ? node->FindNodeByAttribute("ballgroup", "code", groupCode, kChildren) : nullptr;
}

void CConfigDocument::ReadUserRegionSets(std::string_view lotteryCode, CBallGroup& group) const {
  const ScopedLock guard(lock_);
  if (const EsXmlNode* groupElement = FindUserBallGroup(lotteryCode, group.GetCode()))
    AddUserRegionSets(*groupElement, group);
}

bool CConfigDocument::WriteUserRegionSets(std::string_view lotteryCode, const CBallGroup& group) {
  const ScopedLock guard(lock_);
  EsXmlNode* product = FindProductElement();
  if (!product || lotteryCode.empty()) return false;
  EsXmlNode& regions = FindOrAppend(FindOrAppend(*product, "lotteryuserdata"), "myballregions");
  EsXmlNode& element =
      FindOrAppend(FindOrAppend(regions, "lottery", lotteryCode), "ballgroup", group.GetCode());
  // The sets take the first places, numbered 1, 2, 3, ... What the reading did not give the group stays, as
  // it was, behind them: an element within the count stays within it, and one beyond it stays unread.
  const std::vector<const EsXmlNode*> taken = TakenUserRegionSets(element, group);
  const int count = element.Int("count");
  std::list<EsXmlNode> kept;
  int position = 0, keptWithinCount = 0;
  for (auto child = element.Children().begin(); child != element.Children().end();) {
    const auto next = std::next(child);
    const bool withinCount = ++position <= count;
    if (std::ranges::count(taken, &*child) == 0) {
      keptWithinCount += withinCount;
      kept.splice(kept.end(), element.Children(), child);
    }
    child = next;
  }
  element.Children().clear();
  for (const auto& set : group.RegionSets()) {
    if (set->IsUserDefined()) AddUserRegionSet(element, *set);
  }
  element.SetAttribute("count", std::ssize(element.Children()) + keptWithinCount);
  element.Children().splice(element.Children().end(), kept);
  return true;
}

}  // namespace zorvane
