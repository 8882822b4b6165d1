#include "package/installed_features.h"

#include <algorithm>

#include "model/environment/core_environment.h"
#include "platform/failure_log.h"
#include "platform/files.h"
#include "platform/guid.h"

namespace zorvane {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kLibraryFolder = "Dll";
constexpr std::string_view kHelpFolder = "Help";
constexpr char kLibraryExtension[] = ".plugin";

}  // namespace

std::vector<EsXmlNode> InstalledDescriptions(const CCoreEnvironment& environment) {
  const ScopedLock guard(environment.Config().GetLock());
  const EsXmlNode* extend = environment.Config().FindNode("extend", 3);
  if (!extend) return {};
  std::vector<EsXmlNode> descriptions;
  for (const EsXmlNode& record : extend->Children()) {
    auto description = OpenDescription(record.Text("data"), kFeatureElement, record.Text("code"));
    if (description && !record.Text("name").empty()) descriptions.push_back(std::move(*description));
  }
  return descriptions;
}

std::vector<PackageEntry> ReadInstalledFeatures(const CCoreEnvironment& environment,
                                                std::initializer_list<FeatureClass> classes) {
  std::vector<PackageEntry> features;
  for (const EsXmlNode& description : InstalledDescriptions(environment)) {
    const std::string_view installFile = description.Text("installfile");
    if (!std::ranges::count(classes, PackageEntry::ClassOf(description)) || !IsPlainFileName(installFile))
      continue;
    const auto package = ReadWholeFile(InstallFilePath(environment, installFile), kMaxPackageSize);
    std::string why = "its install file cannot be read";
    auto feature = package ? ReadPackageEntry(*package, description, &why) : std::nullopt;
    if (feature) {
      features.push_back(std::move(*feature));
    } else {
      LogFailure("package", "installed {}: {}", installFile, why);
    }
  }
  return features;
}

fs::path InstallFilePath(const CCoreEnvironment& environment, std::string_view installFile) {
  return environment.GetConfigPath().parent_path() / PathFromGbk(installFile);
}

// The system knows a library by its path, so a second version under an old name would not be loaded.
std::unique_ptr<ExtractedLibrary> LoadLibraryOf(const PackageEntry& entry, const fs::path& installRoot) {
  const fs::path file = installRoot / kLibraryFolder / (GuidText(NewGuid()) + kLibraryExtension);
  if (entry.library.empty() || !MakeFolders(file.parent_path()) ||
      !ReplaceOwnFile(file, entry.library, fs::perms::owner_all)) {
    return nullptr;
  }
  auto library = std::make_unique<ExtractedLibrary>(file);
  return library->IsLoaded() ? std::move(library) : nullptr;
}

void RemoveStaleLibraries(const fs::path& installRoot) {
  std::error_code error;
  for (fs::directory_iterator file(installRoot / kLibraryFolder, error), end; file != end;
       file.increment(error)) {
    if (file->path().extension() == kLibraryExtension) fs::remove(file->path(), error);
  }
}

void RemoveUnfinishedInstallFiles(const CCoreEnvironment& environment) {
  RemoveTemporaryFiles(environment.GetConfigPath().parent_path());
  RemoveTemporaryFiles(environment.GetInstallRoot() / kHelpFolder);
}

}  // namespace zorvane
