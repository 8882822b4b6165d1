/*
 * Tunes the heap before the application object is built, and returns 0 even after a refused start.
 */
#include "app/lottery_app.h"
#include "platform/files.h"
#include "platform/process.h"

namespace zorvane {
std::string_view UpdaterPackage();  // Embedded by the build.
}

int main() {
  using namespace zorvane;
  TuneHeap();
  CLotteryApp(DefaultInstallRoot(), UpdaterPackage()).InitInstance();
  return 0;
}
