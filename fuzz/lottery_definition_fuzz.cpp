// Links: model

#include <cstddef>
#include <cstdint>

#include "model/lottery/definition_reader.h"
#include "model/lottery/lottery_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvane;
  CLotteryDefinition definition;
  // Only text that loads reaches the model readers. What they return is not looked at, so a run
  // fails only if one of them crashes on a half-filled model.
  if (!definition.Load({reinterpret_cast<const char*>(data), size})) return 0;
  CLotteryBall balls;
  CLotteryPrize prizes;
  ReadBallModel(definition, balls);
  ReadPrizeModel(definition, {}, prizes);
  DescribeLotteryTables(definition.GetCode(), balls, prizes, {});
  return 0;
}
