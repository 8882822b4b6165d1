/*
 * Turns a help topic into a page on disk and a file address for the desktop, and tells the user
 * when that does not work. PagePath only builds the path, FindPage also requires the file to
 * exist, and HelpAddress adds the anchor before OpenUrl gets the result. Both kinds of failure
 * message end in TellAddressNotOpened, which logs the cause before it shows the text. Topics and
 * message texts are in GBK, while paths and addresses are handled as UTF-8, so each crossing needs
 * a conversion.
 */
#include "ui/help.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <optional>
#include <string>

#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/failure_log.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace zorvane::ui {
namespace {

constexpr std::string_view kExtension = ".htm";
constexpr std::string_view kMailScheme = "mailto:";

// Where the topic's page belongs, whether it is there or not.
std::optional<std::filesystem::path> PagePath(const std::filesystem::path& installRoot,
                                              std::string_view topic) {
  // Without a '#', find gives npos and substr keeps the whole topic. "Zorvane_rule.htm#filter"
  // gives "Zorvane_rule.htm", and a bare "abc" becomes "abc.htm" below.
  std::string name(topic.substr(0, topic.find('#')));
  if (installRoot.empty() || !IsPlainFileName(name)) return std::nullopt;
  if (!name.ends_with(kExtension)) name += kExtension;
  std::error_code error;
  // On failure this gives an empty path instead of throwing, and FindPage then finds no file
  // there.
  return std::filesystem::absolute(HelpFolder(installRoot) / PathFromGbk(name), error);
}

std::optional<std::filesystem::path> FindPage(const std::filesystem::path& installRoot,
                                              std::string_view topic) {
  auto page = PagePath(installRoot, topic);
  std::error_code error;
  if (!page || !std::filesystem::is_regular_file(*page, error)) return std::nullopt;
  return page;
}

std::string PercentEncoded(std::string_view utf8) {
  std::string encoded;
  for (const char c : utf8) {
    if (IsNameChar(c) || c == '/' || c == '.' || c == '-') {
      encoded += c;
    } else {
      // The cast keeps a byte from 0x80 up positive where char is signed: 0xE9 is written as
      // "%E9".
      encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return encoded;
}

// The page's address, with the topic's anchor.
std::string HelpAddress(const std::filesystem::path& page, std::string_view topic) {
  std::string url = "file://" + PercentEncoded(page.string());
  if (const auto mark = topic.find('#'); mark != std::string_view::npos) {
    // Only the text after the mark is encoded; the '#' itself must stay bare to separate the
    // anchor.
    url += '#' + PercentEncoded(GbkToUtf8(topic.substr(mark + 1)));
  }
  return url;
}

}  // namespace

std::filesystem::path HelpFolder(const std::filesystem::path& installRoot) { return installRoot / "Help"; }

bool HasHelp(const std::filesystem::path& installRoot, std::string_view topic) {
  return FindPage(installRoot, topic).has_value();
}

bool OpenHelp(const std::filesystem::path& installRoot, std::string_view topic, const Poster& poster,
              Refused refused) {
  const auto page = FindPage(installRoot, topic);
  // Without a page OpenUrl is not reached, so `refused` does not run and the false result is the
  // only sign.
  return page && OpenUrl(HelpAddress(*page, topic), poster, std::move(refused));
}

bool ShowHelp(Window* owner, const std::filesystem::path& installRoot, std::string_view topic) {
  const auto page = FindPage(installRoot, topic);
  if (!page) {
    // The page may have gone since its button or menu item was offered.
    if (const auto missing = PagePath(installRoot, topic))
      TellHelpNotOpened(owner, *missing, {.why = "it is missing"});
    return false;
  }
  // The page is captured by value because the refusal may come after this function has returned.
  const auto refused = [owner, page = *page](const Refusal& refusal) {
    TellHelpNotOpened(owner, page, refusal);
  };
  OpenUrl(HelpAddress(*page, topic), owner->GetPoster(), refused);
  // True means that there was a page. A refusal is reported by the callback, so OpenUrl's result
  // is not needed here.
  return true;
}

void TellHelpNotOpened(Window* owner, const std::filesystem::path& page, const Refusal& refusal) {
  TellAddressNotOpened(owner, page.string(),
                       fmt::sprintf(CTextTable::GetText(texts::kHelpNotOpened), Utf8ToGbk(page.string())),
                       refusal);
}

// `message` is taken by value so that the hint about a program to install can be appended to it.
void TellAddressNotOpened(Window* owner, std::string_view url, std::string message, const Refusal& refusal) {
  LogFailure("help", "opening {}: {}", url, refusal.why);
  if (refusal.noProgram) {
    const bool mail = url.starts_with(kMailScheme);
    message += "\n\n" + CTextTable::GetText(mail ? texts::kNoProgramForMail : texts::kNoProgramForPages);
  }
  ShowMessage(owner, message);
}

}  // namespace zorvane::ui
