#pragma once

#include <string_view>

#include "platform/http.h"

// The transfers themselves live in a module of the program, which alone links the HTTP library, so that a
// start loads neither it nor the TLS libraries that it brings in.
namespace zorvane {

std::string_view HttpModule();

using HttpTransferEntry = void (*)(const HttpRequest& request, const HttpSink& sink,
                                   const std::stop_token& stop, HttpResult& result);
inline constexpr char kHttpTransferEntry[] = "ZorvaneHttpGet";

}  // namespace zorvane
