#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "package/package_contents.h"
#include "platform/shared_library.h"

// The features that the configuration records, and their files under the installation root.
namespace zorvane {

class CCoreEnvironment;

// The descriptions that open, in the order of the configuration.
std::vector<EsXmlNode> InstalledDescriptions(const CCoreEnvironment& environment);

// The features of those classes, read from the copies of their packages. One that is not whole is left out.
std::vector<PackageEntry> ReadInstalledFeatures(const CCoreEnvironment& environment,
                                                std::initializer_list<FeatureClass> classes);

// Where the copy of a package lies. `installFile` must be a plain file name.
std::filesystem::path InstallFilePath(const CCoreEnvironment& environment, std::string_view installFile);

// Writes the entry's library to a new file in the folder "Dll" and loads it, which runs its code. Null when
// there is none or it does not load.
std::unique_ptr<ExtractedLibrary> LoadLibraryOf(const PackageEntry& entry,
                                                const std::filesystem::path& installRoot);
// Deletes the library files that a crash has left behind.
void RemoveStaleLibraries(const std::filesystem::path& installRoot);
// Deletes what an install or a save that was killed left under temporary names beside the configuration and
// among the help pages.
void RemoveUnfinishedInstallFiles(const CCoreEnvironment& environment);

}  // namespace zorvane
