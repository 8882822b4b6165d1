// The three kinds of number set, and the passage of values between scripts and the filter language.
#include "model/expression/number_sets.h"
#include "script/classes/script_classes.h"

namespace zorvane {
namespace {

// Set is the interface that scripts work on and Made the class that a construction creates. Both
// are given because a script may also hold a set of another make behind the same interface.
template <class Set, class Made>
ScriptClassOf<Set> MakeSetClass(const NumberSetKind& kind,
                                std::vector<typename ScriptClassOf<Set>::MethodRow> methods) {
  // `methods` is this function's own copy, already holding what is special to the kind. The
  // methods common to the three kinds are added behind those.
  methods.insert(methods.end(), {{"clearball", &Set::ClearBall},
                                 {"getballcount", &Set::GetBallCount},
                                 {"addball", &Set::AddBall},
                                 {"delball", [](Set& set, int number) { return set.DelBall(number) > 0; }},
                                 {"findball", &Set::FindBall},
                                 {"getball", &Set::GetBall}});
  // The class name comes from the kind's own description, so it is written in one place. Only the
  // code and the name of a set can be changed by a script.
  return {kind.scriptClass,
          {{"classname", &Set::GetClassName, kIgnoreWrites},
           {"objectcode", &Set::GetObjectCode, &Set::SetObjectCode},
           {"objectname", &Set::GetObjectName, &Set::SetObjectName},
           {"objectid", &Set::GetObjectId, kIgnoreWrites}},
          methods,
          {.construct = [] { return ScriptClassOf<Set>::SharedFromCounted(MakeRef<Made>()); }}};
}

// Scripts cannot pass an address to be filled, so this and the next two functions turn such
// parameters into results. The variable starts at 0, which is the answer if the call leaves it
// alone.
int StatisticAt(IStatisticBallSet& set, int position) {
  int statistic = 0;
  set.GetBallStatistic(position, &statistic);
  return statistic;
}

int NumberOfRank(IStatisticBallSet& set, int rank, bool descending) {
  // Null says that the statistic is not wanted; StatisticOfRank makes the same look-up and keeps
  // the statistic instead of the number.
  return set.GetBallWithStatisticOrder(rank, descending, nullptr);
}

int StatisticOfRank(IStatisticBallSet& set, int rank, bool descending) {
  int statistic = 0;
  set.GetBallWithStatisticOrder(rank, descending, &statistic);
  return statistic;
}

// Wraps a set in the class of its kind.
ScriptValue ShareSet(IFilterObject* object) {
  // The special interfaces are asked for first. Both derive from IBallSet, so asking for that
  // first would give every set the plain class, and scripts would lose the statistic and order
  // methods.
  if (auto set = Query<IStatisticBallSet>(object)) return ClassFilterStatisticBalls().Share(set);
  if (auto set = Query<IOrderRepeatableBallSet>(object)) return ClassFilterOrderRepeatableBalls().Share(set);
  return ClassFilterBalls().Share(Query<IBallSet>(object));
}

// The reverse of ShareSet. A script object is known by the native type of its class, so each of
// the three has to be tried; the first two then convert to their base. Null means that the value
// is no number set.
IBallSet* SetIn(const ScriptValue& value) {
  if (IBallSet* set = NativeOf<IStatisticBallSet>(value)) return set;
  if (IBallSet* set = NativeOf<IOrderRepeatableBallSet>(value)) return set;
  return NativeOf<IBallSet>(value);
}

}  // namespace

const ScriptClassOf<IBallSet>& ClassFilterBalls() {
  // The plain kind adds nothing to the common methods.
  static const auto type = MakeSetClass<IBallSet, CMMLEBalls>(kBallsClass, {});
  return type;
}

const ScriptClassOf<IStatisticBallSet>& ClassFilterStatisticBalls() {
  using Set = IStatisticBallSet;
  // The statistic arrives as a ScriptWhole and the ball number as an int, which is why adding and
  // modifying go through lambdas. The last four rows answer questions by position or by rank.
  static const auto type = MakeSetClass<Set, CMMLEStatisticBalls>(
      kStatisticBallsClass,
      {{"clearballstatistic", &Set::ClearBallStatistic},
       {"addballstatistic",
        [](Set& set, int number, ScriptWhole statistic) { return set.AddBallStatistic(number, statistic); }},
       {"modballstatistic",
        [](Set& set, int number, ScriptWhole statistic) { return set.ModBallStatistic(number, statistic); }},
       {"getballstatistic", &StatisticAt},
       {"findballstatisticorder", &Set::FindBallStatisticOrder},
       {"getballwithstatisticorder", &NumberOfRank},
       {"getballstatisticwithstatisticorder", &StatisticOfRank}});
  return type;
}

const ScriptClassOf<IOrderRepeatableBallSet>& ClassFilterOrderRepeatableBalls() {
  using Set = IOrderRepeatableBallSet;
  // The common delball, which goes by number, stays available beside these four methods.
  static const auto type = MakeSetClass<Set, CMMLEOrderRepeatableBalls>(
      kOrderRepeatableBallsClass, {{"addrepeatableball", &Set::AddRepeatableBall},
                                   {"deloneball", &Set::DelOneBall},
                                   {"delballatorder", &Set::DelBallAtOrder},
                                   {"getballatorder", &Set::GetBallAtOrder}});
  return type;
}

ScriptValue ToScriptValue(const FilterValue& value) {
  // The default takes in objects and also a value that is not there; both go through ShareSet.
  switch (value.Type()) {
    case FilterValueType::Bool:
      return value.Bool();
    case FilterValueType::Int:
      return value.Int();
    case FilterValueType::Float:
      return value.Float();
    case FilterValueType::String:
      // The text is copied, so the script's value does not depend on the life of the filter value.
      return std::string(value.String());
    default:
      return ShareSet(value.Object());
  }
}

FilterValue ToFilterValue(const ScriptValue& value) {
  // get_if matches the exact type held, so nothing is converted on the way: true stays a Bool and
  // does not become the Int 1, and a 2.0 held as double becomes a Float.
  if (const auto* flag = std::get_if<bool>(&value)) return FilterValue::OfBool(*flag);
  if (const auto* whole = std::get_if<int>(&value)) return FilterValue::OfInt(*whole);
  if (const auto* number = std::get_if<double>(&value)) return FilterValue::OfFloat(*number);
  if (const auto* text = std::get_if<std::string>(&value)) return FilterValue::OfString(*text);
  // A null pointer has two causes here, which the next line tells apart: a script's null becomes
  // an object value holding null, while undefined or a foreign object falls through to no value.
  // RefPtr keeps a real set alive for as long as the filter value has it.
  IFilterObject* set = SetIn(value);
  if (set || std::holds_alternative<std::nullptr_t>(value)) return FilterValue::OfObject(RefPtr(set));
  return {};
}

}  // namespace zorvane
