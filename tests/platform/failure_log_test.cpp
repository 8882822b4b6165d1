/*
 * Checks the failure log through a captured log that hands back its lines once the failures have
 * been reported. The tests cover the log switched on and off, the nesting of causes by scope, and
 * writing from several threads. LogFailure takes no log as an argument, so a CapturedFailureLog
 * has to be in place before the first failure it is meant to catch.
 */
#include "platform/failure_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "support/failure_log.h"

namespace zorvane {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::SizeIs;
using testing::StartsWith;

TEST(FailureLog, WritesOneLineWhenTurnedOnAndNothingOtherwise) {
  {
    test::CapturedFailureLog log(true);
    LogFailure("store", "write of block {} refused", 7);
    // The line break becomes a space, so one failure stays one line.
    LogFailure("script", "line one\nline two");
    EXPECT_THAT(log.Lines(), ElementsAre("zorvane: store: write of block 7 refused",
                                         "zorvane: script: line one line two"));
  }
  {
    test::CapturedFailureLog log(false);
    LogFailure("store", "write of block {} refused", 7);
    EXPECT_FALSE(FailureLogOn());
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
  }
}

// The layers below the one that reports a failure tell their part in its line; what nobody reports still
// shows.
TEST(FailureLog, TheCausesOfAReportedFailureEndItsLine) {
  {
    test::CapturedFailureLog log(true);
    {
      // Scopes give the nesting: the disk failure falls to write, the innermost collector, whose
      // own report falls to insert, which puts one pair of brackets inside the other.
      FailureCauses insert;
      {
        FailureCauses write;
        LogFailure("disk", "writing 5 bytes: {}", "No space left on device");
        write.Report("store", "writing {} was refused", "f");
      }
      insert.Report("database", "insert into t: the store refused the row");
      // Nothing calls Report on this one, so its failure comes out as a line of its own, without
      // brackets, after the database line.
      FailureCauses unclaimed;
      LogFailure("disk", "syncing: I/O error");
    }
    FailureCauses nothingBelow;
    nothingBelow.Report("database", "the table t exists");
    EXPECT_THAT(
        log.Lines(),
        ElementsAre("zorvane: database: insert into t: the store refused the row (store: writing f was "
                    "refused (disk: writing 5 bytes: No space left on device))",
                    "zorvane: disk: syncing: I/O error", "zorvane: database: the table t exists"));
  }
  test::CapturedFailureLog log(false);
  FailureCauses causes;
  LogFailure("disk", "syncing: I/O error");
  causes.Report("store", "writing f was refused");
  EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

TEST(FailureLog, LinesFromManyThreadsStayWhole) {
  test::CapturedFailureLog log(true);
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([thread] {
      for (int line = 0; line < 50; ++line) LogFailure("run", "thread {} line {} {}", thread, line, "x");
    });
  }
  // Joins the threads, since the destructor of a jthread waits; reading the lines sooner could
  // miss some of the 4 * 50 = 200.
  threads.clear();
  const auto lines = log.Lines();
  EXPECT_THAT(lines, SizeIs(200));
  EXPECT_THAT(lines, Each(StartsWith("zorvane: run: thread ")));
  // The last argument marks the end of a line, so a cut or mixed line fails here or at the prefix
  // above.
  for (const auto& line : lines) EXPECT_TRUE(line.ends_with(" x")) << line;
}

}  // namespace
}  // namespace zorvane
