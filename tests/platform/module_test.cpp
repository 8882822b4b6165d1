/*
 * Looks up entries in loadable modules and checks both the pointer and the logged line for each
 * outcome. The lookups run in a fixed order, because a failed load is remembered by the later ones
 * and the log is compared line by line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/http_transfer.h"
#include "platform/shared_library.h"
#include "support/failure_log.h"

namespace zorvane {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

TEST(ProgramModule, OneThatCannotBeLoadedOrLacksTheEntryGivesNoneAndSaysWhy) {
  test::CapturedFailureLog log(true);
  EXPECT_EQ(FindModuleEntry("zorvane-broken", "no shared object", "Anything"), nullptr);
  // The second try for the same name logs only that the module is not loaded; the reason was given
  // the first time.
  EXPECT_EQ(FindModuleEntry("zorvane-broken", "no shared object", "Anything"), nullptr);
  EXPECT_EQ(FindModuleEntry("zorvane-http", HttpModule(), "NoSuchEntry"), nullptr);
  // A lookup that succeeds adds no line, so three lines stand for four calls.
  EXPECT_NE(FindModuleEntry("zorvane-http", HttpModule(), kHttpTransferEntry), nullptr);
  EXPECT_THAT(log.Lines(), ElementsAre(StartsWith("zorvane: module: zorvane-broken: "),
                                       "zorvane: module: zorvane-broken is not loaded",
                                       "zorvane: module: zorvane-http has no NoSuchEntry"));
}

}  // namespace
}  // namespace zorvane
