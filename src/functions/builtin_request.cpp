#include "functions/builtin_request.h"

#include "expression/filter/builtin_function.h"
#include "script/host/feature_request.h"
#include "script/host/function_host.h"

namespace zorvane {
namespace {

class BuiltinFunctionObject final : public EsObject<IFunctionObject> {
 public:
  BuiltinFunctionObject(const CFunctionEntry& entry, const BuiltinFunction& function)
      : entry_(entry), function_(function) {}

  bool Request(const char* /*definition*/, const char* requestText, char** replyText) override {
    CEsXmlDocument request;
    if (!replyText || !request.Parse(TextOf(requestText))) return false;
    auto* host = dynamic_cast<CFunctionHost*>(AddressFromText<IFunctionHost>(request.Text("ioi")));
    if (!host || host->environment.version < kHostVersion) return false;

    CEsXmlDocument reply;
    reply.SetAttribute("code", request.Text("code"));
    return Answer(request.Text("code"), *host, reply.AppendChild("result")) &&
           GiveText(reply.WriteText(), replyText);
  }

  bool GetSyntax(char** out) override { return GiveText(entry_.syntax, out); }

 private:
  bool Answer(std::string_view operation, CFunctionHost& host, EsXmlNode& result) const {
    if (operation == kCheckApplicability) {
      Describe(host.environment);
      result.SetAttribute("description", entry_.description);
      return true;
    }
    if (!host.currentCall || !function_.Accepts(*host.currentCall)) return false;
    if (operation != kExecute) return operation == kCheckParameters;

    const auto arguments = ReadArguments(host.currentCall);
    const auto value = arguments ? function_.execute(*arguments, host) : std::nullopt;
    if (value) result.SetAttribute("value", WriteReplyValue(*value));
    return value.has_value();
  }

  void Describe(CScriptEnvironment& environment) const {
    environment.returnClass = static_cast<int>(entry_.returnClass);
    environment.reliantOnChoose = entry_.reliantOnChoose;
    environment.reliantOnHistory = entry_.reliantOnHistory;
    environment.ffClass = entry_.functionClass;
    environment.usage = entry_.usage;
    environment.syntax = entry_.syntax;
  }

  const CFunctionEntry& entry_;
  const BuiltinFunction& function_;
};

}  // namespace

RefPtr<IFunctionObject> MakeBuiltinFunctionObject(const CFunctionEntry& entry,
                                                  const BuiltinFunction& function) {
  return MakeRef<BuiltinFunctionObject>(entry, function);
}

}  // namespace zorvane
