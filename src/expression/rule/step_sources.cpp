/*
 * Reads the parts of a picking step that name balls and resolves numbers and region codes against
 * the ball group. The three public readers loop over entries parted by "," up to the closing mark,
 * giving a hint before they look at the next token. Step regions and direct sources share
 * ReadNamedRegion, while fuzzy picks read their names separately because a set alone is enough
 * there. A reader returns false once a failure is noted in the scanner, and its output may then be
 * partly filled.
 */
#include "expression/rule/step_sources.h"

#include "expression/rule/ball_list.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

// "set.region", or "region" for the first region of that code in any set.
bool ReadNamedRegion(CodeScanner& in, const CBallGroup& group, CStepRegion& result) {
  CodeToken code = in.TakeName();
  // Null lets the loop below search the sets in order, so a bare "odd" takes the first set that
  // has such a region.
  const CBallRegions* onlySet = nullptr;
  if (!code.text.empty() && in.Take('.')) {
    onlySet = group.FindRegionSetByCode(code.text);
    // At the end of the text an unknown set passes here, and the missing region code is reported
    // below instead.
    if (!onlySet && !in.AtEnd()) return in.Fail(code, "球区集代码无效"_gbk);
    code = in.TakeName();
  }
  if (code.text.empty()) return in.Fail("期待球区代码"_gbk);
  for (const auto& set : group.RegionSets()) {
    const CBallRegion* region = !onlySet || onlySet == set.get() ? set->FindRegionByCode(code.text) : nullptr;
    if (!region) continue;
    // A region whose set's code cannot be spelt here is written back as its numbers.
    if (IsCodeName(set->GetCode())) result.code = set->GetCode() + "." + region->GetCode();
    result.balls = region->Numbers();
    in.Hint("输入','或'}'"_gbk);
    return true;
  }
  return in.Fail(code, "球区代码无效"_gbk);
}

bool ReadStepRegion(CodeScanner& in, const CBallGroup& group, CStepRegion& region) {
  region.forced = in.Take('@');
  if (region.forced) in.Hint("输入球区集代码.球区代码"_gbk);
  // A braced list leaves the code empty, so it is written back as numbers.
  if (!in.Take('{')) return ReadNamedRegion(in, group, region);
  const BallListTexts texts{"球(号)编码"_gbk, "期待球(号)编码"_gbk, "输入','或'}'"_gbk,
                            "期待符号','或'}'"_gbk};
  return ReadBallList(in, group, texts, region.balls);
}

// What the forced regions have in common or, without any, all that the preferred ones hold.
void MergeRegions(std::vector<CStepRegion>& regions) {
  const bool forced = std::ranges::any_of(regions, &CStepRegion::forced);
  // One forced region makes the preferred ones drop out. Empty forced regions stay, because they
  // make the common part empty.
  std::erase_if(regions, [forced](const CStepRegion& region) {
    return forced ? !region.forced : region.balls.empty();
  });
  if (regions.empty()) return;
  // Forced 1,2,3 and 2,3,4 merge to 2,3; preferred 1,2 and 2,5 merge to 1,2,5.
  CStepRegion& merged = regions.front();
  for (const CStepRegion& other : std::span(regions).subspan(1)) {
    // The merged balls need no longer be those of the named region. A sole survivor skips this
    // loop and keeps its code.
    merged.code.clear();
    if (forced) {
      std::erase_if(merged.balls, [&other](int ball) { return !HoldsNumber(other.balls, ball); });
    } else {
      for (const int ball : other.balls) AppendDistinct(merged.balls, ball);
    }
  }
  // An empty result removes the merged region too, so at most one is left.
  regions.resize(merged.balls.empty() ? 0 : 1);
}

// Digits begin a number, unless they begin the code of a region set.
bool AtNumber(CodeScanner ahead) {
  // The scanner is a copy, so looking ahead does not move the caller's. "12," is a number, while
  // in "3d.z1" the dot makes "3d" a set code; a region code that begins with a digit therefore
  // needs its set in front.
  if (!ahead.AtDigit()) return false;
  ahead.TakeName();
  return !ahead.At('.');
}

bool ReadSourceItem(CodeScanner& in, const CBallGroup& group, std::vector<int>& values) {
  CStepRegion item;
  if (AtNumber(in)) {
    in.Hint("输入','或'}'"_gbk);
    const int number = *in.TakeNumber();
    // A number that is no ball of the group is dropped without an error.
    if (group.FindBallByNumber(number)) item.balls = {number};
  } else if (!ReadNamedRegion(in, group, item)) {
    return false;
  }
  for (const int ball : item.balls) {
    // Without repeats in the group, "${1,1,2}" gives 1,2; with them it gives 1,1,2.
    if (group.GetRepeat() != 0 || !HoldsNumber(values, ball)) values.push_back(ball);
  }
  return true;
}

bool ReadFuzzyNumbers(CodeScanner& in, const CBallGroup& group, CFuzzyPick& fuzzyPick) {
  const BallListTexts texts{"输入号码"_gbk, "期待号码"_gbk, "输入','或者'}'"_gbk, "期待符号','或者'}'"_gbk};
  in.Hint(texts.numberHint);
  if (in.AtEnd()) return in.Fail("期待符号','或者'>'"_gbk);
  CFuzzyPickItem item;
  if (!ReadBallList(in, group, texts, item.balls)) return false;
  // An empty "{}" is accepted but adds no item.
  if (!item.balls.empty()) fuzzyPick.items.push_back(std::move(item));
  return true;
}

// A whole region set, whose code it then records, or one region.
bool ReadFuzzyRegions(CodeScanner& in, const CBallGroup& group, CFuzzyPick& fuzzyPick) {
  if (in.AtEnd() || in.AtAnyOf(".,>")) return in.Fail("期待球区集"_gbk);
  const CodeToken setCode = in.TakeName();
  if (setCode.text.empty()) return in.Fail("期待球区集编码"_gbk);
  const CBallRegions* set = group.FindRegionSetByCode(setCode.text);
  if (!set) return in.Fail(setCode, "球区集编码错误"_gbk);
  if (!in.Take('.')) {
    // Each region of the set becomes an item of its own, and the code lets the writer give back
    // "<zone>" in place of the lists.
    fuzzyPick.code = setCode.text;
    for (const auto& region : set->Regions()) fuzzyPick.items.push_back({region->Numbers()});
    return true;
  }
  const CodeToken regionCode = in.TakeName();
  if (regionCode.text.empty()) return in.Fail("期待球区编码"_gbk);
  const CBallRegion* region = set->FindRegionByCode(regionCode.text);
  if (!region) return in.Fail(regionCode, "球区编码错误"_gbk);
  fuzzyPick.items.push_back({region->Numbers()});
  return true;
}

}  // namespace

bool ReadStepRegions(CodeScanner& in, const CBallGroup& group, std::vector<CStepRegion>& regions) {
  do {
    in.Hint("强制选择球区输入'@', 否则输入球区集代码.球区代码"_gbk);
    if (in.AtEnd()) return in.Fail("期待强制(优先)选择球区"_gbk);
    // Looked at before an entry is read, so "{}" and a comma before the "}" are both accepted.
    if (in.At('}')) break;
    CStepRegion region;
    if (!ReadStepRegion(in, group, region)) return false;
    regions.push_back(std::move(region));
  } while (in.Take(','));
  if (!in.Expect('}', "期待符号','或'}'"_gbk)) return false;
  // Waits for the closing brace, as the merge needs all regions at once. A single region is left
  // as it was read.
  if (regions.size() > 1) MergeRegions(regions);
  return true;
}

bool ReadDirectSource(CodeScanner& in, const CBallGroup& group, std::vector<int>& values) {
  in.Hint("输入'{'或'$'"_gbk);
  if (in.Take('$')) {
    // Replaces what `values` held, while the braced list below appends to it.
    values = group.Numbers();
    return true;
  }
  if (!in.Expect('{', "期待符号'{'或'$'"_gbk)) return false;
  do {
    in.Hint("输入球(号)编码, 或者球区集代码.球区代码"_gbk);
    if (in.At('}')) break;
    if (!ReadSourceItem(in, group, values)) return false;
  } while (in.Take(','));
  return in.Expect('}', "期待符号','或'}'"_gbk);
}

bool ReadFuzzyPick(CodeScanner& in, const CBallGroup& group, CFuzzyPick& fuzzyPick) {
  int entryCount = 0;
  do {
    in.Hint("输入球区集代码, 或者输入以符号'{'开头的号码集"_gbk);
    // Needs an entry first: "<zone,>" is accepted, but "<>" goes on to the entry reader and fails.
    if (entryCount > 0 && in.At('>')) break;
    const auto readEntry = in.Take('{') ? ReadFuzzyNumbers : ReadFuzzyRegions;
    if (!readEntry(in, group, fuzzyPick)) return false;
    // The code can describe a lone set only. In "<zone,{1,2}>" the second entry clears it, and the
    // items alone carry the pick.
    if (++entryCount > 1) fuzzyPick.code.clear();
    in.Hint("输入','或者'>'"_gbk);
  } while (in.Take(','));
  return in.Expect('>', "期待符号','或者'>'"_gbk);
}

}  // namespace zorvane
