/*
 * Carries requests to libraries as small XML texts and reads their replies. SendRequest writes the
 * operation and the host's address, SendText makes the guarded call, and the reply is accepted
 * only if it names the same operation. ReadReplyValue and WriteReplyValue are the two directions
 * of one text form for values and must be changed together.
 */
#include "script/host/feature_request.h"

#include <fmt/core.h>

#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {

TextReply SendText(const RequestHandler& handler, const std::string& definition, const std::string& request) {
  ReceivedText text;
  try {
    const bool succeeded = handler(definition.c_str(), request.c_str(), text.Out());
    // The text is copied out while its holder still exists, and it is kept even when the handler
    // reports failure.
    return {succeeded, std::string(text.View())};
  } catch (...) {  // A library may throw anything.
    return {};
  }
}

FeatureReply SendRequest(const RequestHandler& handler, const std::string& definition,
                         std::string_view operation, IFunctionHost& host) {
  CEsXmlDocument request;
  // The parameter's type makes this the address of the IFunctionHost part, which is the type a
  // receiver must read it back as.
  request.SetAttribute("code", operation).SetAttribute("ioi", AddressText(&host));

  const TextReply answer = SendText(handler, definition, request.WriteText());
  // Success is the handler's return value alone. An unreadable reply, or one to another operation,
  // only leaves the result empty, and each caller decides what that means.
  FeatureReply reply{.succeeded = answer.succeeded};
  CEsXmlDocument document;
  if (document.Parse(answer.text) && document.Text("code") == operation) {
    if (EsXmlNode* result = document.FindNode("result", 2)) reply.result = std::move(*result);
  }
  return reply;
}

std::optional<FilterValue> ReadReplyValue(std::string_view text, FilterValueType type) {
  switch (type) {
    case FilterValueType::Bool: {
      // Case and outer spaces do not matter, so " True " reads as true; a word such as "yes" gives
      // none.
      const std::string word = ToLower(Trim(text));
      if (word == "true" || word == "1") return FilterValue::OfBool(true);
      if (word == "false" || word == "0") return FilterValue::OfBool(false);
      return std::nullopt;
    }
    case FilterValueType::Int:
      return FilterValue::OfInt(ToInt(text));
    case FilterValueType::Float:
      return FilterValue::OfFloat(ToDouble(text));
    case FilterValueType::String:
      return FilterValue::OfString(std::string(text));
    case FilterValueType::Object:
      // Adopt takes over the reference that travelled with the address and adds none of its own.
      return FilterValue::OfObject(RefPtr<IFilterObject>::Adopt(AddressFromText<IFilterObject>(Trim(text))));
    default:
      return std::nullopt;
  }
}

std::string WriteReplyValue(const FilterValue& value) {
  switch (value.Type()) {
    case FilterValueType::Bool:
      return value.Bool() ? "TRUE" : "FALSE";
    case FilterValueType::Int:
      return std::to_string(value.Int());
    case FilterValueType::Float:
      // This form is the shortest that reads back as the same number: 0.1 gives "0.1", where
      // std::to_string would give "0.100000".
      return fmt::format("{}", value.Float());
    case FilterValueType::Object:
      // Detach leaves one reference to go with the text, so each text written for a set must be
      // read back exactly once.
      return AddressText(RefPtr(value.Object()).Detach());
    default:
      return std::string(value.String());
  }
}

}  // namespace zorvane
