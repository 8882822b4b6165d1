#include "functions/number_functions.h"

#include <algorithm>
#include <array>

#include "expression/filter/evaluation_spares.h"
#include "expression/filter/filter_context.h"
#include "functions/history_statistics.h"
#include "functions/set_arguments.h"
#include "model/expression/number_sets.h"
#include "model/lottery/ball_model.h"

namespace zorvane {
namespace {

using enum ParameterType;
using Arguments = BuiltinFunction::Arguments;
using Numbers = std::vector<int>;
using Result = std::optional<FilterValue>;
// Replaces `numbers` with a list that it reads by the first arguments of a call.
using NumberReader = void (*)(Arguments, IFilterContext&, Numbers& numbers);
template <ParameterType... types>
constexpr std::array<ParameterType, sizeof...(types)> kTakes{types...};

template <class Kind>
FilterValue NewSet(IFilterContext& context, std::span<const int> numbers) {
  EvaluationSpares* spares = context.GetSpares();
  return FilterValue::OfObject(spares ? spares->sets.Make<Kind>(numbers) : MakeRef<Kind>(numbers));
}

const CBallGroup* FindGroup(const FilterValue& code, const IFilterContext& context) {
  return context.GetLanguage().lottery.FindGroupByCode(code.String());
}

void ReadCandidate(Arguments arguments, IFilterContext& context, Numbers& numbers) {
  const CBallGroup* group = FindGroup(arguments[0], context);
  numbers.clear();
  if (group) context.GetCandidateNumbers(*group, numbers);
}

template <Numbers (IFilterContext::*get)(const CBallGroup&) const>
void ReadGroup(Arguments arguments, IFilterContext& context, Numbers& numbers) {
  const CBallGroup* group = FindGroup(arguments[0], context);
  numbers = group ? (context.*get)(*group) : Numbers();
}

void ReadHistory(Arguments arguments, IFilterContext& context, Numbers& numbers) {
  const CBallGroup* group = FindGroup(arguments[1], context);
  numbers = group ? context.GetHistoryNumbers(arguments[0].Int(), *group) : Numbers();
}

void ReadNumber(Arguments arguments, IFilterContext&, Numbers& numbers) { numbers = {arguments[0].Int()}; }

void ReadSet(Arguments arguments, IFilterContext&, Numbers& numbers) { numbers = NumbersOf(arguments[0]); }

template <NumberReader read>
void ReadPlaces(Arguments arguments, IFilterContext& context, Numbers& numbers) {
  read(arguments, context, numbers);
  numbers = NumbersAtPlaces(numbers, arguments.back());
}

void ReadRanks(Arguments arguments, IFilterContext&, Numbers& numbers) {
  numbers = NumbersOf(arguments[0]);
  if (arguments[2].Bool() || arguments[2].Int() != 0) std::ranges::reverse(numbers);
  numbers = NumbersAtPlaces(numbers, arguments[1]);
}

// What a reader reads into: the context's kept list, so that reading a pick allocates nothing.
template <NumberReader read>
Numbers& Read(Arguments arguments, IFilterContext& context, Numbers& local) {
  EvaluationSpares* spares = context.GetSpares();
  Numbers& numbers = spares ? spares->numbers : local;
  read(arguments, context, numbers);
  return numbers;
}

template <NumberReader read>
Result GetAll(Arguments arguments, IFilterContext& context) {
  Numbers local;
  return NewSet<CMMLEOrderRepeatableBalls>(context, Read<read>(arguments, context, local));
}

template <NumberReader read>
Result GetOne(Arguments arguments, IFilterContext& context) {
  Numbers local;
  return FilterValue::OfInt(NumberAtPlace(Read<read>(arguments, context, local), arguments.back().Int()));
}

template <NumberReader read, ParameterType... leading>
constexpr NumberGetters kGetters{.all = {kTakes<leading...>, GetAll<read>},
                                 .one = {kTakes<leading..., Int>, GetOne<read>},
                                 .some = {kTakes<leading..., Set>, GetAll<ReadPlaces<read>>}};

Result GetNumberStatistic(Arguments arguments, IFilterContext& context) {
  const CBallGroup* group = FindGroup(arguments[0], context);
  const int position = arguments[1].Int();
  const int firstDraw = arguments[2].Int();
  const int count = arguments[3].Int();
  const StatisticSetting setting{.method = arguments[4].Int(), .passes = arguments[5].Int()};

  auto set = MakeRef<CMMLEStatisticBalls>();
  if (group && position >= 0 && position <= group->GetResultBallCount() && firstDraw >= 1 &&
      firstDraw <= context.GetHistoryCount()) {
    CNumberStatisticList list{{MakeStatisticGroup(*group)}};
    if (CountHistoryStatistics(list, context, count, firstDraw, setting)) {
      for (const CNumberStatistic& ball : list.groups.front().statistics) {
        set->AddBallStatistic(ball.GetNumber(), ball.GetFirstValue(position));
      }
    }
  }
  return FilterValue::OfObject(std::move(set));
}

Result AskAllNumber(Arguments arguments, IFilterContext& context) {
  const CBallGroup* group = FindGroup(arguments[0], context);
  return NewSet<CMMLEBalls>(context, group ? group->Numbers() : Numbers());
}

Result CheckCount(Arguments arguments, IFilterContext&) {
  const auto set = Query<IBallSet>(arguments[0].Object());
  return FilterValue::OfInt(set ? set->GetBallCount() : 0);
}

Result CheckCountIn(Arguments arguments, IFilterContext&) {
  const auto sorted = Query<ISortedBalls>(arguments[0].Object());
  const auto sortedOther = sorted ? Query<ISortedBalls>(arguments[1].Object()) : nullptr;
  if (sortedOther) return FilterValue::OfInt(sorted->Sorted().CountIn(sortedOther->Sorted()));

  const auto set = Query<IBallSet>(arguments[0].Object());
  const auto other = Query<IBallSet>(arguments[1].Object());
  int count = 0;
  for (int position = set && other ? set->GetBallCount() : 0; position >= 1; --position) {
    count += other->FindBall(set->GetBall(position)) > 0;
  }
  return FilterValue::OfInt(count);
}

Result AddCollection(Arguments arguments, IFilterContext& context) {
  Numbers numbers = NumbersOf(arguments[0]);
  const Numbers more = NumbersOf(arguments[1]);
  numbers.insert(numbers.end(), more.begin(), more.end());
  return NewSet<CMMLEBalls>(context, numbers);
}

// The numbers of the first set that are, or are not, in the second.
template <bool inSecond>
Result KeepNumbers(Arguments arguments, IFilterContext& context) {
  Numbers numbers = NumbersOf(arguments[0]);
  const auto second = Query<IBallSet>(arguments[1].Object());
  std::erase_if(numbers,
                [&second](int number) { return (second && second->FindBall(number) > 0) != inSecond; });
  return NewSet<CMMLEBalls>(context, numbers);
}

using SourceChange = bool (IFilterContext::*)(std::span<const int>);

template <SourceChange change, NumberReader read>
Result ChangeSource(Arguments arguments, IFilterContext& context) {
  Numbers numbers;
  read(arguments, context, numbers);
  return (context.*change)(numbers) ? Result(FilterValue::OfBool(true)) : std::nullopt;
}

template <SourceChange change>
constexpr SourceChanges kChanges{
    .one = {kTakes<Int>, ChangeSource<change, ReadNumber>},
    .some = {kTakes<Set>, ChangeSource<change, ReadSet>},
    .onSome = {kTakes<Set, Set>, ChangeSource<change, ReadPlaces<ReadSet>>},
    .onStatistic = {kTakes<Set, Set, BoolOrInt>, ChangeSource<change, ReadRanks>}};

}  // namespace

const NumberGetters kGetCandidate = kGetters<ReadCandidate, String>;
const NumberGetters kGetHistory = kGetters<ReadHistory, Int, String>;
const NumberGetters kGetTarget = kGetters<ReadGroup<&IFilterContext::GetTargetNumbers>, String>;
const NumberGetters kGetCheckedPick = kGetters<ReadGroup<&IFilterContext::GetCheckedPickNumbers>, String>;
const BuiltinFunction kGetNumberStatistic{.parameters = kTakes<String, Int, Int, Int, Int, Int>,
                                          .execute = GetNumberStatistic,
                                          .worthCaching = true};

const BuiltinFunction kPickOneNumber{kTakes<Set, Int>, GetOne<ReadSet>};
const BuiltinFunction kPickSomeNumber{kTakes<Set, Set>, GetAll<ReadPlaces<ReadSet>>};
const BuiltinFunction kAskAllNumber{kTakes<String>, AskAllNumber};
const BuiltinFunction kCheckCount{kTakes<Set>, CheckCount};
const BuiltinFunction kCheckCountIn{kTakes<Set, Set>, CheckCountIn};
const BuiltinFunction kAddCollection{kTakes<Set, Set>, AddCollection};
const BuiltinFunction kSubCollection{kTakes<Set, Set>, KeepNumbers<false>};
const BuiltinFunction kMulCollection{kTakes<Set, Set>, KeepNumbers<true>};

const SourceChanges kAddToSource = kChanges<&IFilterContext::AddSourceNumbers>;
const SourceChanges kKillFromSource = kChanges<&IFilterContext::KillSourceNumbers>;

}  // namespace zorvane
