#pragma once

#include <filesystem>

#include "app/single_instance.h"

namespace zorvane {

class CLotteryApp {
 public:
  explicit CLotteryApp(std::filesystem::path installRoot) : root_(std::move(installRoot)) {}

  // The whole life of the program. It returns at once when another instance works on this root.
  void InitInstance();

 private:
  const std::filesystem::path root_;
  CSingleInstanceGuard guard_;
};

}  // namespace zorvane
