#pragma once

#include <array>

namespace zorvane {

class CExpressionNode;
class CFunctionList;
class CLotteryBall;

// Which functions a call may name. Every call inside an expression, at any depth, uses the first list.
enum class FunctionList { Filter = 0, SchemeSource = 1, RuleSource = 2 };

// Asks an installed function, a script or a plug-in, whether it takes a call's arguments.
class IParameterChecker {
 public:
  virtual ~IParameterChecker() = default;
  // `call` is a copy, bound to its function entry; its arguments have types.
  virtual bool CheckParameters(CExpressionNode& call) const = 0;
};

// What the names in an expression mean. Everything is borrowed, and only read.
struct FilterLanguage {
  const CFunctionList& Functions(FunctionList list) const { return *functionLists[static_cast<int>(list)]; }

  const CLotteryBall& lottery;
  std::array<const CFunctionList*, 3> functionLists;
  // Without one, only built-in functions can be called.
  const IParameterChecker* installedFunctions = nullptr;
};

}  // namespace zorvane
