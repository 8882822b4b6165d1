#include "controls/view/view.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "foundation/esxml.h"
#include "ui/testing/driver.h"

namespace zorvane {
namespace {

struct MainView : IMainView, IMainView::Frame {
  IMainView::Frame* RegisterView(IView& view, int /*flags*/) override {
    registered = &view;
    return this;
  }
  void Activate() override { ++activations; }

  IView* registered = nullptr;
  int activations = 0;
};

TEST(View, AClickMakesItTheActiveView) {
  ui::driver::Stage stage;
  MainView mainView;
  CEsXmlDocument host;
  CViewTool0 view;
  ASSERT_TRUE(view.Create(&stage));
  view.SetBounds({0, 0, 100, 100});
  EXPECT_FALSE(view.AttachMainView());
  view.SetHostDocument(&host);
  EXPECT_FALSE(view.AttachMainView());

  host.SetAttribute(
      "imainview", fmt::format("{:x}", reinterpret_cast<std::uintptr_t>(static_cast<IMainView*>(&mainView))));
  ui::driver::Click(view);
  EXPECT_EQ(mainView.registered, &view);
  EXPECT_EQ(mainView.activations, 1);
}

}  // namespace
}  // namespace zorvane
