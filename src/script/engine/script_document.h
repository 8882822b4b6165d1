#pragma once

#include <memory>
#include <string_view>

#include "foundation/esxml.h"

namespace zorvane {

// The text of a script feature: one "script" element for each operation, with a "name" and the "data".
class ScriptDocument {
 public:
  // A text that does not parse has no scripts.
  explicit ScriptDocument(std::string_view text);
  // The same, parsed once for each thread.
  static std::shared_ptr<const ScriptDocument> Cached(std::string_view text);

  // The first script of that name; empty when there is none.
  std::string_view Find(std::string_view operation) const;

 private:
  CEsXmlDocument document_;
};

}  // namespace zorvane
