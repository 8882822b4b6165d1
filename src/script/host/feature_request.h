#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/esxml.h"
#include "model/expression/filter_value.h"
#include "zorvane/function_host.h"

// The texts that the program exchanges with function objects and chooser libraries.
namespace zorvane {

inline constexpr std::string_view kCheckApplicability = "CheckApplicability";
inline constexpr std::string_view kCheckParameters = "CheckParameters";
inline constexpr std::string_view kExecute = "Execute";
// A chooser's other operations, as a script and as a library know them.
inline constexpr std::string_view kShowUserInterface = "ShowUserInterface";
inline constexpr std::string_view kChooseBall = "ChooseBall";
inline constexpr std::string_view kChooseOptions = "ChooseOptions";
inline constexpr std::string_view kChoose = "Choose";

// IFunctionObject::Request, or the entry point of a chooser library.
using RequestHandler = std::function<bool(const char* definition, const char* request, char** reply)>;

struct FeatureReply {
  bool succeeded = false;
  // The reply's "result" element, when the reply is to this operation and has one.
  std::optional<EsXmlNode> result;
};

struct TextReply {
  bool succeeded = false;
  std::string text;
};

// A handler that throws, whatever it throws, has failed.
TextReply SendText(const RequestHandler& handler, const std::string& definition, const std::string& request);
FeatureReply SendRequest(const RequestHandler& handler, const std::string& definition,
                         std::string_view operation, IFunctionHost& host);

// The "value" of a reply to "Execute", and the way back. A set travels as its address, with one reference.
std::optional<FilterValue> ReadReplyValue(std::string_view text, FilterValueType type);
std::string WriteReplyValue(const FilterValue& value);

}  // namespace zorvane
