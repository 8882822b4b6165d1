/*
 * Installs the features or lottery kinds of one package file, with Install() as the common path
 * for both. It reads and checks the package, puts each entry through a trial given as a callback,
 * lets the caller answer what is left open and hands the remaining entries to Store(). Install()
 * itself changes no file and no configuration node before that, so a refusal needs no undoing.
 * Store() writes the files first and saves the configuration last, and FileChanges puts the files
 * back when a later step fails. WhyKindIsRefused() is the trial for a kind and works on throwaway
 * models.
 */
#include "package/package_installer.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "expression/filter/parser.h"
#include "model/environment/core_environment.h"
#include "package/feature_loader.h"
#include "package/installed_features.h"
#include "platform/failure_log.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace zorvane {
namespace fs = std::filesystem;
namespace {

using EntryCheck = std::function<bool(const PackageEntry&)>;

// `element` views one of the two element name constants, so it needs no owner. `installFile` is
// settled from the entries as they were read and stays the same when the trial removes some of
// them.
struct Package {
  std::string_view element;
  std::string bytes;
  std::vector<PackageEntry> entries;
  std::string installFile;
};

// Replaces files, and puts the old ones back unless it is told to keep the new. A link that stood at a
// file's name is replaced, not written through, and comes back as a link.
class FileChanges {
 public:
  FileChanges() = default;
  // A copy would hold the same old contents and put them back at its own end, even after Keep() on
  // the original.
  FileChanges(const FileChanges&) = delete;
  FileChanges& operator=(const FileChanges&) = delete;
  // Runs on every early return of Store(), and finds nothing to do after Keep(). Errors are
  // dropped, as a destructor has nobody to return them to.
  ~FileChanges() {
    std::error_code ignored;
    for (const Before& before : before_) {
      if (before.link) {
        // The new file occupies the name, and create_symlink() fails on a name that exists, so the
        // file has to go first.
        fs::remove(before.file, ignored);
        fs::create_symlink(*before.link, before.file, ignored);
      } else if (!before.bytes || !ReplaceOwnFile(before.file, *before.bytes)) {
        fs::remove(before.file, ignored);
      }
    }
  }

  // On false nothing is recorded for `file`, but files replaced by earlier calls are still put
  // back by the destructor.
  bool Replace(const fs::path& file, std::string_view bytes) {
    Before before{file};
    std::error_code error;
    // symlink_status() looks at the link itself; status() would follow it, and the link would come
    // back as a plain file.
    if (fs::is_symlink(fs::symlink_status(file, error))) {
      before.link = fs::read_symlink(file, error);
      if (error) return false;
    } else {
      before.bytes = ReadWholeFile(file);
    }
    if (!MakeFolders(file.parent_path()) || !ReplaceOwnFile(file, bytes)) return false;
    // Recorded only once the write has succeeded, so the destructor touches no file that this
    // object did not replace.
    before_.push_back(std::move(before));
    return true;
  }
  // Call it only when the configuration that goes with the new files is saved; the old contents
  // are gone afterwards.
  void Keep() { before_.clear(); }

 private:
  struct Before {
    fs::path file;
    std::optional<std::string> bytes;  // None for a file that was not there.
    std::optional<fs::path> link;
  };
  std::vector<Before> before_;
};

// One copy serves the whole package, so the first entry that names an install file decides for
// all: "", "a.rlt" and "b.rlt" give "a.rlt". When none does, the package file's own name is taken,
// in GBK.
std::string InstallFileName(const std::vector<PackageEntry>& entries, const fs::path& file) {
  for (const PackageEntry& entry : entries) {
    if (const auto name = entry.description.Text("installfile"); !name.empty()) return std::string(name);
  }
  return Utf8ToGbk(file.filename().string());
}

// Every installed feature and kind, each of which names the copy of its package.
std::vector<EsXmlNode> CopyUsers(const CCoreEnvironment& environment) {
  std::vector<EsXmlNode> users = InstalledDescriptions(environment);
  if (const EsXmlNode* kinds = environment.Config().FindNode("lottery", 3))
    users.insert(users.end(), kinds->Children().begin(), kinds->Children().end());
  return users;
}

// The element name counts as well as the code, since a feature and a kind may share a code without
// one replacing the other. Codes must match exactly, letter case included.
bool IsReplaced(const Package& package, const EsXmlNode& user) {
  return user.GetName() == package.element &&
         std::ranges::count(package.entries, user.Text("code"), &PackageEntry::Code) > 0;
}

// `lowerName` must already be in lower case. "A.rlt" and "a.rlt" count as one copy.
bool NamesCopy(const EsXmlNode& user, std::string_view lowerName) {
  return ToLower(user.Text("installfile")) == lowerName;
}

// The copy may replace only that of the entries which are replaced too, or a package that nothing uses.
// When it may not, `why` says so.
bool MayWriteCopy(const CCoreEnvironment& environment, const Package& package, std::string& why) {
  const std::string name = ToLower(package.installFile);
  if (!IsPlainFileName(name) || IsConfigurationName(name)) {
    why =
        fmt::format("its install file {} is not a plain name, or is the configuration", package.installFile);
    return false;
  }

  std::vector<EsXmlNode> users = CopyUsers(environment);
  std::erase_if(users, [&](const EsXmlNode& user) { return !NamesCopy(user, name); });
  // Say a copy serves kinds 1 and 2. A package with kind 1 alone is refused, as kind 2 would be
  // left with a copy that lacks it; a package with both passes.
  if (!users.empty()) {
    if (std::ranges::all_of(users, [&](const auto& user) { return IsReplaced(package, user); })) return true;
    why = fmt::format("its install file {} holds installed entries that it does not replace",
                      package.installFile);
    return false;
  }

  // No installed entry names this file. It may be written when nothing could be read there, or
  // when it reads as a package with entries of the same element.
  const auto other = ReadWholeFile(InstallFilePath(environment, package.installFile));
  if (!other || !ReadPackage(*other, package.element).empty()) return true;
  why = fmt::format("its install file {} would replace a file that is no package", package.installFile);
  return false;
}

// The copies under other names that only the replaced entries use, which the package leaves unused.
std::vector<std::string> OutgoingCopies(const CCoreEnvironment& environment, const Package& package) {
  const std::vector<EsXmlNode> users = CopyUsers(environment);
  std::vector<std::string> outgoing;
  for (const EsXmlNode& user : users) {
    const std::string name(user.Text("installfile"));
    const std::string lowerName = ToLower(name);
    const auto staysInUse = [&](const EsXmlNode& other) {
      return NamesCopy(other, lowerName) && !IsReplaced(package, other);
    };
    // If "old.rlt" serves kinds 1 and 2 and only kind 1 is replaced, kind 2 keeps it in use. If
    // both are replaced it is listed, and only once although two users name it. The name will be
    // joined to a path and removed, hence the test for a plain one.
    if (IsReplaced(package, user) && IsPlainFileName(name) && lowerName != ToLower(package.installFile) &&
        !IsConfigurationName(name) && std::ranges::none_of(users, staysInUse) &&
        std::ranges::count(outgoing, name) == 0) {
      outgoing.push_back(name);
    }
  }
  return outgoing;
}

void Record(const Package& package, EsXmlNode& product) {
  const bool lotteries = package.element == kLotteryElement;
  const std::string_view listName = lotteries ? "lottery" : "extend";
  EsXmlNode* list = product.FindNode(listName, 2);
  if (!list) list = &product.AppendChild(listName);
  for (const PackageEntry& entry : package.entries) {
    // A copy is changed, not the entry, so that the protected text names the settled install file
    // whatever the author wrote there.
    EsXmlNode description = entry.description;
    description.SetAttribute("installfile", package.installFile);
    // An earlier record is updated in place and keeps its position and its other attributes; only
    // a new code adds a record.
    EsXmlNode* record = list->FindNodeByAttribute(package.element, "code", entry.Code(), 2);
    if (!record) record = &list->AppendChild(package.element);
    record->SetAttribute("code", entry.Code())
        .SetAttribute("name", entry.Name())
        .SetAttribute("data", ProtectDescription(description));
    // CopyUsers() takes kinds as their bare records, so the name must also stand outside the
    // protected text for NamesCopy() to find it.
    if (lotteries) record->SetAttribute("installfile", package.installFile);
  }
  // Counted after the loop: with kinds A and B installed, a package of B and C updates B, adds C
  // and gives 3.
  if (lotteries) list->SetAttribute("count", std::ssize(list->Children()));
}

// Says in the failure log which write failed.
bool Store(CCoreEnvironment& environment, const Package& package) {
  EsXmlNode* product = environment.Config().FindProductElement();
  if (!product) {
    LogFailure("package", "the configuration has no product element");
    return false;
  }
  // Lives until the function returns, so each failure below undoes the files written so far.
  FileChanges files;
  const fs::path copy = InstallFilePath(environment, package.installFile);
  if (!files.Replace(copy, package.bytes)) {
    LogFailure("package", "writing {} failed", copy.string());
    return false;
  }
  for (const PackageEntry& entry : package.entries) {
    const fs::path page = environment.GetInstallRoot() / "Help" / (PathFromGbk(entry.Code()) += ".htm");
    // An entry without help writes no page, and an earlier page of its code stays.
    if (!entry.help.empty() && !files.Replace(page, entry.help)) {
      LogFailure("package", "writing {} failed", page.string());
      return false;
    }
  }
  EsXmlNode before = *product;
  // Must come before Record(), which overwrites the old install file names in the replaced
  // records.
  const std::vector<std::string> outgoing = OutgoingCopies(environment, package);
  Record(package, *product);
  // On failure the product element is restored here and the files by the destructor of `files`, so
  // that memory and disk agree again.
  if (!environment.SaveConfig()) {
    LogFailure("package", "saving the configuration failed");
    *product = std::move(before);
    return false;
  }
  files.Keep();
  std::error_code ignored;  // A copy left behind is never read, so this may fail.
  // Removed only after the save, since until then the stored configuration still names these
  // copies.
  for (const std::string& name : outgoing) fs::remove(InstallFilePath(environment, name), ignored);
  return true;
}

// The installed kinds that the package's kinds would replace, or, with `caseTwins`, those whose codes differ
// from theirs only in letter case.
std::vector<ReplacedKind> ReplacedKinds(CCoreEnvironment& environment, const Package& package,
                                        bool caseTwins) {
  std::vector<ReplacedKind> kinds;
  if (package.element != kLotteryElement) return kinds;
  CConfigDocument& config = environment.Config();
  // The names are copied out under the lock, so the caller can ask the user about them once it is
  // released.
  const ScopedLock guard(config.GetLock());
  for (const PackageEntry& entry : package.entries) {
    const EsXmlNode* installed = config.FindLotteryEntry(entry.Code());
    // The entry found may differ from the code in letter case. If "abc" finds "ABC", the codes are
    // unequal and it is listed only with `caseTwins`; if it finds "abc", only without.
    if (installed && (installed->Text("code") != entry.Code()) == caseTwins) {
      kinds.push_back({std::string(entry.Code()), std::string(installed->Text("name")),
                       std::string(entry.Name()), std::string(installed->Text("code"))});
    }
  }
  return kinds;
}

// What the package's kinds hold that will never be read.
std::vector<UnreadElement> UnreadInKinds(const Package& package) {
  std::vector<UnreadElement> unread;
  if (package.element != kLotteryElement) return unread;
  for (const PackageEntry& entry : package.entries)
    std::ranges::move(UnreadElements(entry.description), std::back_inserter(unread));
  return unread;
}

InstallResult Install(CCoreEnvironment& environment, const fs::path& file, std::string_view element,
                      const EntryCheck& applies, const ReplaceQuestion& mayReplace = {},
                      const CodeTakenNotice& tell = {}, const UnreadQuestion& mayLeaveOut = {},
                      const ForeignBallNotice& tellForeign = {}) {
  const std::string shown = file.filename().string();
  if (environment.GetInstallRoot().empty()) {
    LogFailure("package", "{}: there is no installation root", shown);
    return InstallResult::CannotStore;
  }
  if (environment.IsConfigRefused()) {
    LogFailure("package", "{}: {} stands refused", shown, environment.GetConfigPath().string());
    return InstallResult::ConfigurationRefused;
  }
  std::string why;
  const auto bytes = ReadWholeFile(file, kMaxPackageSize);
  if (!bytes) why = fmt::format("it cannot be read, or is over {} bytes", kMaxPackageSize);
  // An unreadable file goes on as empty bytes, and ReadPackage() then gets no `why`, so that the
  // reason set above is the one logged.
  Package package{element, bytes.value_or("")};
  std::optional<ForeignBall> foreign;
  package.entries = ReadPackage(package.bytes, element, bytes ? &why : nullptr, &foreign);
  package.installFile = InstallFileName(package.entries, file);
  // Run before the trial and again after it, because the answer depends on which entries are left.
  // Without entries `why` stays as ReadPackage() or the read left it.
  const auto acceptable = [&] {
    const ScopedLock guard(environment.Config().GetLock());
    return !package.entries.empty() && MayWriteCopy(environment, package, why);
  };
  if (!acceptable()) {
    LogFailure("package", "{}: {}", shown, why);
    if (foreign && tellForeign) tellForeign(*foreign);
    return InstallResult::Rejected;
  }
  std::vector<std::string> failedTrial;
  // Entries that fail drop out one by one; the others are still installed.
  std::erase_if(package.entries, [&](const PackageEntry& entry) {
    if (applies(entry)) return false;
    failedTrial.emplace_back(entry.Code());
    return true;
  });
  if (!failedTrial.empty()) {
    LogFailure("package", "{}: {} cannot be used here and {} left out", shown, Join(failedTrial, ", "),
               failedTrial.size() == 1 ? "is" : "are");
  }
  // The earlier version of an entry that has dropped out still needs the old copy.
  if (!acceptable()) {
    // With no entry left, the message about the failed trial has already told the reason.
    if (!package.entries.empty()) LogFailure("package", "{}: {}", shown, why);
    return InstallResult::Rejected;
  }
  if (const std::vector<ReplacedKind> twins = ReplacedKinds(environment, package, true); !twins.empty()) {
    for (const auto& twin : twins) {
      LogFailure("package", "{}: the kind {} would share its tables with the installed kind {} ({})", shown,
                 twin.code, twin.installedCode, GbkToUtf8(twin.installedName));
    }
    if (tell) tell(twins);
    return InstallResult::CodeTaken;
  }
  if (const std::vector<UnreadElement> unread = UnreadInKinds(package); !unread.empty()) {
    for (const UnreadElement& element : unread)
      LogFailure("package", "{}: {}", shown, DescribeUnread(element));
    if (mayLeaveOut && !mayLeaveOut(unread)) return InstallResult::Declined;
  }
  // Features give an empty list here and so replace earlier ones without a question.
  if (const std::vector<ReplacedKind> replaced = ReplacedKinds(environment, package, false);
      !replaced.empty() && (!mayReplace || !mayReplace(replaced))) {
    return InstallResult::Declined;
  }

  // Held across the whole of Store(), which keeps a pointer into the configuration while it
  // changes and saves it.
  const ScopedLock guard(environment.Config().GetLock());
  return Store(environment, package) ? InstallResult::Installed : InstallResult::CannotStore;
}

bool CanOpenKind(const CCoreEnvironment& environment, const PackageEntry& kind) {
  return WhyKindIsRefused(environment, kind.description).cause == KindRefusal::Cause::None;
}

}  // namespace

// Goes through the steps of an activation on models of its own.
KindRefusal WhyKindIsRefused(const CCoreEnvironment& environment, const EsXmlNode& kind) {
  const std::string_view code = kind.Text("code");
  using enum KindRefusal::Cause;
  if (!IsSafeCode(code)) {
    return {UnsafeCode,
            fmt::format("its code \"{}\" holds other than ASCII letters, digits and _", GbkToUtf8(code)),
            std::string(code)};
  }
  // This and the next check come before ReadBallModel(), whose failure could be told only in
  // general words.
  if (std::optional<OverfullGroup> overfull = FindOverfullGroup(kind))
    return {.cause = GroupOverfull, .why = DescribeOverfullGroup(*overfull), .overfull = std::move(overfull)};
  if (std::optional<ForeignBall> foreign = FindForeignRegionBall(kind))
    return {.cause = RegionForeignBall, .why = DescribeForeignBall(*foreign), .foreign = std::move(foreign)};
  // The model readers take a whole definition, so the description is wrapped as its only child.
  CLotteryDefinition definition;
  definition.Children().push_back(kind);
  CLotteryBall balls;
  FeatureCatalog features;
  CLotteryPrize prizes;
  const CSchemaCatalog schemas;
  if (!ReadBallModel(definition, balls)) return {BallGroups, "its ball groups cannot be built"};

  const FeatureBridge bridge({definition, balls, prizes, schemas, features});
  // Only a condition's expression can call an installed function, and loading them runs their scripts and
  // libraries, which a start would do for every kind of the configuration.
  bool loaded = false;
  const auto parse = [&](std::string_view text) {
    // exchange() returns the old value, so the first condition loads the features and later ones
    // find them there. A kind without conditions loads none.
    if (!std::exchange(loaded, true)) LoadFeatures(environment, bridge, features);
    return ParsePrizeCondition(bridge.Language(), text);
  };
  if (!ReadPrizeModel(definition, parse, prizes)) return {Prizes, "its prizes cannot be read"};
  if (!DescribeLotteryTables(definition.GetCode(), balls, prizes, {}))
    return {Tables, "its tables cannot be laid out"};
  return {};
}

InstallResult InstallFunctionPackage(CCoreEnvironment& environment, const FeatureBridge& bridge,
                                     const ReportCheck& reportFits, const fs::path& file) {
  return Install(environment, file, kFeatureElement, [&](const PackageEntry& feature) {
    if (feature.Class() == FeatureClass::LibraryReport || feature.Class() == FeatureClass::ScriptReport)
      return reportFits(feature);
    // Loaded into a catalogue that is dropped at once, so the trial adds nothing to the features
    // in use.
    FeatureCatalog trial;
    return LoadFeature(feature, bridge, environment.GetInstallRoot(), trial);
  });
}

InstallResult InstallLotteryPackage(CCoreEnvironment& environment, const fs::path& file,
                                    const ReplaceQuestion& mayReplace, const CodeTakenNotice& tell,
                                    const UnreadQuestion& mayLeaveOut, const ForeignBallNotice& tellForeign) {
  return Install(
      environment, file, kLotteryElement,
      [&](const PackageEntry& kind) { return CanOpenKind(environment, kind); }, mayReplace, tell, mayLeaveOut,
      tellForeign);
}

}  // namespace zorvane
