// Links: expression
// A server's reply with draws, once unscrambled, read as the download reads it: each record as a row of the
// shipped kind's history table, checked for a whole draw.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "crypto/scrambler.h"
#include "expression/rule/draw_check.h"
#include "foundation/esxml.h"
#include "model/environment/core_environment.h"

namespace zorvane {
namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// The shipped kind, activated in a fresh installation that is removed again at once.
struct Scene {
  Scene() {
    Require(environment.LoadConfig() && environment.ReadSettings());
    environment.SetActiveLotteryCode("ssq");
    Require(environment.ActivateLottery("ssq") && environment.BuildLotteryObjects() &&
            environment.BuildPrizeModel({}) && environment.BuildTableSchemas({}));
    std::filesystem::remove_all(root);
    table = environment.Context().schemas.FindTable(table_key::kHistory);
    Require(table);
  }

  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("zorvane-fuzz-reply-" + std::to_string(getpid()));
  CCoreEnvironment environment{root};
  const CTableSchema* table = nullptr;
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
  const LotteryContext& lottery = scene.environment.Context();
  for (const EsXmlNode* record : reply.ChildrenNamed("record")) {
    CDataRow row;
    for (const CFieldSchema& field : scene.table->Fields()) row.values.emplace_back(record->Text(field.name));
    ValidateDrawNumbers(lottery, row);
  }
  return 0;
}
