/*
 * Carries out one HTTP GET with libcurl and reports how it ended. ZorvaneHttpGet builds a Transfer
 * for each request; Run sets up the easy handle and drives it through a multi handle, which a stop
 * request can wake. Receive checks the status before the sink gets bytes, and leaves its reason in
 * refusal_ for Run to read afterwards.
 */
#include <curl/curl.h>

#include <memory>
#include <optional>

#include "platform/http_transfer.h"

namespace zorvane {
namespace {

// These are long because curl_easy_setopt and curl_easy_getinfo work with long and cannot convert
// an int.
constexpr long kOk = 200;
constexpr long kPartialContent = 206;
constexpr long kMaxRedirects = 5;
constexpr int kPollMilliseconds = 1000;

class Transfer {
 public:
  Transfer(const HttpRequest& request, const HttpSink& sink) : request_(request), sink_(sink) {}

  HttpResult Run(const std::stop_token& stop) {
    if (!easy_ || !multi_) return HttpResult::Failed;
    Configure();
    curl_multi_add_handle(multi_.get(), easy_.get());
    const CURLcode code = Drive(stop);
    curl_multi_remove_handle(multi_.get(), easy_.get());

    // The order matters: a stop and a refusal both make curl end with an error, and would
    // otherwise be told as Failed.
    if (stop.stop_requested()) return HttpResult::Stopped;
    if (refusal_) return *refusal_;
    if (code != CURLE_OK && code != CURLE_RANGE_ERROR) return HttpResult::Failed;
    // The status is checked again here because a response without a body never reaches Receive.
    return StatusRefusal().value_or(code == CURLE_OK ? HttpResult::Complete : HttpResult::OffsetIgnored);
  }

 private:
  void Configure() {
    CURL* easy = easy_.get();
    const long patience = static_cast<long>(request_.patience.count());
    curl_easy_setopt(easy, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, request_.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(request_.offset));
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that began with https cannot be redirected to plain http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                     request_.url.starts_with("https:") ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // An empty string also switches off the proxies that environment variables name.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);  // A stop does not wait for a name lookup.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, patience);
    // Less than one byte a second for as long as `patience` counts as standing still.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, patience);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  }

  CURLcode Drive(const std::stop_token& stop) {
    // A wakeup that comes before the poll makes that poll return at once, so a stop between the
    // test and the poll is not lost.
    const std::stop_callback wake(stop, [this] { curl_multi_wakeup(multi_.get()); });
    for (int running = 1; !stop.stop_requested();) {
      if (curl_multi_perform(multi_.get(), &running) != CURLM_OK) break;
      // The end shows in the message, not in `running`, which here only receives the number of
      // messages left.
      if (const CURLMsg* done = curl_multi_info_read(multi_.get(), &running)) return done->data.result;
      if (curl_multi_poll(multi_.get(), nullptr, 0, kPollMilliseconds, nullptr) != CURLM_OK) break;
    }
    return CURLE_ABORTED_BY_CALLBACK;
  }

  std::optional<HttpResult> StatusRefusal() const {
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    // With an offset of 500, a 206 is accepted, a 200 means that the body would start at 0, and
    // the rest are errors.
    if (status == (request_.offset > 0 ? kPartialContent : kOk)) return std::nullopt;
    return status == kOk ? HttpResult::OffsetIgnored : HttpResult::ErrorStatus;
  }

  static std::size_t Receive(char* bytes, std::size_t /*one*/, std::size_t count, void* transfer) {
    Transfer& self = *static_cast<Transfer*>(transfer);
    self.refusal_ = self.StatusRefusal();
    if (!self.refusal_ && !self.sink_({bytes, count})) self.refusal_ = HttpResult::SinkRefused;
    // Any value other than `count` makes curl end the transfer.
    return self.refusal_ ? CURL_WRITEFUNC_ERROR : count;
  }

  const HttpRequest& request_;
  const HttpSink& sink_;
  std::optional<HttpResult> refusal_;
  // Members are destroyed in reverse order, so the easy handle is cleaned up before the multi
  // handle.
  const std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi_{curl_multi_init(), curl_multi_cleanup};
  const std::unique_ptr<CURL, void (*)(CURL*)> easy_{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace

}  // namespace zorvane

extern "C" [[gnu::visibility("default")]] void ZorvaneHttpGet(const zorvane::HttpRequest& request,
                                                              const zorvane::HttpSink& sink,
                                                              const std::stop_token& stop,
                                                              zorvane::HttpResult& result) {
  using zorvane::HttpResult;
  // Initialised once, even when several threads come first together; a failure is remembered, and
  // later calls fail too.
  static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  result = started ? zorvane::Transfer(request, sink).Run(stop) : HttpResult::Failed;
}
