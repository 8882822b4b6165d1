/*
 * Runs HttpGet against a test server in the same process whose replies can ignore a range, break
 * off or stall, and checks both the result and the bytes handed to the callback. Bytes that
 * arrived before a break have already been handed on, so a failed request can still leave a part
 * with the caller.
 */
#include "platform/http.h"

#include <gtest/gtest.h>

#include "support/http_server.h"

namespace zorvane {
namespace {

using Reply = test::HttpServer::Reply;

TEST(Http, HandsOnOnlyTheBodyThatWasAskedFor) {
  const struct {
    Reply reply;
    std::uint64_t offset;
    HttpResult result;
    // All that the callback got: offset 4 of abcdef leaves ef, and a reply that ignores the range
    // or carries an error status hands on nothing.
    const char* received;
  } cases[] = {{{.body = "abcdef"}, 0, HttpResult::Complete, "abcdef"},
               {{.body = "abcdef"}, 4, HttpResult::Complete, "ef"},
               {{.body = "abcdef", .honoursRange = false}, 4, HttpResult::OffsetIgnored, ""},
               {{.body = "abcdef", .cutAfter = 2}, 0, HttpResult::Failed, "ab"},
               {{.body = "abcdef", .cutAfter = 2, .stalls = true}, 0, HttpResult::Failed, "ab"},
               {{.body = "gone", .status = 404}, 0, HttpResult::ErrorStatus, ""},
               {{.body = "gone", .status = 404}, 2, HttpResult::ErrorStatus, ""},
               {{.status = 500}, 0, HttpResult::ErrorStatus, ""}};
  for (const auto& each : cases) {
    const test::HttpServer server([&each](auto&) { return each.reply; });
    HttpRequest request{.url = server.Address(), .offset = each.offset};
    // Keeps the wait short for the stalled reply, which ends as Failed.
    if (each.reply.stalls) request.patience = std::chrono::seconds(1);
    std::string received;
    const auto keep = [&received](std::string_view bytes) { return received += bytes, true; };
    EXPECT_EQ(HttpGet(request, keep, {}), each.result) << &each - cases;
    EXPECT_EQ(received, each.received) << &each - cases;
  }
}

TEST(Http, StopsInTheMiddleOfAStalledTransferAndReadsNoFiles) {
  const test::HttpServer server([](auto&) { return Reply{.body = "abc", .cutAfter = 1, .stalls = true}; });
  std::stop_source stop;
  // request_stop() returns true on its first call, as keep does above, so Stopped comes from the
  // token and not from the callback's answer. With a patience of an hour the test would hang if a
  // stalled transfer ignored the token.
  const auto askToStop = [&stop](std::string_view) { return stop.request_stop(); };
  EXPECT_EQ(
      HttpGet({.url = server.Address(), .patience = std::chrono::hours(1)}, askToStop, stop.get_token()),
      HttpResult::Stopped);
  // The token here is empty, so the stop asked for above plays no part in this result.
  EXPECT_EQ(HttpGet({.url = "file:///etc/passwd"}, askToStop, {}), HttpResult::Failed);
  EXPECT_EQ(EscapeQueryValue("a b&\xCB-"), "a%20b%26%CB-");
}

}  // namespace
}  // namespace zorvane
