/*
 * Counts ball statistics for each row of a range of draws over the older draws that follow it,
 * draw 1 being the newest. The constructor copies the needed balls into one flat array per group,
 * and CountAll then either counts every row ahead, by sliding windows or on several threads, or
 * leaves the counting to ParseStatParameter. That method brings one draw's result into
 * statistics_, moving it out of counted_ if it was counted ahead, so such a row is to be asked for
 * once.
 */
#include "report/history/draw_frequencies.h"

#include <algorithm>
#include <thread>

#include "model/statistics/draw_statistic.h"
#include "platform/number_text.h"

namespace zorvane {

DrawFrequencies::DrawFrequencies(CNumberStatisticList statistics, IReportDataSource& source,
                                 const ReportSettings& settings, int first, int last,
                                 std::atomic<int>* counted)
    : statistics_(std::move(statistics)),
      setting_(settings.statistic),
      wantedReferences_(settings.referenceCount),
      firstRead_(std::max(first, 1)),
      countedDraws_(counted) {
  std::string text, oldest;
  historyLength_ = source.GetDrawRangeStr(text, oldest);
  // The last row reaches furthest back. For last = 30, 100 wanted references and a history of 80
  // draws, it has 50, so reading ends at draw 80.
  const int lastRead = last + ReferenceCount(last);
  for (const CNumberStatisticGroup& group : statistics_.groups) {
    std::vector<int>& balls = balls_.emplace_back();
    for (int draw = firstRead_; draw <= lastRead; ++draw) {
      for (int position = 1; position <= group.resultCount; ++position) {
        const bool read = source.GetDrawBallStr(draw, group.code.c_str(), position, text);
        // An unreadable ball still takes a place, since Balls finds a draw by assuming resultCount
        // entries for each.
        balls.push_back(read ? ScanInt(text).value_or(kNoBall) : kNoBall);
      }
    }
  }
  CountAll(first, last);
}

std::size_t DrawFrequencies::WorkersFor(int first, int last) const {
  // Threads cost more than they save on a short history.
  constexpr std::int64_t kBallsWorthAThread = 1'000'000;
  std::int64_t draws = 0;
  for (int draw = first; draw <= last; ++draw) draws += ReferenceCount(draw);
  int ballsPerDraw = 0;
  for (const CNumberStatisticGroup& group : statistics_.groups) ballsPerDraw += group.resultCount;
  // 1000 rows with 1000 references of 7 balls make 7,000,000 balls, so 7 workers, if the machine
  // has that many threads. The result is at least 1 and no more than the rows, even when the
  // hardware count is unknown and reported as 0.
  const std::int64_t wanted = draws * ballsPerDraw / kBallsWorthAThread;
  return static_cast<std::size_t>(std::clamp<std::int64_t>(
      std::min<std::int64_t>(wanted, std::thread::hardware_concurrency()), 1, std::max(last - first + 1, 1)));
}

void DrawFrequencies::CountAll(int first, int last) {
  firstCounted_ = first;
  const bool slides = DrawStatisticWindows::Slides(setting_);
  const std::size_t workers = WorkersFor(first, last);
  // Alone, each row is counted as it is asked for, into the statistics themselves.
  if (!slides && workers == 1) return;
  // Every row gets its own copy to count into, and the vector has its full size before any thread
  // starts, so no row moves under a worker.
  counted_.assign(std::max(last - first + 1, 0), Counted{.statistics = statistics_});
  if (slides) return CountInTurn();
  // The rows are dealt out in turn, since the older ones have fewer reference draws to count.
  const auto countEvery = [this, workers](std::size_t start) {
    // With 3 workers, the one starting at 1 takes rows 1, 4, 7 and so on. No two share a row, so
    // only the progress counter has to be atomic.
    for (std::size_t row = start; row < counted_.size(); row += workers) {
      Counted& counted = counted_[row];
      counted.whole = Count(firstCounted_ + static_cast<int>(row), counted.statistics);
      if (countedDraws_) ++*countedDraws_;
    }
  };
  // The threads are joined when this vector is destroyed, so all rows are ready once CountAll
  // returns.
  std::vector<std::jthread> others;
  for (std::size_t worker = 1; worker < workers; ++worker) others.emplace_back(countEvery, worker);
  countEvery(0);
}

// Each row's reference draws are those of the row before, moved one draw back.
void DrawFrequencies::CountInTurn() {
  // The windows carry over from one row to the next, so the rows go in ascending order on one
  // thread.
  std::vector<DrawStatisticWindows> windows;
  for (const CNumberStatisticGroup& group : statistics_.groups)
    windows.emplace_back(group, balls_[&group - statistics_.groups.data()], setting_);
  for (std::size_t row = 0; row < counted_.size(); ++row) {
    Counted& counted = counted_[row];
    const int draw = firstCounted_ + static_cast<int>(row);
    counted.whole = true;
    for (std::size_t group = 0; group < windows.size() && counted.whole; ++group) {
      // The second argument is a draw's index in the balls read: for draw 1 with firstRead_ 1 it
      // is 1, which skips the draw itself.
      counted.whole =
          windows[group].Count(counted.statistics.groups[group], draw + 1 - firstRead_, ReferenceCount(draw));
    }
    // One group that fails voids the row: all its groups are counted again over no balls, so none
    // keeps figures beside the failed one.
    if (!counted.whole) {
      for (CNumberStatisticGroup& group : counted.statistics.groups) CountDrawStatistics(group, {}, setting_);
    }
    if (countedDraws_) ++*countedDraws_;
  }
}

bool DrawFrequencies::Count(int draw, CNumberStatisticList& counted) const {
  const bool whole = std::ranges::all_of(counted.groups, [&](CNumberStatisticGroup& group) {
    // Balls places a group by its address within statistics_, but `group` may lie in a row's copy,
    // so its counterpart there is looked up.
    const CNumberStatisticGroup& own = statistics_.groups[&group - counted.groups.data()];
    return CountDrawStatistics(group, Balls(own, draw + 1, ReferenceCount(draw)), setting_);
  });
  if (whole) return true;
  for (CNumberStatisticGroup& group : counted.groups) CountDrawStatistics(group, {}, setting_);
  return false;
}

int DrawFrequencies::ReferenceCount(int draw) const {
  // With 50 wanted and a history of 100, draw 30 has 50, draw 80 has 20, and draw 100 has none.
  return std::max(std::min(wantedReferences_, historyLength_ - draw), 0);
}

bool DrawFrequencies::ParseStatParameter(int draw) {
  // A draw before firstCounted_ turns into a huge unsigned number, so the one comparison below
  // catches both ends, and an empty counted_ too.
  const auto row = static_cast<std::size_t>(draw - firstCounted_);
  if (row >= counted_.size()) {
    const bool whole = Count(draw, statistics_);
    if (countedDraws_) ++*countedDraws_;
    return whole;
  }
  // Group by group, so that a group that a caller holds stays where it is.
  std::vector<CNumberStatisticGroup>& counted = counted_[row].statistics.groups;
  for (std::size_t group = 0; group < counted.size(); ++group)
    statistics_.groups[group] = std::move(counted[group]);
  return counted_[row].whole;
}

std::span<const int> DrawFrequencies::Balls(const CNumberStatisticGroup& group, int firstDraw,
                                            int drawCount) const {
  const std::span<const int> all = balls_[&group - statistics_.groups.data()];
  const std::size_t perDraw = group.resultCount;
  // For firstRead_ 1 and 7 balls a draw, 100 draws from draw 11 are the 700 entries from index 70.
  // The range must lie within what the constructor read.
  return all.subspan((firstDraw - firstRead_) * perDraw, drawCount * perDraw);
}

}  // namespace zorvane
