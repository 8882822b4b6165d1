#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/esxml.h"

namespace zorvane {

// The document that describes a lottery kind; docs/formats.md lists its elements. It is read-only between
// loads. The functions of definition_reader.h turn it into the ball and prize models.
class CLotteryDefinition : public CEsXmlDocument {
 public:
  // Replaces the document with a plain text or, given a key text, a sealed one. A failure leaves it empty.
  bool Load(std::string_view text, std::optional<std::string_view> keyText = std::nullopt);

  // The "lotteryrule" element; null when there is none.
  const EsXmlNode* GetRuleElement() const { return FindNode("lotteryrule", 2); }
  // Empty when nothing is loaded.
  std::string GetCode() const;
  std::string GetName() const;
};

}  // namespace zorvane
