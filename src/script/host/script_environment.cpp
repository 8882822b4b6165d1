#include "script/host/script_environment.h"

#include "model/lottery/group_summary.h"
#include "platform/number_text.h"

namespace zorvane {

void CScriptEnvironment::Begin(const LotteryContext& lottery) {
  version = kHostVersion;
  versionScript = kScriptVersion;
  lotteryCode = lottery.definition.GetCode();
  lotteryName = lottery.definition.GetName();
  lotteryOrder = SummarizeOrder(lottery.balls);
  lotteryRepeat = SummarizeRepeat(lottery.balls);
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
