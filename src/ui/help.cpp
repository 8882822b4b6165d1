#include "ui/help.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace zorvane::ui {
namespace {

constexpr std::string_view kExtension = ".htm";

std::optional<std::filesystem::path> FindPage(const std::filesystem::path& installRoot,
                                              std::string_view topic) {
  std::string name(topic.substr(0, topic.find('#')));
  if (installRoot.empty() || !IsPlainFileName(name)) return std::nullopt;
  if (!name.ends_with(kExtension)) name += kExtension;
  std::error_code error;
  auto page = std::filesystem::absolute(HelpFolder(installRoot) / PathFromGbk(name), error);
  if (!std::filesystem::is_regular_file(page, error)) return std::nullopt;
  return page;
}

std::string PercentEncoded(std::string_view utf8) {
  std::string encoded;
  for (const char c : utf8) {
    if (IsNameChar(c) || c == '/' || c == '.' || c == '-') {
      encoded += c;
    } else {
      encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return encoded;
}

}  // namespace

std::filesystem::path HelpFolder(const std::filesystem::path& installRoot) { return installRoot / "Help"; }

bool HasHelp(const std::filesystem::path& installRoot, std::string_view topic) {
  return FindPage(installRoot, topic).has_value();
}

bool OpenHelp(const std::filesystem::path& installRoot, std::string_view topic, const Poster& poster,
              Refused refused) {
  const auto page = FindPage(installRoot, topic);
  if (!page) return false;
  std::string url = "file://" + PercentEncoded(page->string());
  if (const auto mark = topic.find('#'); mark != std::string_view::npos) {
    url += '#' + PercentEncoded(GbkToUtf8(topic.substr(mark + 1)));
  }
  return OpenUrl(url, poster, std::move(refused));
}

}  // namespace zorvane::ui
