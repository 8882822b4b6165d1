#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "model/pick/selection.h"
#include "model/statistics/prize_statistics.h"
#include "pick/rows/detail_layout.h"

// Compares detail rows with a draw, which is a row of the history table. Nothing is stored.
namespace zorvane {

class CFunctionHost;

// Writes the hits and prizes into a simple pick's row; a compound pick's stays as it is. False, with the row
// unchanged, when the pick or the draw is not valid. Without a host, prize expressions count as true.
bool FillBallSuffixColumns(const DetailLayout& layout, CDataRow& row, const CDataRow& draw,
                           CFunctionHost* host = nullptr);

// Whether a compound pick has met a valid draw. Its prizes are not counted, so the summaries are turned off.
bool CheckCompoundRow(const DetailLayout& layout, const CDataRow& row, const CDataRow& draw,
                      CPrizeStatistics& statistics);

// Adds the prizes that the row's cells name, each one code or a list such as "p1(2),p3(1)".
void CountRowPrizes(const DetailLayout& layout, const CDataRow& row, CPrizeStatistics& statistics);

// Counts a pick of the current target as a run does once the pick is stored: its bet (noting a compound one),
// and its prizes when its target has been drawn (`draw`, else null), unless it is a compound pick.
void CountPickPrizes(const DetailLayout& layout, const CDataRow& pick, const CDataRow* draw,
                     CPrizeStatistics& statistics);

// The draws that have a row, by their period. The rows stay those of `draws`.
std::map<std::int64_t, const CDataRow*> DrawsByPeriod(const DetailLayout& layout,
                                                      const std::vector<CSelectedRowRef>& draws);

// Whether a target line carries that draw already.
bool RowMatchesDraw(const DetailLayout& layout, const CDataRow& row, const CDataRow& draw);

}  // namespace zorvane
