#include "controls/view/view.h"

#include <gmock/gmock.h>

#include "driver/driver.h"
#include "foundation/esxml.h"
#include "support/recording_main_view.h"

namespace zorvane {
namespace {

TEST(View, AClickMakesItTheActiveView) {
  ui::driver::Stage stage;
  test::RecordingMainView mainView;
  CEsXmlDocument host;
  CViewTool0 view;
  ASSERT_TRUE(view.Create(&stage));
  view.SetBounds({0, 0, 100, 100});
  EXPECT_FALSE(view.AttachMainView());
  view.SetHostDocument(&host);
  EXPECT_FALSE(view.AttachMainView());

  host.SetAttribute("imainview", mainView.Address());
  ui::driver::Click(view);
  EXPECT_THAT(mainView.registered, testing::ElementsAre(&view));
  EXPECT_EQ(mainView.activations, 1);
}

}  // namespace
}  // namespace zorvane
