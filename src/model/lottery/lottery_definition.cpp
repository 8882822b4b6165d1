/*
 * Loads a definition from plain or sealed text and answers the code and name from its rule
 * element.
 */
#include "model/lottery/lottery_definition.h"

#include "crypto/sealed_text.h"

namespace zorvane {
namespace {

std::string AttributeOf(const EsXmlNode* element, std::string_view name) {
  return std::string(element ? element->Text(name) : "");
}

}  // namespace

// The old document is cleared before `text` is read, so `text` must not point into it. A key text
// that fails to open the document ends like an empty text, with false.
bool CLotteryDefinition::Load(std::string_view text, std::optional<std::string_view> keyText) {
  *this = {};
  const std::optional<std::string> plain = keyText ? OpenProtectedText(text, *keyText) : std::string(text);
  if (plain && !plain->empty() && Parse(*plain)) return true;
  *this = {};
  return false;
}

std::string CLotteryDefinition::GetCode() const { return AttributeOf(GetRuleElement(), "code"); }

std::string CLotteryDefinition::GetName() const { return AttributeOf(GetRuleElement(), "name"); }

}  // namespace zorvane
