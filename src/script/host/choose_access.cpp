// The host's interfaces to the pick that is being made and to the number sources.
#include "model/pick/choose_source.h"
#include "model/pick/lottery_choose.h"
#include "model/pick/rule_choose_source.h"
#include "model/rule/rule.h"
#include "script/host/host_access.h"

namespace zorvane {
namespace {

// Callers may pass null for a result that they do not want.
void Put(int* out, int value) {
  if (out) *out = value;
}

// The place is tested first, so that whatever NumberAt gives for a missing place cannot equal
// `number` and pass for success. Writing the number that is there already succeeds without
// touching the list: where a place holds 7, 7 is true at once, 9 goes to Renumber and -3 is
// refused.
bool ChangeNumber(NumberList& list, int place, int number) {
  if (!list.GetAt(place)) return false;
  return list.NumberAt(place) == number || (number >= 0 && list.Renumber(place, number));
}

// Both results are written even when the number is not in the list, so the returned bool is what
// tells whether they mean anything.
template <class List>
bool Find(const List& list, int number, int* place, int* rank) {
  Put(place, list.PlaceOf(number));
  Put(rank, list.RankOf(number));
  return list.CountOf(number) > 0;
}

// Finds its data anew in each call, from a group name and an index. Reads of the balls go through
// Balls and changes through Changed, while the counts to choose have their own lookup in
// ChooseBallCount. A set that is not found gives false, 0 or kNoNumber.
class ChooseAccess final : public HostAccess<IChooseAccess> {
 public:
  using HostAccess::HostAccess;

  bool SetChooseBallCount(const char* group, int index, int count) override {
    int* stored = ChooseBallCount(group, index);
    Put(stored, count);
    return stored != nullptr;
  }
  // A stored 0 and a missing set or rule item look the same here; the bool of SetChooseBallCount
  // tells them apart.
  int GetChooseBallCount(const char* group, int index) override {
    const int* stored = ChooseBallCount(group, index);
    return stored ? *stored : 0;
  }
  int CheckBallCount(const char* group, int index, int kind) override {
    const NumberList* balls = Balls(group, index, kind);
    return balls ? balls->GetCount() : 0;
  }
  bool ClearBall(const char* group, int index, int kind) override {
    NumberList* balls = Changed(group, index, kind);
    if (balls) balls->Clear();
    return balls != nullptr;
  }
  // A number below 0 is no ball, as modball and the number sources hold.
  bool AddBall(const char* group, int index, int kind, int number) override {
    // The sign is tested before Changed is called, so a refused number does not make the host
    // forget what it has read.
    NumberList* balls = number >= 0 ? Changed(group, index, kind) : nullptr;
    if (balls) balls->Append(number);
    return balls != nullptr;
  }
  bool DelBall(const char* group, int index, int kind, int place) override {
    // Changed makes the host forget its read even when there turns out to be nothing at `place` to
    // remove.
    NumberList* balls = Changed(group, index, kind);
    return balls && balls->RemoveAt(place);
  }
  bool ModBall(const char* group, int index, int kind, int place, int number) override {
    NumberList* balls = Changed(group, index, kind);
    return balls && ChangeNumber(*balls, place, number);
  }
  int GetBall(const char* group, int index, int kind, int place) override {
    const NumberList* balls = Balls(group, index, kind);
    return balls ? balls->NumberAt(place) : kNoNumber;
  }
  int GetBallEx(const char* group, int index, int kind, int place) override {
    const NumberList* balls = Balls(group, index, kind);
    return balls ? balls->NumberAtSorted(place) : kNoNumber;
  }
  int GetBallCount(const char* group, int index, int kind, int number) override {
    const NumberList* balls = Balls(group, index, kind);
    return balls ? balls->CountOf(number) : 0;
  }
  int GetBallIndex(const char* group, int index, int kind, int number, int which) override {
    const NumberList* balls = Balls(group, index, kind);
    return balls ? balls->PlaceOf(number, which) : 0;
  }
  // False when the host has no commit routine, when that routine gives no answer, or when GiveText
  // fails. In the first two cases `status` is left as it was.
  bool CommitChoose(const char* tail, char** status) override {
    const auto answer = host_.commit ? host_.commit(TextOf(tail)) : std::nullopt;
    return answer && GiveText(*answer, status);
  }

 private:
  CChooseBallSet* Set(const char* group, int index, BallSetKind kind) const {
    return host_.PickResult() ? host_.PickResult()->FindSet(TextOf(group), index, kind) : nullptr;
  }
  NumberList* Balls(const char* group, int index, int kind) const {
    // Any kind but 0 means the result set, so 1 and 2 reach the same balls.
    CChooseBallSet* set = Set(group, index, kind == 0 ? BallSetKind::Pool : BallSetKind::Result);
    return set ? &set->balls : nullptr;
  }
  // For a change to the pick, which the host's filters must read afresh.
  NumberList* Changed(const char* group, int index, int kind) const {
    host_.ForgetCandidateRead();
    return Balls(group, index, kind);
  }
  // With a rule, the count belongs to the rule's group item and `index` is that item's id; without
  // one, it belongs to the result set of the pick. Reading and writing share this lookup, so a
  // script reads back the count from where it was put.
  int* ChooseBallCount(const char* group, int index) const {
    if (!host_.rule) {
      CChooseBallSet* set = Set(group, index, BallSetKind::Result);
      return set ? &set->chooseCount : nullptr;
    }
    CRuleBallGroup* ruleGroup = host_.rule->FindBallGroup(TextOf(group));
    CRuleGroupItem* item = ruleGroup ? ruleGroup->FindItemById(index) : nullptr;
    return item ? &item->outputCount : nullptr;
  }
};

// The two source interfaces can be had through QueryInterface while no source is being filtered. They then
// work on an empty one that takes nothing.
class ChooseSourceAccess final : public HostAccess<IChooseSourceAccess> {
 public:
  using HostAccess::HostAccess;

  int GetDt() override { return static_cast<int>(Source().kind); }
  int GetCc() override { return Source().count; }
  int GetTargetOrderCount() override { return Source().positions.GetCount(); }
  // A negative answer from NumberAt becomes 0 here, unlike in GetSourceBall, which gives kNoNumber
  // for a missing ball.
  int GetTargetOrder(int place) override { return std::max(Source().positions.NumberAt(place), 0); }
  // `place` is a rank in sorted order, turned into a place in the list before the plain getter is
  // used. The other Ex methods that change or read whole balls work the same way.
  int GetTargetOrderEx(int place) override { return GetTargetOrder(Source().positions.PlaceOfRank(place)); }
  int GetTargetOrderIndex(int position) override { return Source().positions.PlaceOf(position); }
  int GetTargetOrderExIndex(int position) override { return Source().positions.RankOf(position); }

  bool ClearSourceBall() override {
    Balls().Clear();
    return host_.schemeSource != nullptr;
  }
  int GetSourceBallCount() override { return Balls().GetCount(); }
  // As the number sets and the rule's lists, a source takes no number below 0.
  bool AddSourceBall(int number, int p0, int a, int s, int p1) override {
    // Without a source the ball must be refused, not appended: empty_ lives as long as this
    // object, so a ball put there would show up in later reads.
    if (!host_.schemeSource || number < 0) return false;
    Balls().Append({number, p0, a, s, p1});
    return true;
  }
  bool DelSourceBall(int place) override { return Balls().RemoveAt(place); }
  int GetSourceBall(int place, int* p0, int* a, int* s, int* p1) override {
    const CSourceBall* ball = Balls().GetAt(place);
    // For a missing ball the four outputs are left unwritten.
    if (!ball) return kNoNumber;
    Put(p0, ball->p0);
    Put(a, ball->a);
    Put(s, ball->s);
    Put(p1, ball->p1);
    return ball->number;
  }
  bool ModSourceBall(int place, int number, int p0, int a, int s, int p1) override {
    // Renumber takes the new number into the list and must succeed before the next line may
    // dereference GetAt. That line then replaces the whole ball, its other four fields included.
    // Unlike ChangeNumber, this refuses a negative number even if the ball already has it.
    if (number < 0 || !Balls().Renumber(place, number)) return false;
    *Balls().GetAt(place) = {number, p0, a, s, p1};
    return true;
  }
  bool FindSourceBall(int number, int* place, int* placeEx) override {
    return Find(Balls(), number, place, placeEx);
  }
  bool DelSourceBallEx(int place) override { return DelSourceBall(Balls().PlaceOfRank(place)); }
  int GetSourceBallEx(int place, int* p0, int* a, int* s, int* p1) override {
    return GetSourceBall(Balls().PlaceOfRank(place), p0, a, s, p1);
  }
  // A new number can move the ball to another rank. Among 3, 8 and 5, turning the 3 into 9 takes
  // it from one end of the sorted order to the other, so a rank used before may now name another
  // ball.
  bool ModSourceBallEx(int place, int number, int p0, int a, int s, int p1) override {
    return ModSourceBall(Balls().PlaceOfRank(place), number, p0, a, s, p1);
  }

 private:
  // Looked up in each call, since the host's source may come and go while a script holds this
  // object. Falling back to empty_ spares the readers a null test.
  CChooseSource& Source() { return host_.schemeSource ? *host_.schemeSource : empty_; }
  NumberedList<CSourceBall>& Balls() { return Source().balls; }

  CChooseSource empty_;
};

// Offers the same operations on two lists of plain numbers, the source's own and the upper one.
// The two sets of methods differ in the list that they pass on, so a change to one usually belongs
// in the other.
class RuleChooseSourceAccess final : public HostAccess<IRuleChooseSourceAccess> {
 public:
  using HostAccess::HostAccess;

  bool ClearSourceBall() override { return Clear(Own()); }
  int GetSourceBallCount() override { return Own().GetCount(); }
  bool AddSourceBall(int number) override { return Add(Own(), number); }
  bool DelSourceBall(int place) override { return Own().RemoveAt(place); }
  int GetSourceBall(int place) override { return Own().NumberAt(place); }
  // Without a source, ChangeNumber finds no such place in empty_ and gives false, so no separate
  // test is needed.
  bool ModSourceBall(int place, int number) override { return ChangeNumber(Own(), place, number); }
  bool FindSourceBall(int number, int* place, int* placeEx) override {
    return Find(Own(), number, place, placeEx);
  }
  bool DelSourceBallEx(int place) override { return DelSourceBall(Own().PlaceOfRank(place)); }
  // Reading by rank needs no place, while deleting and changing by rank must first turn the rank
  // into one.
  int GetSourceBallEx(int place) override { return Own().NumberAtSorted(place); }
  bool ModSourceBallEx(int place, int number) override {
    return ModSourceBall(Own().PlaceOfRank(place), number);
  }

  bool ClearUpperSourceBall() override { return Clear(Upper()); }
  int GetUpperSourceBallCount() override { return Upper().GetCount(); }
  bool AddUpperSourceBall(int number) override { return Add(Upper(), number); }
  bool DelUpperSourceBall(int place) override { return Upper().RemoveAt(place); }
  int GetUpperSourceBall(int place) override { return Upper().NumberAt(place); }
  bool ModUpperSourceBall(int place, int number) override { return ChangeNumber(Upper(), place, number); }
  bool FindUpperSourceBall(int number, int* place, int* placeEx) override {
    return Find(Upper(), number, place, placeEx);
  }
  // The rank must be resolved in the upper list itself, as the same rank in the own list may stand
  // at a different place.
  bool DelUpperSourceBallEx(int place) override { return DelUpperSourceBall(Upper().PlaceOfRank(place)); }
  int GetUpperSourceBallEx(int place) override { return Upper().NumberAtSorted(place); }
  bool ModUpperSourceBallEx(int place, int number) override {
    return ModUpperSourceBall(Upper().PlaceOfRank(place), number);
  }

 private:
  // Own and Upper fall back to the same empty_, so a number that got into it would appear in both
  // lists.
  NumberList& Own() { return host_.ruleSource ? host_.ruleSource->sourceBalls : empty_; }
  NumberList& Upper() { return host_.ruleSource ? host_.ruleSource->upperSourceBalls : empty_; }

  // The result tells whether there was a source, not whether the list held anything.
  bool Clear(NumberList& list) const {
    list.Clear();
    return host_.ruleSource != nullptr;
  }
  bool Add(NumberList& list, int number) const {
    // Keeps empty_ empty, on which the answers without a source depend.
    if (!host_.ruleSource || number < 0) return false;
    list.Append(number);
    return true;
  }

  NumberList empty_;
};

}  // namespace

// The classes above are local to this file, so callers get them through these three functions and
// know them by their interfaces alone. A call makes a new object, and the two source kinds each
// bring an empty_ of their own.
std::unique_ptr<IChooseAccess> MakeChooseAccess(CFunctionHost& host) {
  return std::make_unique<ChooseAccess>(host);
}
std::unique_ptr<IChooseSourceAccess> MakeChooseSourceAccess(CFunctionHost& host) {
  return std::make_unique<ChooseSourceAccess>(host);
}
std::unique_ptr<IRuleChooseSourceAccess> MakeRuleChooseSourceAccess(CFunctionHost& host) {
  return std::make_unique<RuleChooseSourceAccess>(host);
}

}  // namespace zorvane
