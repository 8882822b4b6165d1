// The main of the tests that open windows: an application on a screen that exists only in memory.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "driver/driver.h"
#include "support/paths.h"
#include "ui/application.h"

namespace {

class DriverCheck : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { zorvane::ui::driver::EndTest(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  // The toolkit remembers the state of its file dialog; that must not be the developer's own.
  const zorvane::test::ScratchFolder settings;
  setenv("XDG_CONFIG_HOME", settings.Path().c_str(), 1);
  setenv("XDG_RUNTIME_DIR", settings.Path().c_str(), 0);
  // A test program may ask for a screen of its own from the fixtures.
  const char* screenFixture = std::getenv("ZORVANE_TEST_SCREEN");
  const auto screen = zorvane::test::FixturePath(screenFixture ? screenFixture : "offscreen_screen.json");
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen.string()).c_str(), 1);

  const zorvane::ui::Application application;
  zorvane::ui::driver::Install([](const std::string& problem) { ADD_FAILURE() << problem; });
  testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<DriverCheck>().release());
  return RUN_ALL_TESTS();
}
