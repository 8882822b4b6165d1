/*
 * Turns a refused configuration file into a message for its user. UnparsedAt converts the byte
 * offset where reading stopped into a line and column, Cause picks the text for the kind of fault
 * and fills in the members that this kind uses, and DescribeConfigFault puts the file's name and
 * that cause into one sentence.
 */
#include "model/environment/config_fault.h"

#include <fmt/printf.h>

#include <algorithm>

#include "model/environment/config_document.h"
#include "model/texts/disk_refusal_text.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

// As the reader of the file sees them.
bool IsBlank(char byte) { return static_cast<unsigned char>(byte) <= ' ' || byte == '\x7f'; }

std::string Text(int id) { return CTextTable::GetText(id); }

std::string Cause(const ConfigFault& fault) {
  using enum ConfigFault::Kind;
  switch (fault.kind) {
    case None:
      return {};
    case Unreadable:
      return ReadErrorText(fault.error);
    case Empty:
      return Text(texts::kConfigEmpty);
    case TooLarge:
      // Bytes to MiB: 62'914'560 >> 20 is 60.
      return fmt::sprintf(Text(texts::kConfigTooLarge), CConfigDocument::kMaxFileSize >> 20);
    case Unparsed:
      return fmt::sprintf(Text(fault.cutShort ? texts::kConfigCutShort : texts::kConfigUnparsed), fault.line,
                          fault.column);
    case NotAConfiguration:
      return Text(texts::kConfigNotOurs);
    case NoKinds:
      return Text(texts::kConfigNoKinds);
    case KindWithoutCode:
      return fmt::sprintf(Text(texts::kConfigKindWithoutCode), fault.entry);
    case KindWithoutName:
      return fmt::sprintf(Text(texts::kConfigKindWithoutName), fault.entry);
    case NotAKind:
      return fmt::sprintf(Text(texts::kConfigNotAKind), fault.entry, fault.element);
    case KindRefused:
      return fmt::sprintf(Text(texts::kConfigKindRefused), fault.entry, fault.name, fault.code);
  }
  return {};
}

}  // namespace

ConfigFault ConfigFault::UnparsedAt(std::string_view text, std::size_t offset) {
  text = text.substr(0, text.find('\0'));  // As the reader ends there.
  ConfigFault fault{.kind = Kind::Unparsed, .line = 1, .column = 1, .cutShort = offset >= text.size()};
  // The cut at a NUL can leave the text shorter than the offset, and the indexing below must stay
  // inside it.
  offset = std::min(offset, text.size());
  while (fault.cutShort && offset > 0 && IsBlank(text[offset - 1])) --offset;
  for (std::size_t at = 0; at < offset;) {
    if (text[at] == '\n') {
      ++fault.line;
      fault.column = 1;
      ++at;
      continue;
    }
    // A two-byte character counts as one column. The minimum of 1 keeps the loop moving should the
    // length come back as 0.
    at += std::max<std::size_t>(GbkCharLength(text, at), 1);
    ++fault.column;
  }
  return fault;
}

std::string DescribeConfigFault(const ConfigFault& fault, const std::filesystem::path& file) {
  return fmt::sprintf(Text(texts::kConfigFault), Utf8ToGbk(file.string()), Cause(fault));
}

}  // namespace zorvane
