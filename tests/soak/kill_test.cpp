#include <gtest/gtest.h>

#include <sstream>

#include "soak.h"
#include "support/paths.h"

namespace zorvane::soak {
namespace {

class KilledWork : public testing::TestWithParam<Work> {};

// Each kill waits for a few stored steps and comes at once, in the middle of the next.
TEST_P(KilledWork, LosesNothingStoredAndStartsAgain) {
  const SoakOptions options{.kills = 3, .seed = 16, .program = test::BuildFolder() / "bin/zorvane-soak"};
  std::ostringstream log;
  const std::optional<std::string> fault = KillRepeatedly(GetParam(), options, log);
  EXPECT_EQ(fault, std::nullopt) << log.str();
}

INSTANTIATE_TEST_SUITE_P(Soak, KilledWork, testing::ValuesIn(kAllWork),
                         [](const testing::TestParamInfo<Work>& info) {
                           return std::string(NameOf(info.param));
                         });

}  // namespace
}  // namespace zorvane::soak
