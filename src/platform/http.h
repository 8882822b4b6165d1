#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

namespace zorvane {

// The maker's server, with a scheme and without a final slash: $ZORVANE_SERVER, else the build's setting.
// Empty means that nothing is to be sent.
std::string ServerAddress();

// A value as it may stand in a query: every byte but letters, digits and "-._~" is escaped.
std::string EscapeQueryValue(std::string_view value);

struct HttpRequest {
  std::string url;  // http or https; certificates are checked.
  std::string userAgent;
  std::uint64_t offset = 0;           // Where in the body to start.
  std::chrono::seconds patience{30};  // For connecting, and for a transfer that stands still.
};

enum class HttpResult {
  Complete,
  Failed,         // No connection, or it broke off. The sink may have had a start of the body.
  ErrorStatus,    // Neither 200 nor, with an offset, 206.
  OffsetIgnored,  // The server will not start at the offset; the sink had nothing.
  SinkRefused,
  Stopped,
};

// Takes the next bytes of the body; false ends the transfer. It never gets an error page.
using HttpSink = std::function<bool(std::string_view bytes)>;

// Blocks until the transfer ends, and returns at once on a stop request. It uses no proxy.
HttpResult HttpGet(const HttpRequest& request, const HttpSink& sink, const std::stop_token& stop);

}  // namespace zorvane
