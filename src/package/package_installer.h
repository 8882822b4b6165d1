#pragma once

#include <filesystem>
#include <functional>

#include "package/package_contents.h"

// Installs a package file: checks its names and digests, then asks its entries whether they apply, and only
// then keeps a copy in "Config", writes the help pages and saves the configuration with each entry in place
// of any earlier one of its code. What is loaded stays as it is. UI thread only.
namespace zorvane {

class CCoreEnvironment;
class FeatureBridge;

// After anything but Installed, the configuration and the files are as they were.
enum class InstallResult { Installed, Rejected, CannotStore };

// Whether a report fits the active lottery kind.
using ReportCheck = std::function<bool(const PackageEntry& report)>;

// Leaves out the features that do not apply to the active kind.
InstallResult InstallFunctionPackage(CCoreEnvironment& environment, const FeatureBridge& bridge,
                                     const ReportCheck& reportFits, const std::filesystem::path& file);
// Leaves out the kinds that could not be opened. One that was installed before keeps the user's settings.
InstallResult InstallLotteryPackage(CCoreEnvironment& environment, const std::filesystem::path& file);

}  // namespace zorvane
