#include "script/engine/script_document.h"

#include "script/engine/text_cache.h"

namespace zorvane {

ScriptDocument::ScriptDocument(std::string_view text) {
  if (!document_.Parse(text)) document_.Children().clear();
}

std::shared_ptr<const ScriptDocument> ScriptDocument::Cached(std::string_view text) {
  thread_local TextCache<std::shared_ptr<const ScriptDocument>> cache;
  return cache.Get(text,
                   [](std::string_view whole) { return std::make_shared<const ScriptDocument>(whole); });
}

std::string_view ScriptDocument::Find(std::string_view operation) const {
  for (const EsXmlNode& child : document_.Children()) {
    if (child.GetName() == "script" && child.Text("name") == operation) return child.Text("data");
  }
  return {};
}

}  // namespace zorvane
