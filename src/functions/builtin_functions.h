#pragma once

#include "model/lottery/feature_catalog.h"

namespace zorvane {

// Enters the built-in functions into the three function lists, each with its title, description, syntax,
// result type, class and reliances, in place of any entry of the same code. Installed functions come after.
void InstallBuiltinFunctions(FeatureCatalog& features);

}  // namespace zorvane
