#include "app/lottery_app.h"
#include "platform/files.h"

namespace zorvane {
std::string_view UpdaterPackage();  // Embedded by the build.
}

int main() {
  using namespace zorvane;
  CLotteryApp(DefaultInstallRoot(), UpdaterPackage()).InitInstance();
  return 0;
}
