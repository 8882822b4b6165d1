#include "app/lottery_app.h"
#include "platform/files.h"

int main() {
  zorvane::CLotteryApp(zorvane::DefaultInstallRoot()).InitInstance();
  return 0;
}
