#pragma once

#include <filesystem>

#include "package/package_contents.h"
#include "script/host/feature_bridge.h"

namespace zorvane {

class CCoreEnvironment;

// Asks a function or chooser whether it applies to the bridge's lottery kind. If so it goes to the end of its
// list, in place of any entry of its code. False for a report.
bool LoadFeature(const PackageEntry& feature, const FeatureBridge& bridge,
                 const std::filesystem::path& installRoot, FeatureCatalog& features);

// Fills the five lists anew: the built-in functions, then each installed feature that is whole and applies.
// Nothing may be using the lists.
void LoadFeatures(const CCoreEnvironment& environment, const FeatureBridge& bridge, FeatureCatalog& features);

}  // namespace zorvane
