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

// After anything but Installed, the configuration and the files are as they were. Nothing is installed while
// the configuration stands refused, as it would not take effect.
enum class InstallResult { Installed, Rejected, CannotStore, Declined, ConfigurationRefused, CodeTaken };

// An installed lottery kind that a package would replace, as the configuration names it and as the package
// does.
struct ReplacedKind {
  std::string code;
  std::string installedName;
  std::string newName;
  std::string installedCode;  // The same code, unless it differs in letter case.
};
// Whether those kinds may be replaced; when not, or when there is no question, the install is Declined.
using ReplaceQuestion = std::function<bool(const std::vector<ReplacedKind>& kinds)>;
// Tells of installed kinds whose codes differ from the package's only in letter case. They would share
// their tables, so the install is refused as CodeTaken.
using CodeTakenNotice = std::function<void(const std::vector<ReplacedKind>& kinds)>;

// Whether a kind may be installed although those elements of it will never be read; when not, the install is
// Declined. Without a question it goes on.
using UnreadQuestion = std::function<bool(const std::vector<UnreadElement>& unread)>;

// Told, before the install is Rejected, of a kind's region that lists a ball its group lacks.
using ForeignBallNotice = std::function<void(const ForeignBall& foreign)>;

// Whether a report fits the active lottery kind.
using ReportCheck = std::function<bool(const PackageEntry& report)>;

// Why the installer refuses a kind: `why` in English, for the failure log, and the parts that the user's
// words need. A cause of None when it takes it.
struct KindRefusal {
  enum class Cause {
    None,
    UnsafeCode,
    GroupOverfull,
    RegionForeignBall,
    BallGroups,
    Prizes,
    Tables,
    CaseTwin
  };
  Cause cause = Cause::None;
  std::string why;
  std::string code;                       // UnsafeCode.
  std::optional<OverfullGroup> overfull;  // GroupOverfull.
  std::optional<ForeignBall> foreign;     // RegionForeignBall.
};

// Why the installer refuses a kind of that description, the "lotteryrule" element of its definition. The
// configuration is read with the same checks.
KindRefusal WhyKindIsRefused(const CCoreEnvironment& environment, const EsXmlNode& kind);

// Leaves out the features that do not apply to the active kind.
InstallResult InstallFunctionPackage(CCoreEnvironment& environment, const FeatureBridge& bridge,
                                     const ReportCheck& reportFits, const std::filesystem::path& file);
// Leaves out the kinds that could not be opened. Asks before it installs a kind of which some elements will
// not be read, and before it replaces a kind of the same code, which then keeps the user's settings.
InstallResult InstallLotteryPackage(CCoreEnvironment& environment, const std::filesystem::path& file,
                                    const ReplaceQuestion& mayReplace, const CodeTakenNotice& tell = {},
                                    const UnreadQuestion& mayLeaveOut = {},
                                    const ForeignBallNotice& tellForeign = {});

}  // namespace zorvane
