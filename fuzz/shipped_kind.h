/*
 * Gives a fuzz target a complete lottery context to work on. The constructor loads the settings,
 * activates the kind and then builds its objects, prizes and schemas, and aborts if a step fails.
 * The context belongs to the object, so nothing may use it afterwards.
 */
#pragma once
// The shipped lottery kind, activated in a fresh installation in the temporary folder. The installation goes
// when the object does.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/environment/core_environment.h"

namespace zorvane::fuzz {

class ShippedKind {
 public:
  static constexpr std::string_view kCode = "ssq";

  explicit ShippedKind(std::string_view purpose)
      : root_(std::filesystem::temp_directory_path() /
              ("zorvane-fuzz-" + std::string(purpose) + "-" + std::to_string(getpid()))),
        environment_(root_) {
    if (!environment_.LoadConfig() || !environment_.ReadSettings()) std::abort();
    environment_.SetActiveLotteryCode(kCode);
    if (!environment_.ActivateLottery(kCode) || !environment_.BuildLotteryObjects() ||
        !environment_.BuildPrizeModel({}) || !environment_.BuildTableSchemas({})) {
      std::abort();
    }
  }
  // A copy would share the folder, and the first of the two to go would delete it under the other.
  ShippedKind(const ShippedKind&) = delete;
  ShippedKind& operator=(const ShippedKind&) = delete;
  ~ShippedKind() { std::filesystem::remove_all(root_); }

  const std::filesystem::path& Root() const { return root_; }
  const LotteryContext& Context() const { return environment_.Context(); }

 private:
  // Declared before the environment, which is constructed from this path.
  std::filesystem::path root_;
  CCoreEnvironment environment_;
};

}  // namespace zorvane::fuzz
