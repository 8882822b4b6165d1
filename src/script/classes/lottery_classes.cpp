// The read-only views of the lottery definition, and the lists of control items.
#include "script/classes/script_classes.h"

namespace zorvane {
namespace {

// These three templates give the classes below one accessor each for members that they share. Item
// is taken by non-const reference to fit a getter over the class's native, and the result is a
// string of its own, not a view into the model.
template <class Item>
std::string Code(Item& item) {
  return item.GetCode();
}
template <class Item>
std::string Name(Item& item) {
  return item.GetName();
}
// Scripts get colours as text, in the form that ScriptColourText writes.
template <class Item>
std::string Background(Item& item) {
  return ScriptColourText(item.GetBackgroundColour());
}

// The class functions stand in the order from ball to group, because each is a template argument
// of the finders in a later one and must be declared before that.
const ScriptClassOf<CBall>& ClassBall() {
  // Each property has kIgnoreWrites in place of a setter, and there are no methods, so a script
  // cannot change a ball through this class.
  static const ScriptClassOf<CBall> type("ClassBall",
                                         {{"number", &CBall::GetNumber, kIgnoreWrites},
                                          {"name", &Name<CBall>, kIgnoreWrites},
                                          {"colorbackground", &Background<CBall>, kIgnoreWrites}},
                                         {});
  return type;
}

const ScriptClassOf<CBallRegion>& ClassBallRegion() {
  using Region = CBallRegion;
  // GetBallAt is bound directly and not through kFinds, so its result is not wrapped as a
  // ClassBall.
  static const ScriptClassOf<Region> type("ClassBallRegion",
                                          {{"code", &Code<Region>, kIgnoreWrites},
                                           {"name", &Name<Region>, kIgnoreWrites},
                                           {"colorbackground", &Background<Region>, kIgnoreWrites}},
                                          {{"getballcount", &Region::GetBallCount},
                                           {"findballwithindex", &Region::GetBallAt},
                                           {"checkballindex", &Region::HasBall}});
  return type;
}

// Turns a look-up of the model into a method that answers an object of the found item's class, or null.
template <auto kClass, auto kFind>
struct Finder;
// Matches const look-ups that take one key and return a pointer; another signature has no
// definition and fails to compile. The key type follows from the look-up, so the same template
// serves searches by index, number, name and code.
template <auto kClass, class Item, class Owner, class Key, Item* (Owner::*kFind)(Key) const>
struct Finder<kClass, kFind> {
  // Borrow takes no share in the item, which still belongs to the model: the model has to outlive
  // the script's object. kClass is the function and not the class object, as the latter exists
  // only once the function has run.
  static ScriptValue Find(Owner& owner, Key key) { return kClass().Borrow((owner.*kFind)(key)); }
};
// A plain function pointer, which is what the method tables take.
template <auto kClass, auto kFind>
constexpr auto kFinds = &Finder<kClass, kFind>::Find;

const ScriptClassOf<CBallRegions>& ClassBallRegions() {
  using Set = CBallRegions;
  // The flag userdefined is turned from bool into int, so scripts read 1 or 0. The finders lead
  // one level down, to ClassBallRegion.
  static const ScriptClassOf<Set> type(
      "ClassBallRegions",
      {{"code", &Code<Set>, kIgnoreWrites},
       {"name", &Name<Set>, kIgnoreWrites},
       {"userdefined", [](Set& set) { return int{set.IsUserDefined()}; }, kIgnoreWrites},
       {"colorbackground", &Background<Set>, kIgnoreWrites}},
      {{"getballregioncount", &Set::GetRegionCount},
       {"findballregionwithindex", kFinds<ClassBallRegion, &Set::GetRegionAt>},
       {"findballregionwithcode", kFinds<ClassBallRegion, &Set::FindRegionByCode>}});
  return type;
}

const ScriptClassOf<CBallGroup>& ClassBallGroup() {
  using Group = CBallGroup;
  // The lambdas return by value, so a script holds a copy even where a getter returns a reference.
  // The finders lead to two classes: single balls, and the region sets from which a script goes on
  // to regions.
  static const ScriptClassOf<Group> type(
      "ClassBallGroup",
      {{"code", &Code<Group>, kIgnoreWrites},
       {"name", &Name<Group>, kIgnoreWrites},
       {"order", [](Group& group) { return group.GetOrder(); }, kIgnoreWrites},
       {"repeat", &Group::GetRepeat, kIgnoreWrites},
       {"resultballcount", &Group::GetResultBallCount, kIgnoreWrites},
       {"resultballname", [](Group& group) { return group.GetResultName(); }, kIgnoreWrites},
       {"chooseballcount", &Group::GetChooseBallCount, kIgnoreWrites},
       {"colorball", [](Group& group) { return ScriptColourText(group.GetBallColour()); }, kIgnoreWrites},
       {"colortext", [](Group& group) { return ScriptColourText(group.GetTextColour()); }, kIgnoreWrites},
       {"ballcontent", &Group::GetBallContent, kIgnoreWrites},
       {"ballcontentarrange", &Group::GetBallContentArrange, kIgnoreWrites},
       {"ballshape", &Group::GetBallShape, kIgnoreWrites},
       {"ballshapearrange", &Group::GetBallShapeArrange, kIgnoreWrites},
       {"colorbackground", &Background<Group>, kIgnoreWrites}},
      {{"getballcount", &Group::GetBallCount},
       {"findballwithindex", kFinds<ClassBall, &Group::GetBallAt>},
       {"findballwithnumber", kFinds<ClassBall, &Group::FindBallByNumber>},
       {"findballwithname", kFinds<ClassBall, &Group::FindBallByName>},
       {"getballregionscount", &Group::GetRegionSetCount},
       {"findballregionswithindex", kFinds<ClassBallRegions, &Group::GetRegionSetAt>},
       {"findballregionswithcode", kFinds<ClassBallRegions, &Group::FindRegionSetByCode>}});
  return type;
}

// RefPtr takes a reference of its own to the item, so the script's object stays valid after the
// item is removed from its list. The pointer may be null: finditemwithindex passes null for a
// place that is not in the list.
ScriptValue ShareItem(CRangeValueList* item) { return ClassControlItemRangeValue().Share(RefPtr(item)); }

}  // namespace

// The pointers are to local statics and stay valid until the program ends. The function is in this
// file because four of the five classes are visible only here.
std::vector<const ScriptClass*> CommonScriptConstructors() {
  return {&ClassValue(), &ClassBallGroup(), &ClassBallRegions(), &ClassBallRegion(), &ClassBall()};
}

// The top of the chain: from here a script reaches a group, then its balls or region sets, and
// then the regions.
const ScriptClassOf<CLotteryBall>& ClassLotteryBall() {
  static const ScriptClassOf<CLotteryBall> type(
      "ClassLotteryBall", {},
      {{"getballgroupcount", &CLotteryBall::GetGroupCount},
       {"findballgroupwithindex", kFinds<ClassBallGroup, &CLotteryBall::GetGroupAt>},
       {"findballgroupwithcode", kFinds<ClassBallGroup, &CLotteryBall::FindGroupByCode>}});
  return type;
}

ScriptValue BorrowLotteryBall(const CLotteryBall& balls) {
  // Borrow wants a non-const pointer, hence the cast. It holds only as long as this class and
  // those reached from it do nothing but read: a method or setter that writes would change a model
  // that the caller passed as const. The model must also outlive the script's object.
  return ClassLotteryBall().Borrow(const_cast<CLotteryBall*>(&balls));
}

// One control item, with its list of values and titles and a current value. Scripts get such
// objects from ClassControlItemRangeValues, which shares them through ShareItem, so changes are
// made to the item in the list itself.
const ScriptClassOf<CRangeValueList>& ClassControlItemRangeValue() {
  using Item = CRangeValueList;
  static const ScriptClassOf<Item> type("ClassControlItemRangeValue", {},
                                        {{"clearvalue", &Item::ClearValues},
                                         {"getvaluecount", &Item::GetValueCount},
                                         {"addvalue", &Item::Add},
                                         {"delvalue", &Item::DeleteValue},
                                         {"findvalueindex", &Item::FindValue},
                                         {"findvaluewithindex", &Item::GetValue},
                                         {"findtitlewithindex", &Item::GetTitle},
                                         {"setcurrentvalue",
                                          [](Item& item, std::string_view value) {
                                            // The value is not compared with those in the list, so
                                            // one that was never added is stored too, and the
                                            // method answers true either way.
                                            item.currentValue = value;
                                            return true;
                                          }},
                                         {"getcurrentvalue", &Item::currentValue}});
  return type;
}

const ScriptClassOf<CRangeValueLists>& ClassControlItemRangeValues() {
  using Items = CRangeValueLists;
  // additem answers the item it has just made, so that a script can go on to fill it. A
  // constructed collection carries its own reference count, which is why it goes through
  // SharedFromCounted and not make_shared as ClassValue does.
  static const ScriptClassOf<Items> type(
      "ClassControlItemRangeValues", {},
      {{"clearitem", &Items::ClearLists},
       {"getitemcount", &Items::GetListCount},
       {"additem", [](Items& items, std::string_view code, ValueClass data,
                      RangeClass range) { return ShareItem(items.Add(code, data, range)); }},
       {"delitem", &Items::DeleteList},
       {"finditemwithindex",
        [](Items& items, int place) {
          // Scripts count places from 1 and the vector from 0. With three items, place 3 reads
          // element 2, while 0 and 4 give a null item; without the test they would index outside
          // the vector.
          return ShareItem(place >= 1 && place <= items.GetListCount() ? items.Lists()[place - 1].get()
                                                                       : nullptr);
        }},
       {"finditemwithcode", [](Items& items, std::string_view code) { return ShareItem(items.Find(code)); }}},
      {.construct = [] { return ScriptClassOf<Items>::SharedFromCounted(MakeRef<Items>()); }});
  return type;
}

}  // namespace zorvane
