// The classes through which scripts read draws and stored picks, and make picks.
#include <limits>

#include "script/classes/host_routine.h"
#include "script/classes/script_classes.h"

namespace zorvane {
namespace {

// These three fetch the interface from the host anew at each call, so a script object keeps no
// pointer to it between calls.
template <auto kOperation>
constexpr auto kHistory = kThroughHost<&CFunctionHost::GetHistoryAccess, kOperation>;
template <auto kOperation>
constexpr auto kTarget = kThroughHost<&CFunctionHost::GetTargetAccess, kOperation>;
template <auto kOperation>
constexpr auto kCheckedPick = kThroughHost<&CFunctionHost::GetTargetChooseAccess, kOperation>;

// Every kind but 0 names a pick's result; the lowest int, which a kind that is no number or that an int
// cannot hold arrives as, names no set, so that what a script miswrites changes nothing.
constexpr int kNoKind = std::numeric_limits<int>::min();

// Left undefined, so that an operation which does not begin with group, index and kind is refused
// at compile time. Those without a kind, such as GetChooseBallCount, are bound in another way
// below.
template <auto kOperation>
struct PickRoutine;
template <class Result, class... Further,
          Result (IChooseAccess::*kOperation)(const char*, int, int, Further...)>
struct PickRoutine<kOperation> {
  // For kNoKind the pick is not touched and the script gets an empty result, 0 or false. If
  // addball is given a text that is no number as its kind, for example, nothing is added; passed
  // on, that kind would count as a pick's result, as any kind but 0 does.
  static Result Run(CFunctionHost& host, const char* group, int index, int kind, Further... further) {
    return kind == kNoKind ? Result{} : (host.GetChooseAccess()->*kOperation)(group, index, kind, further...);
  }
};
template <auto kOperation>
constexpr auto kPick = &PickRoutine<kOperation>::Run;

// Both history classes have the same methods, over another native.
template <class Native, auto kOperation>
constexpr auto HistoryRoutine() {
  // The branches return pointers of different types, which `if constexpr` allows because only the
  // chosen one is compiled. A host has to be asked for its history first; an IHistoryAccess is the
  // native itself, so its operation is bound as it is.
  if constexpr (std::is_same_v<Native, CFunctionHost>) {
    return kHistory<kOperation>;
  } else {
    return kOperation;
  }
}

// A method added here appears in both history classes at once.
template <class Native>
ScriptClassOf<Native> MakeHistoryClass(const char* name) {
  using Draws = IHistoryAccess;
  return {name,
          {},
          {{"checkhistoryrecordcount", HistoryRoutine<Native, &Draws::CheckHistoryRecordCount>()},
           {"checkmaxhistoryrecordid", HistoryRoutine<Native, &Draws::CheckMaxHistoryRecordId>()},
           {"checkminhistoryrecordid", HistoryRoutine<Native, &Draws::CheckMinHistoryRecordId>()},
           {"checkhistoryrecordnumber", HistoryRoutine<Native, &Draws::CheckHistoryRecordNumber>()},
           {"checkhistoryrecordid", HistoryRoutine<Native, &Draws::CheckHistoryRecordId>()},
           {"checkhistoryrecorddata", HistoryRoutine<Native, &Draws::CheckHistoryRecordData>()},
           {"checkhistoryrecorddataex", HistoryRoutine<Native, &Draws::CheckHistoryRecordDataEx>()}}};
}

// Where a plug-in is told -1 for a missing ball, a script is told 0.
template <auto kGetBall>
int BallOrZero(CFunctionHost& host, const char* group, int position, int kind, int place) {
  // Places count from 1. With six balls, 1 to 6 are looked up, and 0 or 7 give 0 without asking.
  // For kNoKind the count is already 0, so no place exists and the answer is 0 as well.
  const bool exists =
      place >= 1 && place <= kPick<&IChooseAccess::CheckBallCount>(host, group, position, kind);
  return exists ? kPick<kGetBall>(host, group, position, kind, place) : 0;
}

void CommitChoose(CFunctionHost& host, char** status) {
  // The method has no result to test, so a commit that is refused ends as a script failure and
  // cannot pass unnoticed.
  FailScriptUnless(host.GetChooseAccess()->CommitChoose("", status), "the pick could not be committed");
}

}  // namespace

// The native is the history interface itself, so this class needs no feature host.
const ScriptClassOf<IHistoryAccess>& ClassLotteryHistory() {
  static const auto type = MakeHistoryClass<IHistoryAccess>("ClassLotteryHistory");
  return type;
}

// The same methods over a feature's host, which is asked for its history at each call.
const HostClass& ClassLotteryHistory2() {
  static const auto type = MakeHistoryClass<CFunctionHost>("ClassLotteryHistory2");
  return type;
}

const HostClass& ClassLotteryTarget() {
  // Usable only while the host has a target row. The condition belongs to the class, so the
  // methods do not test for the row themselves.
  static const HostClass type("ClassLotteryTarget", {},
                              {{"checktargetrecordid", kTarget<&ITargetAccess::CheckTargetRecordId>},
                               {"checktargetrecorddata", kTarget<&ITargetAccess::CheckTargetRecordData>},
                               {"checktargetrecorddataex", kTarget<&ITargetAccess::CheckTargetRecordDataEx>}},
                              {.isUsable = [](CFunctionHost& host) { return host.TargetRow() != nullptr; }});
  return type;
}

const HostClass& ClassLotteryTargetChoose() {
  // Bound to the row of the pick being checked; the pick being made has the class below.
  static const HostClass type(
      "ClassLotteryTargetChoose", {},
      {{"checkchooserecorddata", kCheckedPick<&ITargetChooseAccess::CheckChooseRecordData>},
       {"checkchooserecorddataex", kCheckedPick<&ITargetChooseAccess::CheckChooseRecordDataEx>}},
      {.isUsable = [](CFunctionHost& host) { return host.CheckedPickRow() != nullptr; }});
  return type;
}

const HostClass& ClassLotteryChoose() {
  // The operations that take a kind go through kPick, directly or by way of BallOrZero, and so
  // share its guard against kNoKind. The class is usable only while the host has a pick result to
  // work on.
  static const HostClass type(
      "ClassLotteryChoose", {},
      {{"setchooseballcount",
        [](CFunctionHost& host, const char* group, int index, ScriptWhole count) {
          // There is no kind to guard here, so the interface is called directly; the lambda is
          // there to take the count as a ScriptWhole.
          return host.GetChooseAccess()->SetChooseBallCount(group, index, count);
        }},
       {"getchooseballcount",
        kThroughHost<&CFunctionHost::GetChooseAccess, &IChooseAccess::GetChooseBallCount>},
       {"checkballcount", kPick<&IChooseAccess::CheckBallCount>},
       {"clearball", kPick<&IChooseAccess::ClearBall>},
       {"addball", kPick<&IChooseAccess::AddBall>},
       {"delball", kPick<&IChooseAccess::DelBall>},
       {"modball", kPick<&IChooseAccess::ModBall>},
       {"getball", &BallOrZero<&IChooseAccess::GetBall>},
       {"getballex", &BallOrZero<&IChooseAccess::GetBallEx>},
       {"getballcount", kPick<&IChooseAccess::GetBallCount>},
       {"getballindex",
        // Which of the equal balls is clamped to them: the first when not said.
        [](CFunctionHost& host, const char* group, int index, int kind, int number,
           std::optional<ScriptWhole> which) {
          // `which` follows the number as a further argument, and kPick passes it on unchanged
          // after its test of the kind.
          return kPick<&IChooseAccess::GetBallIndex>(host, group, index, kind, number,
                                                     which.value_or(ScriptWhole{}));
        }},
       {"commitchoose", &CommitChoose}},
      {.isUsable = [](CFunctionHost& host) { return host.PickResult() != nullptr; }});
  return type;
}

}  // namespace zorvane
