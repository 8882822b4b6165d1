/*
 * Translates between the code of required region counts, such as "g[s(a=2:b=1)]", and the
 * requirements of a pick plan. The parser descends from groups to region sets to entries, each
 * level taking its own separators and adding to the object of the level above. The group and the
 * region set being read are members, because the entries are looked up in them. After an error the
 * plan holds the groups before the faulty one and the unread text, and the writer joins the two
 * again.
 */
#include "expression/rule/requirement_code.h"

#include <fmt/format.h>

#include "expression/rule/ball_list.h"
#include "expression/rule/code_scanner.h"
#include "platform/gbk.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

// Carries over the region's code, by which WriteRegionSet names the entry; a listed region leaves
// it empty.
CRegionRequirement RequirementOf(const CBallRegion& region) {
  return {.code = region.GetCode(), .name = region.GetName(), .balls = region.Numbers()};
}

class RequirementParser {
 public:
  // Blanks count as text here; ReadRequirements strips the spaces before it calls.
  RequirementParser(const CLotteryBall& lottery, std::string_view text, PickPlan& plan, CodeSink* sink)
      : lottery_(lottery), text_(text), in_(text, sink, CodeScanner::Blanks::Keep), plan_(plan) {}

  bool Parse() {
    std::size_t start = 0;
    std::size_t read = 0;
    do {
      start = in_.Offset();
      read = plan_.requirements.size();
      in_.Hint("输入球组编码,随后输入'['"_gbk);
      // The end is good only where the whole text is empty. After a "," it is an error, but the
      // groups so far are complete and no text is left to keep.
      if (in_.AtEnd()) return in_.Offset() == 0 || FailEarlyEnd();
      if (!ReadGroup()) return KeepUnread(start, read);
    } while (in_.Take(','));
    if (in_.AtEnd()) return true;
    in_.Fail("期待符号','或者结束"_gbk);
    return KeepUnread(start, read);
  }

 private:
  // The group in which reading stopped goes, and its text is kept with all that follows it.
  bool KeepUnread(std::size_t start, std::size_t read) {
    // Of "g[s(a=2)],h[?" the plan keeps g, and "h[?" becomes the unread text. The "," between them
    // is in neither, for WriteResultRequirements puts one there when it joins them.
    plan_.requirements.resize(read);
    plan_.unreadRequirements = text_.substr(start);
    return false;
  }

  bool FailEarlyEnd() const { return in_.Fail("结果要求错误:?"_gbk); }

  bool ReadGroup() {
    const std::optional<CodeToken> code = in_.TakeUpTo('[');
    if (!code || code->text.empty()) return in_.FailAtEnd("球组编码之后期待符号'['"_gbk);
    group_ = lottery_.FindGroupByCode(code->text);
    if (!group_) return in_.Fail(*code, "球组编码无效"_gbk);
    CGroupRequirement* requirement = plan_.AddRequirement({group_->GetCode(), group_->GetName()});
    if (!requirement) return in_.Fail(*code, "球组编码不能重复使用"_gbk);
    return ReadRegionSets(*requirement);
  }

  // Up to and including the "]", which the last group may lack.
  bool ReadRegionSets(CGroupRequirement& requirement) {
    do {
      in_.Hint("输入球区集代码,随后输入'('"_gbk);
      if (in_.AtEnd()) return FailEarlyEnd();
      if (!requirement.regionSets.empty() && in_.Take(']')) {  // ";]" is good only before another group.
        in_.Hint("输入','或者结束"_gbk);
        return !in_.AtEnd() || FailEarlyEnd();
      }
      if (!ReadRegionSet(requirement)) return false;
      in_.Hint("输入';'或']'"_gbk);
      if (in_.AtEnd()) return true;
    } while (in_.Take(';'));
    if (!in_.Expect(']', "期待符号';'或']'"_gbk)) return false;
    in_.Hint("输入','或者结束"_gbk);
    return true;
  }

  bool ReadRegionSet(CGroupRequirement& requirement) {
    const std::optional<CodeToken> code = in_.TakeUpTo('(');
    if (!code) return in_.FailAtEnd("球区集代码之后期待符号'('"_gbk);
    // Set anew for every region set, so that one without a code does not look up regions in the
    // set before it.
    regionSet_ = code->text.empty() ? nullptr : group_->FindRegionSetByCode(code->text);
    if (!regionSet_ && !code->text.empty()) return in_.Fail(*code, "球区集代码无效"_gbk);
    CRegionSetRequirement* set =
        requirement.AddRegionSet({std::string(code->text), regionSet_ ? regionSet_->GetName() : ""});
    if (!set) return in_.Fail(*code, "球区集代码不能重复使用"_gbk);

    do {
      in_.Hint("输入球区代码,随后输入'='"_gbk);
      if (in_.AtEnd()) return FailEarlyEnd();
      // A set needs at least one entry: "(a=2:)" is good, while "()" goes on to ReadEntry and
      // fails there.
      if (!set->regions.empty() && in_.At(')')) break;
      if (!ReadEntry(*set)) return false;
    } while (in_.Take(':'));
    return in_.Expect(')', "期待符号':'或')'"_gbk);
  }

  bool ReadEntry(CRegionSetRequirement& set) {
    if (in_.Take('{')) return ReadListedRegion(set);
    // Must come before the next line, which looks into regionSet_. Without a region set, only
    // listed balls can say what a count is for.
    if (!regionSet_) return in_.Fail("需要首先指定球区集代码"_gbk);
    return in_.AtDigit() && !AtRegionCode() ? ReadBareCount(set) : ReadNamedRegion(set);
  }

  // A region's code may begin with a digit too.
  bool AtRegionCode() const {
    // Looks ahead on a copy. With a region coded "1", "1=2" names it; in "2:1=3" the text up to
    // the "=" is "2:1", so the 2 is a bare count unless a region has just that code.
    const std::optional<CodeToken> code = CodeScanner(in_).TakeUpTo('=');
    return code && regionSet_->FindRegionByCode(code->text);
  }

  bool ReadListedRegion(CRegionSetRequirement& set) {
    const BallListTexts texts{"输入球(号)编码"_gbk, "期待球(号)编码"_gbk, "输入','或'}'"_gbk,
                              "期待符号','或'}'"_gbk};
    CRegionRequirement region;
    if (!ReadBallList(in_, *group_, texts, region.balls)) return false;
    in_.Hint("输入'='"_gbk);
    return in_.Expect('=', "期待符号'='"_gbk) && ReadAssignedCount(set, std::move(region));
  }

  bool ReadNamedRegion(CRegionSetRequirement& set) {
    const std::optional<CodeToken> code = in_.TakeUpTo('=');
    if (!code) return in_.FailAtEnd("期待符号'='"_gbk);
    const CBallRegion* region = regionSet_->FindRegionByCode(code->text);
    if (!region) return in_.Fail(*code, "球区代码无效"_gbk);
    return ReadAssignedCount(set, RequirementOf(*region));
  }

  bool ReadAssignedCount(CRegionSetRequirement& set, CRegionRequirement region) {
    in_.Hint("输入结果数值"_gbk);
    if (!in_.AtDigit()) return in_.Fail("期待结果数值"_gbk);
    return AddEntry(set, std::move(region), in_.TakeDigits(), "球区不能重复使用"_gbk);
  }

  // The k-th entry stands for the k-th region of the set.
  bool ReadBareCount(CRegionSetRequirement& set) {
    const CodeToken count = in_.TakeDigits();
    // Named and listed entries count here too: in "a=2:3" the 3 belongs to the second region. If a
    // is itself the second, the 3 meets a region that is already in the set and is refused.
    const CBallRegion* region = regionSet_->GetRegionAt(static_cast<int>(set.regions.size()) + 1);
    if (!region) return in_.Fail(count, "超出总球区数量"_gbk);
    return AddEntry(set, RequirementOf(*region), count, "球区代码不能重复使用"_gbk);
  }

  bool AddEntry(CRegionSetRequirement& set, CRegionRequirement region, CodeToken count,
                std::string_view repeatError) {
    region.requiredCount = region.remainingCount = ToInt(count.text);
    if (!set.AddRegion(std::move(region))) return in_.Fail(count, repeatError);
    // Decides the hint alone: a set that closes before all its regions have a count is accepted.
    const bool regionsLeft = regionSet_ && std::ssize(set.regions) < regionSet_->GetRegionCount();
    in_.HintAt(count.offset, regionsLeft ? "输入':'"_gbk : "输入':'或')'"_gbk);
    return true;
  }

  const CLotteryBall& lottery_;
  std::string_view text_;
  CodeScanner in_;
  PickPlan& plan_;
  const CBallGroup* group_ = nullptr;
  const CBallRegions* regionSet_ = nullptr;  // Null inside a region set without a code.
};

std::string WriteRegionSet(const CRegionSetRequirement& set) {
  std::vector<std::string> entries;
  for (const CRegionRequirement& region : set.regions) {
    // Bare counts come back with names: "2:1" for the regions a and b is written as "a=2:b=1".
    const std::string name = region.code.empty() ? WriteBallList(region.balls) : region.code;
    entries.push_back(fmt::format("{}={}", name, region.requiredCount));
  }
  return set.code + "(" + Join(entries, ":") + ")";
}

}  // namespace

bool ParseResultRequirements(const CLotteryBall& lottery, std::string_view text, PickPlan& plan,
                             CodeSink* sink) {
  if (sink) sink->ColumnHint("输入结果要求(球区绝对数量比): 球组编码[..."_gbk);
  // The parser appends, and refuses a group that is already there, so what an earlier parse left
  // has to go first.
  plan.requirements.clear();
  plan.unreadRequirements.clear();
  return RequirementParser(lottery, text, plan, sink).Parse();
}

std::string WriteResultRequirements(const PickPlan& plan) {
  std::vector<std::string> groups;
  for (const CGroupRequirement& requirement : plan.requirements) {
    std::vector<std::string> sets;
    for (const CRegionSetRequirement& set : requirement.regionSets) sets.push_back(WriteRegionSet(set));
    groups.push_back(requirement.code + "[" + Join(sets, ";") + "]");
  }
  // Comes last, as it did in the column, since reading stopped there.
  if (!plan.unreadRequirements.empty()) groups.push_back(UnreadCode(plan.unreadRequirements));
  return Join(groups, ",");
}

}  // namespace zorvane
