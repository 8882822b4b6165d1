#include "report/history/draw_frequencies.h"

#include <algorithm>

#include "platform/number_text.h"

namespace zorvane {

DrawFrequencies::DrawFrequencies(CNumberStatisticList statistics, IReportDataSource& source,
                                 const ReportSettings& settings, int first, int last)
    : statistics_(std::move(statistics)),
      setting_(settings.statistic),
      wantedReferences_(settings.referenceCount),
      firstRead_(std::max(first, 1)) {
  std::string text, oldest;
  historyLength_ = source.GetDrawRangeStr(text, oldest);
  const int lastRead = last + ReferenceCount(last);
  for (const CNumberStatisticGroup& group : statistics_.groups) {
    std::vector<int>& balls = balls_.emplace_back();
    for (int draw = firstRead_; draw <= lastRead; ++draw) {
      for (int position = 1; position <= group.resultCount; ++position) {
        const bool read = source.GetDrawBallStr(draw, group.code.c_str(), position, text);
        balls.push_back(read ? ScanInt(text).value_or(kNoBall) : kNoBall);
      }
    }
  }
}

int DrawFrequencies::ReferenceCount(int draw) const {
  return std::max(std::min(wantedReferences_, historyLength_ - draw), 0);
}

bool DrawFrequencies::ParseStatParameter(int draw) {
  const bool counted = std::ranges::all_of(statistics_.groups, [&](CNumberStatisticGroup& group) {
    return CountDrawStatistics(group, Balls(group, draw + 1, ReferenceCount(draw)), setting_);
  });
  if (counted) return true;
  for (CNumberStatisticGroup& group : statistics_.groups) CountDrawStatistics(group, {}, setting_);
  return false;
}

std::span<const int> DrawFrequencies::Balls(const CNumberStatisticGroup& group, int firstDraw,
                                            int drawCount) const {
  const std::span<const int> all = balls_[&group - statistics_.groups.data()];
  const std::size_t perDraw = group.resultCount;
  return all.subspan((firstDraw - firstRead_) * perDraw, drawCount * perDraw);
}

}  // namespace zorvane
