#pragma once

#include <filesystem>

#include "app/single_instance.h"
#include "app/update_client.h"

namespace zorvane {

class CLotteryApp {
 public:
  CLotteryApp(std::filesystem::path installRoot, std::string_view updaterPackage);

  // The whole life of the program. It returns at once when another instance works on this root, and when
  // an update is about to be applied.
  void InitInstance();

 private:
  const std::filesystem::path root_;
  CSingleInstanceGuard guard_;
  CUpdateClient updateClient_;
};

}  // namespace zorvane
