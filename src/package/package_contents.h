#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/esxml.h"

// Reads what a ".rfn" or ".rlt" file holds. Nothing here runs any of it or touches a file.
namespace zorvane {

inline constexpr std::size_t kMaxPackageSize = 2 * 1024 * 1024;
inline constexpr std::string_view kFeatureElement = "function";
inline constexpr std::string_view kLotteryElement = "lotteryrule";

// The attributes that name a file of the package and hold its digest.
struct FileAttributes {
  std::string_view name;
  std::string_view digest;
};
inline constexpr FileAttributes kFirstFile{"datafile", "data"};
inline constexpr FileAttributes kSecondFile{"datafile2", "data2"};
inline constexpr FileAttributes kHelpFile{"helpfile", "helpdata"};

// The values of "dataclass".
enum class FeatureClass {
  LibraryReport = 1,
  ScriptReport = 2,
  RuleChooser = 3,
  SchemeChooser = 23,
  FilterFunction = 33,
  SchemeSourceFunction = 34,
  RuleSourceFunction = 35,
};

// One feature or lottery kind with its deciphered files, whose digests have been compared. A file that it
// does not have is empty.
struct PackageEntry {
  std::string_view Code() const { return description.Text("code"); }
  std::string_view Name() const { return description.Text("name"); }
  FeatureClass Class() const { return ClassOf(description); }
  static FeatureClass ClassOf(const EsXmlNode& description) {
    return static_cast<FeatureClass>(description.Int("dataclass"));
  }

  EsXmlNode description;
  std::string script;
  std::string library;
  std::string help;
};

// The first `element` of that code in a protected description, under either of the program's key texts.
std::optional<EsXmlNode> OpenDescription(std::string_view protectedText, std::string_view element,
                                         std::string_view code);
// A document that holds only that element, as the configuration stores it.
std::string ProtectDescription(const EsXmlNode& description);

// The attribute for which the installer refuses a description before it looks at the files: a code, an
// "installfile" or a file's name that is no plain file name, or an empty name. Empty when there is none.
std::string_view UnsoundAttribute(const EsXmlNode& description);

// A ball group of a kind's description that draws or picks more numbers than its balls give, each as often
// as the group's repeat allows: `room` numbers from `balls` balls.
struct OverfullGroup {
  std::string group, groupName;
  int drawn = 0;
  int picked = 0;
  std::int64_t balls = 0;
  std::int64_t room = 0;
};
std::optional<OverfullGroup> FindOverfullGroup(const EsXmlNode& kind);
// For the author, naming the attributes as written.
std::string DescribeOverfullGroup(const OverfullGroup& overfull);

// A region of a kind's description that lists a ball its group does not have, which leaves the kind without
// ball groups. Codes and names are as the author wrote them.
struct ForeignBall {
  std::string group, groupName;
  std::string set, setName;
  std::string region, regionName;
  int ball = 0;
};
std::optional<ForeignBall> FindForeignRegionBall(const EsXmlNode& kind);
// For the author, who mends the attribute it names.
std::string DescribeForeignBall(const ForeignBall& foreign);

// An element of a kind's definition that stands behind the first "count" children of its parent, which are
// all that is read of them, and so is left out of the kind without a word: a region set that an author
// copied into a group whose "count" was left at 1, say.
struct UnreadElement {
  std::string_view parent;  // The parent's element name, and its code where it has one.
  std::string parentCode;
  int count;
  int held;  // How many children of the element's name the parent holds.
  std::string_view element;
  std::string code;
};
// In document order; only those below elements that are read themselves.
std::vector<UnreadElement> UnreadElements(const EsXmlNode& kind);
// As the packing tool and the failure log say it, in UTF-8.
std::string DescribeUnread(const UnreadElement& unread);

// The configuration lies in the folder of the packages' copies, so no copy may take its name, in any case.
bool IsConfigurationName(std::string_view installFile);

// None for an unsound attribute, or a file that is missing or differs from its digest; then `why`, when
// given, says which, and `foreign`, when given, holds the ball of a region that its group lacks.
std::optional<PackageEntry> ReadPackageEntry(std::string_view package, const EsXmlNode& description,
                                             std::string* why = nullptr,
                                             std::optional<ForeignBall>* foreign = nullptr);

// Every `element` of the package's header. Empty when any of them is unsound, or two have one code; then
// `why`, when given, says which check it failed.
std::vector<PackageEntry> ReadPackage(std::string_view package, std::string_view element,
                                      std::string* why = nullptr,
                                      std::optional<ForeignBall>* foreign = nullptr);

}  // namespace zorvane
