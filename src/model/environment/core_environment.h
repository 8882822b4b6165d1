#pragma once

#include <filesystem>
#include <mutex>
#include <string_view>

#include "model/environment/config_document.h"
#include "model/environment/settings.h"
#include "model/lottery/definition_reader.h"
#include "model/lottery/lottery_context.h"
#include "model/lottery/lottery_tables.h"

namespace zorvane {

// Opens the definition that an installed kind's entry holds. False, with the definition empty, when it does
// not open or has another code than the entry, also one that differs only in letter case.
bool OpenInstalledDefinition(const EsXmlNode& entry, CLotteryDefinition& definition);

enum class RegionSources { DefinitionAndUser = 0, Definition = 1, User = 2 };

// What the program knows of its installation, its settings and the active lottery kind.
//
// Start-up is LoadConfig, then ReadSettings. Activating a kind is ActivateLottery, BuildLotteryObjects, the
// feature loaders, BuildPrizeModel and BuildTableSchemas, in that order, on the UI thread with the task
// queues stopped. Any thread may read the settings at any time.
class CCoreEnvironment {
 public:
  // The program passes DefaultInstallRoot(). With an empty root nothing is loaded or saved.
  explicit CCoreEnvironment(std::filesystem::path installRoot) : root_(std::move(installRoot)) {}

  const std::filesystem::path& GetInstallRoot() const { return root_; }
  std::filesystem::path GetConfigPath() const { return root_ / "Config" / "config.xml"; }

  // Writes the default configuration when, and only when, there is no file.
  bool LoadConfig();
  // False, with the settings as they were, when the document holds no configuration.
  bool ReadSettings();
  // Why LoadConfig or ReadSettings failed.
  const ConfigFault& GetConfigFault() const { return configFault_; }
  // Writes the document, with the active lottery code and report; never while the configuration is refused.
  bool SaveConfig();
  // A configuration that could not be loaded or read, or whose kinds could not be listed, stands refused for
  // the rest of the run: the program works without it and leaves the file as its user wrote it. UI thread.
  void RefuseConfig() { configRefused_ = true; }
  bool IsConfigRefused() const { return configRefused_; }
  CConfigDocument& Config() { return config_; }
  const CConfigDocument& Config() const { return config_; }

  Settings GetSettings() const;
  void SetActiveLotteryCode(std::string_view code);
  void SetActiveReport(std::string_view report);

  // Opens the definition of that installed kind, found as CConfigDocument::FindLotteryEntry finds it, and
  // gives its entry the default column widths if it has none.
  bool ActivateLottery(std::string_view code);
  // Fills `target`, or the environment's own ball model. Each Build leaves its model empty on failure.
  bool BuildLotteryObjects(CLotteryBall* target = nullptr,
                           RegionSources sources = RegionSources::DefinitionAndUser);
  bool BuildPrizeModel(const ConditionParser& parser);
  bool BuildTableSchemas(const BallMeasure& measure);

  // Takes the user's region sets of each group from an edited copy of the ball model, into the live model
  // and into the configuration, and saves that. No pick or tally may be running.
  bool ReplaceUserRegionSets(const CLotteryBall& edited);

  // Good as long as the environment, also across activations.
  const LotteryContext& Context() const { return context_; }
  // For the feature loaders.
  FeatureCatalog& Features() { return features_; }

 private:
  const std::filesystem::path root_;
  CConfigDocument config_;
  bool configRefused_ = false;
  ConfigFault configFault_;

  mutable std::mutex settingsLock_;  // Nothing else is locked while this is held.
  Settings settings_;

  CLotteryDefinition definition_;
  CLotteryBall balls_;
  FeatureCatalog features_;
  CLotteryPrize prizes_;  // Its expressions point to function entries.
  CSchemaCatalog schemas_;
  // A view of the five members above, so it is declared after them.
  const LotteryContext context_{definition_, balls_, prizes_, schemas_, features_};
};

}  // namespace zorvane
