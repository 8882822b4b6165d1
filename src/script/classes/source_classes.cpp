// The classes through which a source filter edits the numbers that a pick is about to draw from.
#include "model/pick/choose_source.h"
#include "script/classes/host_routine.h"
#include "script/classes/script_classes.h"

namespace zorvane {
namespace {

using Source = IChooseSourceAccess;
using RuleSource = IRuleChooseSourceAccess;

template <auto kOperation>
constexpr auto kSource = kThroughHost<&CFunctionHost::GetChooseSourceAccess, kOperation>;
template <auto kOperation>
constexpr auto kRuleSource = kThroughHost<&CFunctionHost::GetRuleChooseSourceAccess, kOperation>;

// The methods with "ex" in their names count in number order.
enum Order { kAsAdded, kByNumber };

template <Order kOrder, auto kFind>
int Find(CFunctionHost& host, int number) {
  int place = 0;
  int rank = 0;
  kFind(host, number, &place, &rank);
  return kOrder == kAsAdded ? place : rank;
}

template <Order kOrder>
int PlaceOf(CFunctionHost& host, int index) {
  return kOrder == kAsAdded ? index : host.schemeSource->balls.PlaceOfRank(index);
}

template <Order kOrder, int CSourceBall::*kField>
int GetField(CFunctionHost& host, int index) {
  const CSourceBall* ball = host.schemeSource->balls.GetAt(PlaceOf<kOrder>(host, index));
  return ball ? ball->*kField : kNoNumber;
}

template <Order kOrder, int CSourceBall::*kField>
bool SetField(CFunctionHost& host, int index, ScriptWhole value) {
  CSourceBall* ball = host.schemeSource->balls.GetAt(PlaceOf<kOrder>(host, index));
  if (ball) ball->*kField = value;
  return ball != nullptr;
}

// A number below 0, which a number that is missing or no number gives too, is no ball.
template <Order kOrder>
bool Renumber(CFunctionHost& host, int index, int number) {
  return number >= 0 && host.schemeSource->balls.Renumber(PlaceOf<kOrder>(host, index), number);
}

bool AddSourceBall(CFunctionHost& host, int number, std::optional<ScriptWhole> p0,
                   std::optional<ScriptWhole> a, std::optional<ScriptWhole> s,
                   std::optional<ScriptWhole> p1) {
  return kSource<&Source::AddSourceBall>(host, number, p0.value_or(ScriptWhole{1}), a.value_or(ScriptWhole{}),
                                         s.value_or(ScriptWhole{}), p1.value_or(ScriptWhole{}));
}

}  // namespace

const HostClass& ClassChooseSource() {
  static const HostClass type("ClassChooseSource", {},
                              {{"getdt", kSource<&Source::GetDt>},
                               {"getcc", kSource<&Source::GetCc>},
                               {"gettargetordercount", kSource<&Source::GetTargetOrderCount>},
                               {"gettargetorder", kSource<&Source::GetTargetOrder>},
                               {"gettargetorderex", kSource<&Source::GetTargetOrderEx>},
                               {"gettargetorderindex", kSource<&Source::GetTargetOrderIndex>},
                               {"gettargetorderexindex", kSource<&Source::GetTargetOrderExIndex>},
                               {"clearsourceball", kSource<&Source::ClearSourceBall>},
                               {"getsourceballcount", kSource<&Source::GetSourceBallCount>},
                               {"addsourceball", &AddSourceBall},
                               {"findsourceball", &Find<kAsAdded, kSource<&Source::FindSourceBall>>},
                               {"findsourceballex", &Find<kByNumber, kSource<&Source::FindSourceBall>>},
                               {"delsourceball", kSource<&Source::DelSourceBall>},
                               {"delsourceballex", kSource<&Source::DelSourceBallEx>},
                               {"getsourceball", &GetField<kAsAdded, &CSourceBall::number>},
                               {"getsourceballp0", &GetField<kAsAdded, &CSourceBall::p0>},
                               {"getsourceballa", &GetField<kAsAdded, &CSourceBall::a>},
                               {"getsourceballs", &GetField<kAsAdded, &CSourceBall::s>},
                               {"getsourceballp1", &GetField<kAsAdded, &CSourceBall::p1>},
                               {"getsourceballex", &GetField<kByNumber, &CSourceBall::number>},
                               {"getsourceballexp0", &GetField<kByNumber, &CSourceBall::p0>},
                               {"getsourceballexa", &GetField<kByNumber, &CSourceBall::a>},
                               {"getsourceballexs", &GetField<kByNumber, &CSourceBall::s>},
                               {"getsourceballexp1", &GetField<kByNumber, &CSourceBall::p1>},
                               {"modsourceball", &Renumber<kAsAdded>},
                               {"modsourceballp0", &SetField<kAsAdded, &CSourceBall::p0>},
                               {"modsourceballa", &SetField<kAsAdded, &CSourceBall::a>},
                               {"modsourceballs", &SetField<kAsAdded, &CSourceBall::s>},
                               {"modsourceballp1", &SetField<kAsAdded, &CSourceBall::p1>},
                               {"modsourceballex", &Renumber<kByNumber>},
                               {"modsourceballexp0", &SetField<kByNumber, &CSourceBall::p0>},
                               {"modsourceballexa", &SetField<kByNumber, &CSourceBall::a>},
                               {"modsourceballexs", &SetField<kByNumber, &CSourceBall::s>},
                               {"modsourceballexp1", &SetField<kByNumber, &CSourceBall::p1>}},
                              {.isUsable = [](CFunctionHost& host) { return host.schemeSource != nullptr; }});
  return type;
}

const HostClass& ClassRuleChooseSource() {
  static const HostClass type(
      "ClassRuleChooseSource", {},
      {{"clearsourceball", kRuleSource<&RuleSource::ClearSourceBall>},
       {"getsourceballcount", kRuleSource<&RuleSource::GetSourceBallCount>},
       {"addsourceball", kRuleSource<&RuleSource::AddSourceBall>},
       {"delsourceball", kRuleSource<&RuleSource::DelSourceBall>},
       {"getsourceball", kRuleSource<&RuleSource::GetSourceBall>},
       {"modsourceball", kRuleSource<&RuleSource::ModSourceBall>},
       {"findsourceball", &Find<kAsAdded, kRuleSource<&RuleSource::FindSourceBall>>},
       {"findsourceballex", &Find<kByNumber, kRuleSource<&RuleSource::FindSourceBall>>},
       {"delsourceballex", kRuleSource<&RuleSource::DelSourceBallEx>},
       {"getsourceballex", kRuleSource<&RuleSource::GetSourceBallEx>},
       {"modsourceballex", kRuleSource<&RuleSource::ModSourceBallEx>},
       {"clearuppersourceball", kRuleSource<&RuleSource::ClearUpperSourceBall>},
       {"getuppersourceballcount", kRuleSource<&RuleSource::GetUpperSourceBallCount>},
       {"adduppersourceball", kRuleSource<&RuleSource::AddUpperSourceBall>},
       {"deluppersourceball", kRuleSource<&RuleSource::DelUpperSourceBall>},
       {"getuppersourceball", kRuleSource<&RuleSource::GetUpperSourceBall>},
       {"moduppersourceball", kRuleSource<&RuleSource::ModUpperSourceBall>},
       {"finduppersourceball", &Find<kAsAdded, kRuleSource<&RuleSource::FindUpperSourceBall>>},
       {"finduppersourceballex", &Find<kByNumber, kRuleSource<&RuleSource::FindUpperSourceBall>>},
       {"deluppersourceballex", kRuleSource<&RuleSource::DelUpperSourceBallEx>},
       {"getuppersourceballex", kRuleSource<&RuleSource::GetUpperSourceBallEx>},
       {"moduppersourceballex", kRuleSource<&RuleSource::ModUpperSourceBallEx>}},
      {.isUsable = [](CFunctionHost& host) { return host.ruleSource != nullptr; }});
  return type;
}

}  // namespace zorvane
