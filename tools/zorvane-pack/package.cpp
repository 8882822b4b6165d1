// Writes the ".rfn" and ".rlt" files that the installer takes.
#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

#include "commands.h"
#include "crypto/hex.h"
#include "crypto/install_file.h"
#include "crypto/sealed_text.h"
#include "foundation/esxml.h"
#include "model/lottery/coded_item.h"
#include "package/package_contents.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace zorvane::pack {
namespace fs = std::filesystem;
namespace {

struct PackedFile {
  std::string name;
  std::string bytes;
  bool isScript;
};

[[noreturn]] void Refuse(const EsXmlNode& entry, std::string_view problem) {
  throw std::runtime_error(fmt::format("the entry \"{}\": {}", GbkToUtf8(entry.Text("code")), problem));
}

// The codes of a kind's ball groups and game classes go into column names as the kind's own goes into table
// and file names. Empty when all are sound, else the element at fault.
std::string UnsafeCodeInKind(const EsXmlNode& kind) {
  for (const auto& [container, element] :
       {std::pair{"ballgroups", "ballgroup"}, {"lotteryprize", "gameclass"}}) {
    const EsXmlNode* parent = kind.FindNode(container, 2);
    if (!parent) continue;
    for (const EsXmlNode* child : parent->ChildrenNamed(element)) {
      if (!IsSafeCode(child->Text("code")))
        return fmt::format("the {} \"{}\"", element, GbkToUtf8(child->Text("code")));
    }
  }
  return {};
}

// The first text of XML's entities in the value, such as "&quot;" or "&#34;", or an empty view. An attribute
// document has none, so such a text stays as it is written, which an author used to XML, or a program that
// writes XML, does not mean.
std::string_view EntityIn(std::string_view value) {
  for (std::size_t start = value.find('&'); start != std::string_view::npos;
       start = value.find('&', start + 1)) {
    const std::size_t end = value.find(';', start);
    if (end == std::string_view::npos) break;
    const std::string_view name = value.substr(start + 1, end - start - 1);
    const bool decimal = name.size() > 1 && name[0] == '#' &&
                         std::ranges::all_of(name.substr(1), [](char c) { return c >= '0' && c <= '9'; });
    const bool hexadecimal = name.size() > 2 && name[0] == '#' && (name[1] == 'x' || name[1] == 'X') &&
                             std::ranges::all_of(name.substr(2), [](char c) {
                               return std::isxdigit(static_cast<unsigned char>(c));
                             });
    if (decimal || hexadecimal || name == "quot" || name == "amp" || name == "lt" || name == "gt" ||
        name == "apos") {
      return value.substr(start, end - start + 1);
    }
  }
  return {};
}

// Tells of each attribute at or below the entry that holds an entity, since the package keeps it as written.
void WarnOfEntities(const EsXmlNode& entry, const EsXmlNode& node) {
  for (const EsXmlAttribute& attribute : node.Attributes()) {
    const std::string_view entity = EntityIn(attribute.value);
    if (entity.empty()) continue;
    const std::string_view code = node.Text("code");
    const std::string element = &node == &entry ? ""
                                : code.empty()
                                    ? fmt::format("the {}'s ", node.GetName())
                                    : fmt::format("the {} \"{}\"'s ", node.GetName(), GbkToUtf8(code));
    fmt::print(stderr,
               "zorvane-pack: warning: the entry \"{}\": {}\"{}\" holds \"{}\", which is kept as written: an "
               "attribute document has no entities, and a double quote in a value is written \\\" and a "
               "backslash \\\\\n",
               GbkToUtf8(entry.Text("code")), element, attribute.name, GbkToUtf8(entity));
  }
  for (const EsXmlNode& child : node.Children()) WarnOfEntities(entry, child);
}

// What the installer would refuse the whole package for, said of the attribute at fault.
void CheckEntry(const EsXmlNode& entry, std::string_view element, std::set<std::string>& codes) {
  if (entry.GetName() != element)
    Refuse(entry, fmt::format("every entry must be a \"{}\", as the first is", element));
  WarnOfEntities(entry, entry);
  const std::string_view attribute = UnsoundAttribute(entry);
  if (attribute == "name") Refuse(entry, "\"name\" must not be empty");
  if (!attribute.empty()) {
    Refuse(entry, fmt::format("\"{}\" must be a plain file name, without a folder, but is \"{}\"", attribute,
                              GbkToUtf8(entry.Text(attribute))));
  }
  if (IsConfigurationName(entry.Text("installfile")))
    Refuse(entry, "\"installfile\" must not be the name of the program's configuration, config.xml");
  // Kinds whose codes differ only in letter case would share their tables.
  const std::string code(element == kLotteryElement ? ToLower(entry.Text("code")) : entry.Text("code"));
  if (!codes.insert(code).second) Refuse(entry, "another entry has this \"code\"");
  if (element == kLotteryElement) {
    // The code becomes part of the kind's table and file names.
    if (!IsSafeCode(entry.Text("code"))) {
      Refuse(entry, fmt::format("\"code\" may hold only ASCII letters, digits and \"_\", but is \"{}\"",
                                GbkToUtf8(entry.Text("code"))));
    }
    if (const std::string unsafe = UnsafeCodeInKind(entry); !unsafe.empty())
      Refuse(entry, unsafe + ": \"code\" may hold only ASCII letters, digits and \"_\"");
    if (const std::optional<OverfullGroup> overfull = FindOverfullGroup(entry))
      Refuse(entry, DescribeOverfullGroup(*overfull));
    if (const std::optional<ForeignBall> foreign = FindForeignRegionBall(entry))
      Refuse(entry, DescribeForeignBall(*foreign));
    // Left out without a word by the installer and the program, so the author hears of it here.
    for (const UnreadElement& unread : UnreadElements(entry)) {
      fmt::print(stderr, "zorvane-pack: warning: the entry \"{}\": {}\n", GbkToUtf8(entry.Text("code")),
                 DescribeUnread(unread));
    }
  }
}

// Reads the files that the entry names, and gives it their digests.
void CollectFiles(EsXmlNode& entry, const fs::path& folder, std::vector<PackedFile>& files) {
  const auto collect = [&](FileAttributes attributes, bool isScript) {
    const std::string name(entry.Text(attributes.name));
    if (name.empty()) return;
    const fs::path file = folder / PathFromGbk(name);
    files.push_back({name, isScript ? ReadInputAsGbk(file) : ReadInput(file), isScript});
    if (files.back().bytes.empty()) Refuse(entry, fmt::format("\"{}\" names an empty file", attributes.name));
    entry.SetAttribute(attributes.digest, BytesToHex(Md5OfBuffer(files.back().bytes)));
  };
  collect(kFirstFile, PackageEntry::ClassOf(entry) != FeatureClass::LibraryReport);
  collect(kSecondFile, false);
  collect(kHelpFile, false);
}

}  // namespace

void Package(const Arguments& arguments) {
  const fs::path input = arguments[0];
  CEsXmlDocument description;
  if (!description.ParseUnique(ReadInputAsGbk(input)) || description.Children().empty())
    throw std::runtime_error(input.string() + " is no attribute document with entries");

  const std::string element = description.Children().front().GetName();
  if (element != kFeatureElement && element != kLotteryElement) {
    throw std::runtime_error(fmt::format("the entries must be \"{}\" or \"{}\" elements, not \"{}\"",
                                         kFeatureElement, kLotteryElement, element));
  }
  std::vector<PackedFile> files;
  std::set<std::string> codes;
  for (EsXmlNode& entry : description.Children()) {
    CheckEntry(entry, element, codes);
    CollectFiles(entry, input.parent_path(), files);
  }

  const bool named = std::ranges::any_of(
      description.Children(), [](const EsXmlNode& entry) { return !entry.Text("installfile").empty(); });
  if (!named && IsConfigurationName(fs::path(arguments[1]).filename().string())) {
    throw std::runtime_error(
        "without an \"installfile\" the package is installed under its own name, which must not be "
        "config.xml");
  }

  InstallFileWriter package(ProtectText(description.WriteText(), settings::kProductKeyText).value());
  std::set<std::string> written;
  for (const auto& [name, bytes, isScript] : files) {
    if (!written.insert(name).second) continue;
    isScript ? package.AddScript(name, bytes) : package.AddFile(name, bytes);
  }
  if (package.Bytes().size() > kMaxPackageSize) throw std::runtime_error("a package may hold 2 MiB at most");
  // Read back as the installer reads it, so that no package leaves here that it would refuse.
  if (ReadPackage(package.Bytes(), element).size() != description.Children().size())
    throw std::runtime_error("the installer would not read this package back whole");
  WriteOutput(arguments[1], package.Bytes());
}

}  // namespace zorvane::pack
