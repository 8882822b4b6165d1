#include "model/texts/text_table.h"

#include <unordered_map>

#include "model/texts/built_in_texts.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

std::unordered_map<int, std::string> LoadBuiltInTexts() {
  std::unordered_map<int, std::string> texts;
  for (const auto& [id, utf8] : BuiltInTexts()) texts.emplace(id, Utf8ToGbk(utf8));
  return texts;
}

}  // namespace

const std::string& CTextTable::GetText(int id) {
  static const std::unordered_map<int, std::string> texts = LoadBuiltInTexts();
  static const std::string empty;
  const auto found = texts.find(id);
  return found != texts.end() ? found->second : empty;
}

}  // namespace zorvane
