#pragma once

#include "model/lottery/feature_catalog.h"

namespace zorvane {

// Lets a built-in function answer requests as a plug-in does. The object reads `entry`, which holds it.
RefPtr<IFunctionObject> MakeBuiltinFunctionObject(const CFunctionEntry& entry,
                                                  const BuiltinFunction& function);

}  // namespace zorvane
