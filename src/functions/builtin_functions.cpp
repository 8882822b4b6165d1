#include "functions/builtin_functions.h"

#include <span>
#include <string>

#include "functions/builtin_request.h"
#include "functions/number_functions.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

using enum FilterValueType;

// Where the function browser lists a function, and what its result relies on.
struct Category {
  int functionClass;
  int reliantOnChoose = CFunctionEntry::kNeverCache;
  int reliantOnHistory = CFunctionEntry::kNeverCache;
};

constexpr Category kCommon{0, 0, 0};
constexpr Category kPick{1, 1, 0};
constexpr Category kHistory{2, 0, 1};
constexpr Category kTarget{-1};
constexpr Category kCheckedPick{-2};
constexpr Category kAdd{10};
constexpr Category kAddByHistory{12};
constexpr Category kKill{20};
constexpr Category kKillByHistory{22};

// Stored rules depend on the names and the parameters. The last two texts are UTF-8.
struct BuiltinFunctionRow {
  const char* name;
  int titleId;
  const BuiltinFunction& function;
  FilterValueType returnClass;
  Category category;
  const char* parameterNames;
  const char* description;
};
using BuiltinFunctionTable = std::span<const BuiltinFunctionRow>;

constexpr BuiltinFunctionRow kFilterFunctions[] = {
    {"FunGetAllNumber", texts::kFunGetAllNumberTitle, kGetCandidate.all, Object, kPick, "号组代码",
     "返回当前选号中该号组的所有号码。不分顺序的号组从小到大排列。"},
    {"FunGetOneNumber", texts::kFunGetOneNumberTitle, kGetCandidate.one, Int, kPick, "号组代码,位置",
     "返回当前选号中该位置的号码,没有则返回-1。不分顺序的号组从小到大排列。"},
    {"FunGetSomeNumber", texts::kFunGetSomeNumberTitle, kGetCandidate.some, Object, kPick,
     "号组代码,位置集合", "返回当前选号中这些位置的号码。不分顺序的号组从小到大排列。"},
    {"FunHistoryGetAllNumber", texts::kFunHistoryGetAllNumberTitle, kGetHistory.all, Object, kHistory,
     "往期序号,号组代码", "返回往期开奖号码中该号组的所有号码。最近一期的序号为1。"},
    {"FunHistoryGetOneNumber", texts::kFunHistoryGetOneNumberTitle, kGetHistory.one, Int, kHistory,
     "往期序号,号组代码,位置", "返回往期开奖号码中该位置的号码,没有则返回-1。最近一期的序号为1。"},
    {"FunHistoryGetSomeNumber", texts::kFunHistoryGetSomeNumberTitle, kGetHistory.some, Object, kHistory,
     "往期序号,号组代码,位置集合", "返回往期开奖号码中这些位置的号码。最近一期的序号为1。"},
    {"FunGetNumberStatistic", texts::kFunGetNumberStatisticTitle, kGetNumberStatistic, Object, kHistory,
     "号组代码,位置,起始往期序号,期数,统计计算方式,统计计算遍数",
     "返回该号组每个号码的往期统计,按统计值从小到大排列。位置为0时统计所有位置;最近一期的序号为1。"
     "计算方式和计算遍数取1到9,都为1时统计值就是出现次数,越大则越偏重近期。"},
    {"FunTargetGetAllNumber", texts::kFunTargetGetAllNumberTitle, kGetTarget.all, Object, kTarget, "号组代码",
     "返回目标期开奖号码中该号组的所有号码。"},
    {"FunTargetGetOneNumber", texts::kFunTargetGetOneNumberTitle, kGetTarget.one, Int, kTarget,
     "号组代码,位置", "返回目标期开奖号码中该位置的号码,没有则返回-1。"},
    {"FunTargetGetSomeNumber", texts::kFunTargetGetSomeNumberTitle, kGetTarget.some, Object, kTarget,
     "号组代码,位置集合", "返回目标期开奖号码中这些位置的号码。"},
    {"FunTargetChooseGetAllNumber", texts::kFunTargetChooseGetAllNumberTitle, kGetCheckedPick.all, Object,
     kCheckedPick, "号组代码", "返回正在统计奖项的选号中该号组的所有号码。"},
    {"FunTargetChooseGetOneNumber", texts::kFunTargetChooseGetOneNumberTitle, kGetCheckedPick.one, Int,
     kCheckedPick, "号组代码,位置", "返回正在统计奖项的选号中该位置的号码,没有则返回-1。"},
    {"FunTargetChooseGetSomeNumber", texts::kFunTargetChooseGetSomeNumberTitle, kGetCheckedPick.some, Object,
     kCheckedPick, "号组代码,位置集合", "返回正在统计奖项的选号中这些位置的号码。"},
    {"FunPickOneNumber", texts::kFunPickOneNumberTitle, kPickOneNumber, Int, kCommon, "号码集合,位置",
     "返回号码集合中排在该位置的号码,没有则返回-1。"},
    {"FunPickSomeNumber", texts::kFunPickSomeNumberTitle, kPickSomeNumber, Object, kCommon,
     "号码集合,位置集合", "返回号码集合中排在这些位置的号码。"},
    {"FunAskAllNumber", texts::kFunAskAllNumberTitle, kAskAllNumber, Object, kCommon, "号组代码",
     "返回该号组可选的全部号码。"},
    {"FunCheckCount", texts::kFunCheckCountTitle, kCheckCount, Int, kCommon, "号码集合",
     "返回号码集合中号码的个数,重复的号码分别计数。"},
    {"FunCheckCountIn", texts::kFunCheckCountInTitle, kCheckCountIn, Int, kCommon, "号码集合,另一号码集合",
     "返回号码集合中有几个号码属于另一号码集合,重复的号码分别计数。"},
    {"FunAddCollection", texts::kFunAddCollectionTitle, kAddCollection, Object, kCommon,
     "号码集合,另一号码集合", "返回属于任一集合的号码,与运算符+相同。"},
    {"FunSubCollection", texts::kFunSubCollectionTitle, kSubCollection, Object, kCommon,
     "号码集合,另一号码集合", "返回属于前一集合而不属于后一集合的号码,与运算符-相同。"},
    {"FunMulCollection", texts::kFunMulCollectionTitle, kMulCollection, Object, kCommon,
     "号码集合,另一号码集合", "返回同时属于两个集合的号码,与运算符*相同。"},
};

// The title ids are those of the schemes' list; the rules' list has its own, this much higher.
constexpr int kRuleTitleOffset = 1000;
constexpr BuiltinFunctionRow kSourceFunctions[] = {
    {"FunNumberSourceAddOneNumber", texts::kFunNumberSourceAddOneNumberTitle, kAddToSource.one, Bool, kAdd,
     "号码", "向号源添加一个号码。"},
    {"FunNumberSourceAddSomeNumber", texts::kFunNumberSourceAddSomeNumberTitle, kAddToSource.some, Bool, kAdd,
     "号码集合", "向号源添加集合中的所有号码。"},
    {"FunNumberSourceAddOnSomeNumber", texts::kFunNumberSourceAddOnSomeNumberTitle, kAddToSource.onSome, Bool,
     kAdd, "号码集合,位置集合", "向号源添加集合中排在这些位置的号码。"},
    {"FunNumberSourceAddOnStatistic", texts::kFunNumberSourceAddOnStatisticTitle, kAddToSource.onStatistic,
     Bool, kAddByHistory, "往期统计,名次集合,是否从大到小",
     "向号源添加往期统计中排在这些名次的号码。"
     "往期统计由FunGetNumberStatistic给出。"},
    {"FunNumberSourceKillOneNumber", texts::kFunNumberSourceKillOneNumberTitle, kKillFromSource.one, Bool,
     kKill, "号码", "从号源删除一个号码。号源为空时先填入可选的号码。"},
    {"FunNumberSourceKillSomeNumber", texts::kFunNumberSourceKillSomeNumberTitle, kKillFromSource.some, Bool,
     kKill, "号码集合", "从号源删除集合中的所有号码。号源为空时先填入可选的号码。"},
    {"FunNumberSourceKillOnSomeNumber", texts::kFunNumberSourceKillOnSomeNumberTitle, kKillFromSource.onSome,
     Bool, kKill, "号码集合,位置集合", "从号源删除集合中排在这些位置的号码。号源为空时先填入可选的号码。"},
    {"FunNumberSourceKillOnStatistic", texts::kFunNumberSourceKillOnStatisticTitle,
     kKillFromSource.onStatistic, Bool, kKillByHistory, "往期统计,名次集合,是否从大到小",
     "从号源删除往期统计中排在这些名次的号码。号源为空时先填入可选的号码。"
     "往期统计由FunGetNumberStatistic给出。"},
};

void Install(BuiltinFunctionTable table, int titleOffset, CFunctionList& list) {
  for (const BuiltinFunctionRow& row : table) {
    CFunctionEntry& entry = *list.AddOrReplace(row.name);
    entry.SetName(CTextTable::GetText(row.titleId + titleOffset));
    entry.description = Utf8ToGbk(row.description);
    entry.syntax = ':' + entry.GetCode() + '(' + Utf8ToGbk(row.parameterNames) + ')';
    entry.usage = entry.syntax;
    entry.builtin = &row.function;
    entry.functionObject = MakeBuiltinFunctionObject(entry, row.function);
    entry.returnClass = row.returnClass;
    entry.functionClass = row.category.functionClass;
    entry.reliantOnChoose = row.category.reliantOnChoose;
    entry.reliantOnHistory = row.category.reliantOnHistory;
  }
}

}  // namespace

void InstallBuiltinFunctions(FeatureCatalog& features) {
  Install(kFilterFunctions, 0, features.Functions(FunctionListKind::Filter));
  Install(kSourceFunctions, 0, features.Functions(FunctionListKind::SchemeSource));
  Install(kSourceFunctions, kRuleTitleOffset, features.Functions(FunctionListKind::RuleSource));
}

}  // namespace zorvane
