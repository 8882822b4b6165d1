#pragma once

#include "model/lottery/ball_model.h"
#include "model/lottery/feature_catalog.h"
#include "model/lottery/lottery_definition.h"
#include "model/lottery/prize_model.h"
#include "model/schema/table_schema.h"
#include "model/texts/text_table.h"

namespace zorvane {

// What parsers, picks, reports and editors know of the active lottery kind. It is a view, cheap to copy, of
// objects that the core environment owns and refills at each activation; any thread may read through it
// in between. Texts need no view: CTextTable::GetText is static.
struct LotteryContext {
  const CLotteryDefinition& definition;
  const CLotteryBall& balls;
  const CLotteryPrize& prizes;
  const CSchemaCatalog& schemas;
  const FeatureCatalog& features;
};

}  // namespace zorvane
