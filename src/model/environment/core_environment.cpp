/*
 * Carries the configuration file and the active lottery kind from disk into the live models.
 * LoadConfig fills the document and ReadSettings copies its values into a separately locked
 * struct; SaveConfig takes the active code and report back the other way. ActivateLottery opens
 * the definition from which the Build methods fill the ball model, the prizes and then the table
 * schemas, which need both. Once the configuration is refused, SaveConfig writes nothing. Where
 * both locks are needed, the configuration's is taken before the settings'.
 */
#include "model/environment/core_environment.h"

#include "platform/files.h"
#include "platform/settings.h"

namespace zorvane {
namespace {

// Runs from the last position down, because a deletion shifts the sets behind it and a forward
// loop would skip one.
void DeleteRegionSets(CBallGroup& group, bool userDefined) {
  for (int position = group.GetRegionSetCount(); position >= 1; --position) {
    const CBallRegions* set = group.GetRegionSetAt(position);
    if (set->IsUserDefined() == userDefined) group.DeleteRegionSet(set);
  }
}

bool HasUserRegionSet(const CBallGroup& group) {
  return std::any_of(group.RegionSets().begin(), group.RegionSets().end(),
                     [](const auto& set) { return set->IsUserDefined(); });
}

void CopyDefaultColumnWidths(const EsXmlNode& rule, EsXmlNode& entry) {
  constexpr std::string_view kWidths = "tablefieldcolwidth";
  // Depth 2 reaches only direct children. Widths that the entry already has win over the
  // definition's.
  const EsXmlNode* defaults = rule.FindNode(kWidths, 2);
  if (defaults && !entry.FindNode(kWidths, 2)) entry.Children().push_back(*defaults);
}

}  // namespace

bool OpenInstalledDefinition(const EsXmlNode& entry, CLotteryDefinition& definition) {
  const auto data = entry.GetAttribute("data");
  // Two key texts are tried in turn, and the second only when the first does not open the data. A
  // definition that opens under another code is emptied again below.
  const bool opened = data && (definition.Load(*data, settings::kProductKeyText) ||
                               definition.Load(*data, settings::kEntryKeyText));
  if (opened && definition.GetCode() == entry.Text("code")) return true;
  definition = {};
  return false;
}

bool CCoreEnvironment::LoadConfig() {
  configFault_ = {};
  // An empty root refuses the configuration at once, which also keeps SaveConfig from writing to a
  // path without a root.
  configRefused_ = root_.empty();
  if (root_.empty()) return false;
  const std::filesystem::path file = GetConfigPath();
  // Only a missing file is replaced by defaults. One that exists but cannot be loaded is refused
  // and stays as it is.
  if (!IsMissing(file)) {
    configRefused_ = !config_.Load(file);
    configFault_ = config_.LoadFault();
    return !configRefused_;
  }
  config_.CreateDefaultConfig();
  // The defaults serve this run even when they cannot be written.
  if (MakeFolders(file.parent_path())) config_.Save(file);
  return true;
}

bool CCoreEnvironment::ReadSettings() {
  const ScopedLock configGuard(config_.GetLock());
  const EsXmlNode* product = config_.FindProductElement();
  if (!product) {
    configRefused_ = true;
    // A fault that LoadConfig has already noted, such as the place where parsing stopped, says
    // more and is kept.
    if (configFault_.kind == ConfigFault::Kind::None)
      configFault_.kind = ConfigFault::Kind::NotAConfiguration;
    return false;
  }
  const EsXmlNode* application = product->FindNode("application", 2);
  const std::lock_guard guard(settingsLock_);
  // Without an "application" element, an empty one stands in and every setting takes its default.
  settings_ = ReadApplicationSettings(application ? *application : EsXmlNode());
  return true;
}

bool CCoreEnvironment::SaveConfig() {
  if (configRefused_) return false;
  const ScopedLock guard(config_.GetLock());
  EsXmlNode* application = config_.FindNode("application", 3);
  if (!application) return false;
  // Just the active code and report go back into the tree; the other attributes stay as the file
  // had them.
  const Settings current = GetSettings();
  application->SetAttribute("activelotteryrule", current.activeLotteryCode);
  application->SetAttribute("activereport", current.activeReport);
  const std::filesystem::path file = GetConfigPath();
  return !root_.empty() && MakeFolders(file.parent_path()) && config_.Save(file);
}

Settings CCoreEnvironment::GetSettings() const {
  const std::lock_guard guard(settingsLock_);
  return settings_;
}

void CCoreEnvironment::SetActiveLotteryCode(std::string_view code) {
  const std::lock_guard guard(settingsLock_);
  settings_.activeLotteryCode = code;
}

void CCoreEnvironment::SetActiveReport(std::string_view report) {
  const std::lock_guard guard(settingsLock_);
  settings_.activeReport = report;
}

bool CCoreEnvironment::ActivateLottery(std::string_view code) {
  const ScopedLock guard(config_.GetLock());
  EsXmlNode* entry = IsSafeCode(code) ? config_.FindLotteryEntry(code) : nullptr;
  if (!entry) return false;
  // An unknown code has returned by now with the active definition untouched, while an entry that
  // does not open leaves the definition empty.
  if (!OpenInstalledDefinition(*entry, definition_)) return false;
  CopyDefaultColumnWidths(*definition_.GetRuleElement(), *entry);
  return true;
}

bool CCoreEnvironment::BuildLotteryObjects(CLotteryBall* target, RegionSources sources) {
  CLotteryBall& balls = target ? *target : balls_;
  if (!ReadBallModel(definition_, balls)) return false;
  // DefinitionAndUser adds the user's sets behind the definition's, User drops the definition's
  // first, and Definition reads none from the configuration.
  for (const auto& group : balls.Groups()) {
    if (sources == RegionSources::User) DeleteRegionSets(*group, /*userDefined=*/false);
    if (sources != RegionSources::Definition) config_.ReadUserRegionSets(definition_.GetCode(), *group);
  }
  return true;
}

bool CCoreEnvironment::BuildPrizeModel(const ConditionParser& parser) {
  return ReadPrizeModel(definition_, parser, prizes_);
}

bool CCoreEnvironment::BuildTableSchemas(const BallMeasure& measure) {
  // On failure an empty catalog replaces the old one, so no schemas of the previous kind remain.
  schemas_ =
      DescribeLotteryTables(definition_.GetCode(), balls_, prizes_, measure).value_or(CSchemaCatalog());
  return schemas_.GetTableCount() > 0;
}

// The sets go through the configuration, so the live model is what the next activation would build.
bool CCoreEnvironment::ReplaceUserRegionSets(const CLotteryBall& edited) {
  const std::string lotteryCode = definition_.GetCode();
  bool changed = false;
  for (const auto& live : balls_.Groups()) {
    const CBallGroup* copy = edited.FindGroupByCode(live->GetCode());
    // A group is skipped only when neither side has user sets. If just the live one has some, the
    // user deleted them all, and the write must still happen.
    if (!copy || !(HasUserRegionSet(*live) || HasUserRegionSet(*copy))) continue;
    if (!config_.WriteUserRegionSets(lotteryCode, *copy)) return false;
    // The old sets go first; otherwise the ones read back would be added behind them.
    DeleteRegionSets(*live, /*userDefined=*/true);
    config_.ReadUserRegionSets(lotteryCode, *live);
    changed = true;
  }
  // Without a change there is nothing to write, and that counts as success.
  return !changed || SaveConfig();
}

}  // namespace zorvane
