/*
 * Prepares server addresses and query values, and passes each GET on to a transfer function that
 * is looked up in a separate module on first use.
 */
#include "platform/http.h"

#include <fmt/core.h>

#include <cstdlib>

#include "platform/http_transfer.h"
#include "platform/settings.h"
#include "platform/shared_library.h"
#include "platform/text.h"

namespace zorvane {

std::string ServerAddress() {
  const char* overridden = std::getenv("ZORVANE_SERVER");
  // A variable that is set but empty still overrides the build's setting, which gives an empty
  // address.
  std::string_view address = Trim(overridden ? overridden : settings::kServer);
  while (address.ends_with('/')) address.remove_suffix(1);
  const bool bareHost = !address.empty() && address.find("://") == std::string_view::npos;
  return (bareHost ? "http://" : "") + std::string(address);
}

std::string EscapeQueryValue(std::string_view value) {
  std::string escaped;
  for (const char byte : value) {
    if (IsNameChar(byte) || byte == '-' || byte == '.' || byte == '~') {
      escaped += byte;
    } else {
      // Without the cast, a byte from 0x80 up could be negative as a char and would not come out
      // as two digits, such as "%E4".
      escaped += fmt::format("%{:02X}", static_cast<unsigned char>(byte));
    }
  }
  return escaped;
}

HttpResult HttpGet(const HttpRequest& request, const HttpSink& sink, const std::stop_token& stop) {
  static const auto transfer =
      FindModuleFunction<HttpTransferEntry>("zorvane-http", HttpModule(), kHttpTransferEntry);
  // This stays the answer when the module's function was not found.
  HttpResult result = HttpResult::Failed;
  if (transfer) transfer(request, sink, stop, result);
  return result;
}

}  // namespace zorvane
