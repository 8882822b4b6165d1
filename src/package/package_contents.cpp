#include "package/package_contents.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "crypto/hex.h"
#include "crypto/install_file.h"
#include "crypto/sealed_text.h"
#include "model/lottery/definition_values.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/little_endian.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr std::string_view kKeyTexts[] = {settings::kProductKeyText, settings::kEntryKeyText};
constexpr std::string_view kConfigurationName = "config.xml";

// Without children when the text does not open.
CEsXmlDocument OpenDocument(std::string_view protectedText, std::string_view keyText) {
  CEsXmlDocument document;
  const auto text = OpenProtectedText(protectedText, keyText);
  return text && document.ParseUnique(*text) ? document : CEsXmlDocument();
}

// Deciphering skips the length before a script, so no digest covers it.
bool HasRightScriptLength(std::string_view package, const PackageEntry& entry) {
  if (entry.script.empty()) return true;
  std::string_view content = FindInstallEntry(package, entry.description.Text(kFirstFile.name)).value();
  const auto length = TakeUint32(content);
  return length == content.size();
}

}  // namespace

std::optional<EsXmlNode> OpenDescription(std::string_view protectedText, std::string_view element,
                                         std::string_view code) {
  for (const std::string_view keyText : kKeyTexts) {
    const CEsXmlDocument document = OpenDocument(protectedText, keyText);
    if (const EsXmlNode* found = document.FindNodeByAttribute(element, "code", code, 2)) return *found;
  }
  return std::nullopt;
}

std::string ProtectDescription(const EsXmlNode& description) {
  CEsXmlDocument document;
  document.Children().push_back(description);
  return ProtectText(document.WriteText(), settings::kEntryKeyText).value();
}

std::string_view UnsoundAttribute(const EsXmlNode& description) {
  if (!IsPlainFileName(description.Text("code"))) return "code";
  if (description.Text("name").empty()) return "name";
  for (const std::string_view name :
       {std::string_view("installfile"), kFirstFile.name, kSecondFile.name, kHelpFile.name}) {
    const std::string_view value = description.Text(name);
    if (!value.empty() && !IsPlainFileName(value)) return name;
  }
  return {};
}

std::optional<OverfullGroup> FindOverfullGroup(const EsXmlNode& kind) {
  const EsXmlNode* groups = kind.FindNode("ballgroups", 2);
  if (!groups) return std::nullopt;
  for (const EsXmlNode* group : groups->ChildrenNamed("ballgroup")) {
    const auto balls = std::ssize(ParseNumberTextList(group->Text("ballnumbername")).items);
    const std::int64_t room = balls * std::max(group->Int("repeat"), 1);
    const int drawn = group->Int("resultcount");
    const int picked = group->Int("choosecount", drawn);
    if (std::max(drawn, picked) > room) {
      return OverfullGroup{
          std::string(group->Text("code")), std::string(group->Text("name")), drawn, picked, balls, room};
    }
  }
  return std::nullopt;
}

std::string DescribeOverfullGroup(const OverfullGroup& overfull) {
  std::vector<std::string> tooLarge;
  if (overfull.drawn > overfull.room) tooLarge.push_back(fmt::format("resultcount=\"{}\"", overfull.drawn));
  if (overfull.picked > overfull.room) tooLarge.push_back(fmt::format("choosecount=\"{}\"", overfull.picked));
  return fmt::format(
      "the ball group \"{}\" draws {} and picks {} numbers, but its {} balls give {}: {} {} too large",
      overfull.group, overfull.drawn, overfull.picked, overfull.balls, overfull.room,
      fmt::join(tooLarge, " and "), tooLarge.size() > 1 ? "are" : "is");
}

std::optional<ForeignBall> FindForeignRegionBall(const EsXmlNode& kind) {
  const EsXmlNode* groups = kind.FindNode("ballgroups", 2);
  if (!groups) return std::nullopt;
  for (const EsXmlNode* group : groups->ChildrenNamed("ballgroup")) {
    const NumberTextList balls = ParseNumberTextList(group->Text("ballnumbername"));
    const auto held = [&balls](int ball) {
      return std::ranges::count(balls.items, ball, &NumberTextList::Item::number) > 0;
    };
    for (const EsXmlNode* set : group->ChildrenNamed("ballregions")) {
      for (const EsXmlNode* region : set->ChildrenNamed("ballregion")) {
        for (const int ball : ParseNumberList(region->Text("balls"))) {
          if (held(ball)) continue;
          return ForeignBall{std::string(group->Text("code")),
                             std::string(group->Text("name")),
                             std::string(set->Text("code")),
                             std::string(set->Text("name")),
                             std::string(region->Text("code")),
                             std::string(region->Text("name")),
                             ball};
        }
      }
    }
  }
  return std::nullopt;
}

std::string DescribeForeignBall(const ForeignBall& foreign) {
  return fmt::format(
      "the region \"{}\" of the region set \"{}\" of the ball group \"{}\" lists the ball {} in its "
      "\"balls\", "
      "which the group's \"ballnumbername\" does not hold",
      GbkToUtf8(foreign.region), GbkToUtf8(foreign.set), GbkToUtf8(foreign.group), foreign.ball);
}

namespace {

// The elements whose children are read as far as their "count" says, and the name of those children.
constexpr std::pair<std::string_view, std::string_view> kCountedChildren[] = {
    {"ballgroups", "ballgroup"},   {"ballgroup", "ballregions"}, {"ballregions", "ballregion"},
    {"lotteryprize", "gameclass"}, {"gameclass", "prize"},       {"prize", "condition"},
    {"condition", "forballgroup"}};

void CollectUnread(const EsXmlNode& parent, std::string_view childName, std::vector<UnreadElement>& unread) {
  const int count = parent.Int("count");
  const auto held = static_cast<int>(std::ranges::count(parent.Children(), childName, &EsXmlNode::GetName));
  int position = 0;
  for (const EsXmlNode& child : parent.Children()) {
    if (position++ < count) {
      for (const auto& [element, grandchild] : kCountedChildren) {
        if (element == childName && child.GetName() == childName) CollectUnread(child, grandchild, unread);
      }
    } else if (child.GetName() == childName) {
      unread.push_back({parent.GetName(), std::string(parent.Text("code")), count, held, child.GetName(),
                        std::string(child.Text("code"))});
    }
  }
}

}  // namespace

std::vector<UnreadElement> UnreadElements(const EsXmlNode& kind) {
  std::vector<UnreadElement> unread;
  for (const std::string_view container : {"ballgroups", "lotteryprize"}) {
    const EsXmlNode* parent = kind.FindNode(container, 2);
    const auto* counted =
        std::ranges::find(kCountedChildren, container, [](const auto& pair) { return pair.first; });
    if (parent) CollectUnread(*parent, counted->second, unread);
  }
  return unread;
}

std::string DescribeUnread(const UnreadElement& unread) {
  const std::string parent = unread.parentCode.empty()
                                 ? fmt::format("\"{}\"", unread.parent)
                                 : fmt::format("the {} \"{}\"", unread.parent, GbkToUtf8(unread.parentCode));
  return fmt::format("{} holds {} {} but its count=\"{}\" reads {}: the {} \"{}\" is left out", parent,
                     unread.held, unread.element, unread.count, std::max(unread.count, 0), unread.element,
                     GbkToUtf8(unread.code));
}

bool IsConfigurationName(std::string_view installFile) { return ToLower(installFile) == kConfigurationName; }

std::optional<PackageEntry> ReadPackageEntry(std::string_view package, const EsXmlNode& description,
                                             std::string* why, std::optional<ForeignBall>* foreign) {
  PackageEntry entry{description};
  const auto refuse = [&](std::string_view reason) {
    if (why) *why = fmt::format("the entry {}: {}", entry.Code(), reason);
    return std::nullopt;
  };
  const auto read = [&](FileAttributes file, auto decipher, std::string& out) {
    const std::string_view name = description.Text(file.name);
    if (name.empty()) return true;
    if (IsPlainFileName(name)) out = decipher(package, name).value_or("");
    if (!out.empty() && BytesToHex(Md5OfBuffer(out)) == description.Text(file.digest)) return true;
    refuse(fmt::format("its file {} is missing or differs from its digest", name));
    return false;
  };
  if (const std::string_view unsound = UnsoundAttribute(description); !unsound.empty()) {
    return refuse(unsound == "name" ? std::string("it has no name")
                                    : fmt::format("its {} is not a plain file name", unsound));
  }
  if (description.GetName() == kLotteryElement) {
    if (const std::optional<OverfullGroup> overfull = FindOverfullGroup(description))
      return refuse(DescribeOverfullGroup(*overfull));
    if (std::optional<ForeignBall> found = FindForeignRegionBall(description)) {
      refuse(DescribeForeignBall(*found));
      if (foreign) *foreign = std::move(found);
      return std::nullopt;
    }
  }
  const bool whole = entry.Class() == FeatureClass::LibraryReport
                         ? read(kFirstFile, ReadInstalledFile, entry.library)
                         : read(kFirstFile, ReadInstalledScript, entry.script) &&
                               read(kSecondFile, ReadInstalledFile, entry.library);
  if (!whole || !read(kHelpFile, ReadInstalledFile, entry.help)) return std::nullopt;
  return entry;
}

std::vector<PackageEntry> ReadPackage(std::string_view package, std::string_view element, std::string* why,
                                      std::optional<ForeignBall>* foreign) {
  std::vector<PackageEntry> entries;
  const auto refuse = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return std::vector<PackageEntry>();
  };
  for (const std::string_view keyText : kKeyTexts) {
    const CEsXmlDocument header = OpenDocument(InstallFileHeader(package).value_or(""), keyText);
    for (const EsXmlNode* description : header.ChildrenNamed(element)) {
      auto entry = ReadPackageEntry(package, *description, why, foreign);
      if (!entry) return {};
      if (!HasRightScriptLength(package, *entry))
        return refuse(fmt::format("the entry {}: its script's length is wrong", entry->Code()));
      // Kinds whose codes differ only in letter case would share their tables.
      const auto taken = [&](const PackageEntry& other) {
        return element == kLotteryElement ? EqualsNoCase(other.Code(), entry->Code())
                                          : other.Code() == entry->Code();
      };
      if (std::ranges::any_of(entries, taken))
        return refuse(fmt::format("two entries have the code {}", entry->Code()));
      entries.push_back(std::move(*entry));
    }
    if (!entries.empty()) break;
  }
  if (entries.empty()) return refuse(fmt::format("it holds no {} that can be read", element));
  return entries;
}

}  // namespace zorvane
