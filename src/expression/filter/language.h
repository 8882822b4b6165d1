#pragma once

#include "model/lottery/feature_catalog.h"

namespace zorvane {

class CExpressionNode;
class CLotteryBall;

// Asks an installed function, a script or a plug-in, whether it takes a call's arguments.
class IParameterChecker {
 public:
  virtual ~IParameterChecker() = default;
  // `call` is a copy, bound to its function entry; its arguments have types.
  virtual bool CheckParameters(CExpressionNode& call) const = 0;
};

// What the names in an expression mean. Everything is borrowed, and only read.
struct FilterLanguage {
  const CLotteryBall& lottery;
  const FeatureCatalog& features;
  // Without one, only built-in functions can be called.
  const IParameterChecker* installedFunctions = nullptr;
};

}  // namespace zorvane
