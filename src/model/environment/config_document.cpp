/*
 * Loads, saves and searches the tree behind the configuration file. Load parses the bytes into an
 * emptied tree and notes why that failed. A file that parses only in part leaves the tree empty
 * and its path remembered, and Save then refuses that path until CreateDefaultConfig starts over.
 * One recursive lock guards the tree in these three operations, while FindLotteryEntry leaves the
 * locking to its caller.
 */
#include "model/environment/config_document.h"

#include <system_error>

#include "model/environment/settings.h"
#include "platform/failure_log.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr std::string_view kLotteryEntryName = "lotteryrule";

}  // namespace

// The protected form of resources/ssq.esxml, which the build embeds.
std::string_view DefaultLotteryData();

bool CConfigDocument::Load(const std::filesystem::path& file) {
  const WholeFile read = ReadWholeFileOrWhy(file, kMaxFileSize);
  const std::optional<std::string>& text = read.bytes;
  if (!text || text->empty()) {
    using enum ConfigFault::Kind;
    loadFault_ = {.kind = read.tooLarge ? TooLarge : text ? Empty : Unreadable, .error = read.error};
    LogFailure("config", "{}: {}", file.string(),
               text            ? "it is empty"
               : read.tooLarge ? "it is too large"
                               : "it cannot be read: " + std::generic_category().message(read.error));
    return false;
  }
  // Taken only after the disk read, so threads that use the old tree do not wait for the disk.
  const ScopedLock guard(lock_);
  CEsXmlDocument::operator=({});
  const ParseResult parsed = ParseUnique(*text);
  loadFault_ = parsed ? ConfigFault{} : ConfigFault::UnparsedAt(*text, parsed.lastToken);
  if (parsed) return true;
  // What a damaged file holds before the damage is not what its user wrote, so none of it is used.
  LogFailure("config", "{}: reading stopped in state {} after {} of its {} bytes", file.string(), parsed.code,
             parsed.consumed, text->size());
  CEsXmlDocument::operator=({});
  // The load still succeeds: callers notice the empty tree when FindProductElement gives null, and
  // LoadFault tells where reading stopped.
  unparsedPath_ = file;
  return true;
}

// A file that already holds the text is left alone: every start saves the active kind, which has mostly not
// changed, and replacing the file waits for the disk.
bool CConfigDocument::Save(const std::filesystem::path& file) const {
  using std::filesystem::perms;
  const ScopedLock guard(lock_);
  if (file == unparsedPath_) return false;
  const std::string text = WriteText(1);
  return ReadWholeFile(file, kMaxFileSize) == text ||
         ReplaceFile(file, text, perms::owner_read | perms::owner_write);
}

// With entries "SSQ" and "ssq" in that order, "ssq" finds the second in the exact pass, and "Ssq"
// finds the first in the pass that ignores case. Depth 4 spans the document, the product, the list
// of kinds and its entries.
EsXmlNode* CConfigDocument::FindLotteryEntry(std::string_view code) {
  constexpr int kEntryDepth = 4;
  if (EsXmlNode* exact = FindNodeByAttribute(kLotteryEntryName, "code", code, kEntryDepth)) return exact;
  EsXmlNode* found = nullptr;
  const auto search = [&](const auto& self, EsXmlNode& node, int depth) -> void {
    if (found) return;
    if (node.GetName() == kLotteryEntryName && EqualsNoCase(node.Text("code"), code)) {
      found = &node;
      return;
    }
    if (depth < kEntryDepth) {
      for (EsXmlNode& child : node.Children()) self(self, child, depth + 1);
    }
  };
  search(search, *this, 1);
  return found;
}

void CConfigDocument::CreateDefaultConfig() {
  const ScopedLock guard(lock_);
  unparsedPath_.clear();
  CEsXmlDocument::operator=({});

  // Supplies the two counts, so a new file starts with the same values that a missing attribute
  // would give.
  const Settings defaults;
  EsXmlNode& product = AppendChild("zorvane");
  product.AppendChild("application")
      .SetAttribute("databaseconnectionstring", "")
      .SetAttribute("databaseuser", "")
      .SetAttribute("databasepassword", "")
      .SetAttribute("activelotteryrule", kDefaultLotteryCode)
      .SetAttribute("maxchoosecount", defaults.maxChooseCount)
      .SetAttribute("maxchoose2count", defaults.maxChoose2Count);
  product.AppendChild("extend");
  EsXmlNode& lotteries = product.AppendChild("lottery").SetAttribute("count", 1);
  lotteries.AppendChild("lotteryrule")
      .SetAttribute("code", kDefaultLotteryCode)
      .SetAttribute("name", "双色球"_gbk)
      .SetAttribute("data", DefaultLotteryData());
}

}  // namespace zorvane
