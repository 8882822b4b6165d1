#include "script/host/script_environment.h"

#include "platform/number_text.h"

namespace zorvane {
namespace {

enum FlagSummary { kNoGroups = -1, kNoneHasIt = 0, kAllHaveIt = 1, kSomeHaveIt = 2 };

template <class Flag>
FlagSummary Summarize(const CLotteryBall& lottery, Flag flag) {
  if (lottery.GetGroupCount() == 0) return kNoGroups;
  int set = 0;
  for (const auto& group : lottery.Groups()) set += flag(*group) != 0;
  if (set == 0) return kNoneHasIt;
  return set == lottery.GetGroupCount() ? kAllHaveIt : kSomeHaveIt;
}

}  // namespace

void CScriptEnvironment::Begin(const LotteryContext& lottery) {
  version = kHostVersion;
  versionScript = kScriptVersion;
  lotteryCode = lottery.definition.GetCode();
  lotteryName = lottery.definition.GetName();
  lotteryOrder = Summarize(lottery.balls, [](const CBallGroup& group) { return group.GetOrder(); });
  lotteryRepeat = Summarize(lottery.balls, [](const CBallGroup& group) { return group.GetRepeat(); });
  scriptResult.clear();
  rule.clear();
}

bool CScriptEnvironment::Store(int& field, int value) {
  field = value;
  return true;
}

bool CScriptEnvironment::Store(std::string& field, const char* text) {
  field = TextOf(text);
  return true;
}

bool ScriptValueObject::SetText(const char* text) {
  text_ = TextOf(text);
  return true;
}

bool ScriptValueObject::SetInt(int value) { return SetText(std::to_string(value).c_str()); }
bool ScriptValueObject::SetDouble(double value) { return SetText(FormatFixed(value).c_str()); }
int ScriptValueObject::GetInt() { return ToInt(text_); }
double ScriptValueObject::GetDouble() { return static_cast<float>(ToDouble(text_)); }

}  // namespace zorvane
