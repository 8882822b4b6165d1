#include "exchange/server/server_link.h"

#include "crypto/scrambler.h"
#include "foundation/random.h"
#include "platform/event.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr std::size_t kMachineIdLength = 20;
constexpr std::size_t kMaxReplyBytes = 2 * 1024 * 1024;

// Empty when it can be neither read nor kept. Only its owner may read it, as the configuration beside it; one
// that an earlier version left readable by others is made private.
std::string LoadMachineId(const std::filesystem::path& path) {
  using std::filesystem::perms;
  if (!IsMissing(path)) {
    std::error_code ignored;
    std::filesystem::permissions(path, perms::group_all | perms::others_all,
                                 std::filesystem::perm_options::remove, ignored);
    return std::string(Trim(ReadWholeFile(path, kMaxReplyBytes).value_or("")));
  }
  std::string id;
  while (id.size() < kMachineIdLength) id += static_cast<char>('0' + GuidRandom(9));
  const perms privately = perms::owner_read | perms::owner_write;
  return MakeFolders(path.parent_path()) && ReplaceFile(path, id, privately) ? id : "";
}

HttpResult Download(const HttpRequest& request, std::string& body, const std::stop_token& stop) {
  body.clear();
  return HttpGet(
      request, [&body](std::string_view bytes) { return body.append(bytes).size() <= kMaxReplyBytes; }, stop);
}

}  // namespace

ServerLink ServerLink::ForInstallation(const std::filesystem::path& installRoot) {
  ServerLink link{.address = ServerAddress()};
  if (!link.address.empty()) link.machineId = LoadMachineId(installRoot / "Config" / "machine-id");
  return link;
}

std::string ServerLink::Url(std::string_view page, Query query) const {
  std::string url =
      address + "/zorvane/download/" + std::string(page) + "?usermid=" + EscapeQueryValue(machineId);
  for (const auto& [key, value] : query)
    url.append("&").append(key).append("=").append(EscapeQueryValue(value));
  return url;
}

std::string ServerLink::Fetch(const std::string& url, std::string_view userAgent,
                              const std::stop_token& stop) const {
  const HttpRequest request{.url = url, .userAgent = std::string(userAgent)};
  std::string body;
  for (int tries = 1;; ++tries) {
    const HttpResult result = Download(request, body, stop);
    if (result == HttpResult::Complete) return UnhexUnscramble(Trim(body.c_str())).value_or("");
    if (result != HttpResult::Failed || tries >= retry.rounds * retry.triesPerRound) return {};
    CEventHandle().WaitFor(tries % retry.triesPerRound == 0 ? retry.roundPause : retry.tryPause, stop);
  }
}

std::string MakeHelloDigits(std::string_view machineId) {
  if (machineId.size() != kMachineIdLength && machineId.size() != kMachineIdLength - 1) return {};
  std::string digits;
  for (int sum = 0; const unsigned char byte : machineId) {
    sum = (sum + byte) % 10;
    digits += static_cast<char>('0' + sum);
  }
  return digits;
}

}  // namespace zorvane
