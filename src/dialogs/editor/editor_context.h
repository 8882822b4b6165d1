#pragma once

#include <filesystem>

#include "expression/filter/language.h"
#include "model/lottery/lottery_context.h"

namespace zorvane {

// All that an editor, its pages and their dialogs know of the program. What it refers to is borrowed.
struct EditorContext {
  LotteryContext lottery;
  // Without one, only built-in functions can be called.
  const IParameterChecker* installedFunctions = nullptr;
  std::filesystem::path installRoot{};  // For the help pages.

  FilterLanguage Language() const { return {lottery.balls, lottery.features, installedFunctions}; }
};

}  // namespace zorvane
