// Links: expression
// A server's reply with draws, once unscrambled, read as the download reads it: each record as a row of the
// shipped kind's history table, checked for a whole draw.
#include <cstdint>
#include <cstdlib>

#include "crypto/scrambler.h"
#include "expression/rule/draw_check.h"
#include "foundation/esxml.h"
#include "shipped_kind.h"

namespace zorvane {
namespace {

using fuzz::ShippedKind;

void Require(bool condition) {
  if (!condition) std::abort();
}

struct Scene {
  ShippedKind kind{"reply"};
  const CTableSchema* table = kind.Context().schemas.FindTable(table_key::kHistory);
};

}  // namespace
}  // namespace zorvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvane;
  static const Scene scene;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> unscrambled = UnhexUnscramble(input);
  CEsXmlDocument reply;
  if (!reply.ParseUnique(unscrambled.value_or(std::string(input)))) return 0;
  const LotteryContext& lottery = scene.kind.Context();
  Require(scene.table);
  for (const EsXmlNode* record : reply.ChildrenNamed("record")) {
    CDataRow row;
    for (const CFieldSchema& field : scene.table->Fields()) row.values.emplace_back(record->Text(field.name));
    ValidateDrawNumbers(lottery, row);
  }
  return 0;
}
