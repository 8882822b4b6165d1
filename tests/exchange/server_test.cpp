/*
 * Runs the history download, the server messages and the server link against an HTTP server inside
 * the test whose handler decides each reply. The download fixture is also the draw store: a tick
 * may ask it for the next period and hand it records, and the tests then compare what it holds
 * with the requests the server saw. Fetching goes on beside the test's thread, so the tests wait
 * for a job to be idle before they look at results. Nothing is requested before Start, and Stop
 * has to end a fetch that is under way.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <atomic>
#include <set>

#include "crypto/scrambler.h"
#include "exchange/server/history_download.h"
#include "exchange/server/server_messages.h"
#include "platform/number_text.h"
#include "support/http_server.h"
#include "support/test_lottery.h"

namespace zorvane {
namespace {

using testing::ElementsAre;
using Reply = test::HttpServer::Reply;

// One try in each of two rounds without a pause, so a request that is tried again shows up as
// exactly two requests.
constexpr RetryPolicy kTwoQuickTries{.rounds = 2, .roundPause = {}, .triesPerRound = 1};

// The identifier has 20 characters, enough for hello digits, and its space shows that the query is
// escaped.
ServerLink LinkTo(const test::HttpServer& server) {
  return {server.Address(), "0123456789 123456789", kTwoQuickTries};
}

std::string Draw(int period, int lastRed = 6) {
  return fmt::format(
      R"(<record id="{}" red01="1" red02="2" red03="3" red04="4" red05="5" red06="{}" blue01="9"/>)", period,
      lastRed);
}

Reply Scrambled(const std::string& content) {
  return {.body = ScrambleToHex("<esxml>" + content + "</esxml>") + "\r\n"};
}

// There is no time limit: a job that stays busy hangs the test instead of failing it.
void WaitUntilIdle(const auto& job) {
  while (job.IsBusy()) std::this_thread::yield();
}

class HistoryDownloadTest : public testing::Test, public IDrawStore {
 protected:
  // One past the highest period held, or 1 for an empty store; holding 1 and 2 makes the next
  // request ask from 3.
  std::string GetNextPeriod() override { return std::to_string(held_.empty() ? 1 : *held_.rbegin() + 1); }
  bool HoldsPeriod(std::string_view period) override { return held_.contains(ToInt(period)); }
  int StoreDraws(const std::vector<EsXmlNode>& records) override {
    if (refusing_) return 0;
    for (const EsXmlNode& record : records) {
      held_.insert(record.Int("id"));
      mostAttributes_ = std::max(mostAttributes_, record.Attributes().size());
    }
    return static_cast<int>(records.size());
  }

  void Pass(HistoryDownload& download, int seconds) {
    // A second is one tick, not real time. Waiting after each tick makes the number of requests
    // per tick repeatable.
    for (; seconds > 0; --seconds) {
      download.Tick(lottery_.Context(), *this);
      WaitUntilIdle(download);
    }
  }

  const test::TestLottery lottery_;
  // A multiset, so that a draw stored twice appears twice instead of vanishing.
  std::multiset<int> held_;
  std::size_t mostAttributes_ = 0;
  bool refusing_ = false;
};

TEST_F(HistoryDownloadTest, StoresEachValidDrawOnceAndThenSlowsDown) {
  const test::HttpServer server(
      [](auto&) { return Scrambled(Draw(1) + Draw(2) + Draw(2) + Draw(3, 5) + "<x/>"); });
  HistoryDownload download(LinkTo(server));
  Pass(download, 1);
  EXPECT_EQ(server.Requests().size(), 0u);

  download.Start();
  Pass(download, 31);
  // Draw 2 came twice in each reply but is held once. Draw 3 has ball 5 as both fifth and sixth
  // red and is left out.
  EXPECT_THAT(held_, ElementsAre(1, 2));
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[1].target,
            "/zorvane/download/"
            "history.php?usermid=0123456789%20123456789&lotterycode=ssq&historyid=3&historycount=0");
  // The second reply brought nothing new, so the third request waits until the 32nd tick after
  // Start.
  Pass(download, 1);
  EXPECT_EQ(server.Requests().size(), 3u);
}

// The reply is read where it was fetched; the caller's thread gets the draws with the history's columns.
TEST_F(HistoryDownloadTest, HandsOverOnlyTheColumnsOfTheHistory) {
  std::string draw = Draw(1);
  std::string extra;  // 120,000 attributes with four-letter names, as many as a reply can carry.
  constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
  // Writes i as four base-36 digits, so that no name repeats: 1297 gives "0101". The first digit
  // needs no remainder because 120,000 is below 36 to the fourth power.
  for (std::size_t i = 0; i < 120000; ++i)
    extra.append(" ")
        .append({kDigits[i / 46656], kDigits[i / 1296 % 36], kDigits[i / 36 % 36], kDigits[i % 36]})
        .append("=\"\"");
  // The first space follows the element's name, so the extra attributes stand before the real
  // ones.
  draw.insert(draw.find(' '), extra);
  const test::HttpServer server([&draw](auto&) { return Scrambled(draw); });
  HistoryDownload download(LinkTo(server));
  download.Start();
  Pass(download, 2);
  EXPECT_THAT(held_, ElementsAre(1));
  // The period, six red balls and one blue ball.
  EXPECT_EQ(mostAttributes_, 8u);
}

TEST_F(HistoryDownloadTest, ARefusedDrawIsNoProgress) {
  const test::HttpServer server([](auto&) { return Scrambled(Draw(1)); });
  HistoryDownload download(LinkTo(server));
  refusing_ = true;
  download.Start();
  // The store answers 0, so no quick second request follows, unlike after the stored draws above.
  Pass(download, 30);
  EXPECT_EQ(server.Requests().size(), 1u);
}

// A downloaded draw is admitted as an imported one is: one that an import refuses is left out, and so is the
// later of two with one period, whatever their balls.
TEST_F(HistoryDownloadTest, StoresOnlyTheDrawsThatAnImportWouldAdmit) {
  const auto dated = [](int period, std::string_view date, std::string_view blue = "9") {
    return fmt::format(
        R"(<record id="{}" date="{}" red01="1" red02="2" red03="3" red04="4" red05="5" red06="6" blue01="{}"/>)",
        period, date, blue);
  };
  const test::HttpServer server([&](auto&) {
    return Scrambled(dated(1, "2025-01-04 21:15:00") + dated(2, "2025-01-04 21:15:00 plus some extra text") +
                     dated(3, "2026-02-30") + dated(4, "2026-08-20", "9x") + dated(5, "2026-08-20") +
                     dated(5, "2026-08-20", "10") + Draw(6));
  });
  HistoryDownload download(LinkTo(server));
  download.Start();
  Pass(download, 2);
  // Draw 2 has text after its time, draw 3 a day that does not exist and draw 4 a blue ball that
  // is no number. The second draw 5 loses to the first, and draw 6 passes without a date.
  EXPECT_THAT(held_, ElementsAre(1, 5, 6));
}

// A complete reply that is unusable (an error status, plain text, an unclosed root element, more
// than 2 MiB) is not asked for again. One cut off before its end is a failed transfer and gets the
// second round, even though only the final line feed is lacking.
TEST_F(HistoryDownloadTest, ABadReplyAddsNothing) {
  const std::string good = Scrambled(Draw(1)).body;
  const struct {
    Reply reply;
    std::size_t requests;
  } cases[] = {{{.body = good, .status = 500}, 1},
               {{.body = "<html>"}, 1},
               {{.body = ScrambleToHex("<esxml>" + Draw(1))}, 1},
               {{.body = good + std::string(2 << 20, ' ')}, 1},
               {{.body = good, .cutAfter = good.size() - 1}, 2}};
  for (const auto& each : cases) {
    const test::HttpServer server([&each](auto&) { return each.reply; });
    HistoryDownload download(LinkTo(server));
    download.Start();
    Pass(download, 5);
    EXPECT_TRUE(held_.empty()) << &each - cases;
    EXPECT_EQ(server.Requests().size(), each.requests) << &each - cases;
  }
}

TEST_F(HistoryDownloadTest, StopsDuringAStallAndDuringAPause) {
  for (const bool stalls : {true, false}) {
    const test::HttpServer server(
        [=](auto&) { return Reply{.body = "00", .cutAfter = 1, .stalls = stalls}; });
    // With an hour between tries, a Stop that waited for the pause to end would hang the test. The
    // loop below makes sure that the request has arrived before Stop is called.
    HistoryDownload download({server.Address(), "1", {.tryPause = std::chrono::hours(1)}});
    download.Start();
    download.Tick(lottery_.Context(), *this);
    while (server.Requests().empty()) std::this_thread::yield();
    download.Stop();
    EXPECT_EQ(server.Requests().size(), 1u);
  }
}

TEST(ServerMessages, HoldsBackOnlyARepeatThatTheUserRefused) {
  // Atomic because the handler reads it on the server's side while the test changes it.
  std::atomic<const char*> text = "first";
  const test::HttpServer server(
      [&](auto&) { return Scrambled(fmt::format(R"(<hm code="HI" data="{}"/>)", text.load())); });
  ServerMessages messages(LinkTo(server));
  const auto next = [&messages] {
    messages.SendHello("a&b");
    WaitUntilIdle(messages);
    const auto message = messages.TakeMessage();
    return message ? message->text + (message->changed ? " new" : " again") : "none";
  };

  EXPECT_EQ(next(), "first new");
  EXPECT_EQ(next(), "first again");
  // From here an unchanged text yields no message, while a changed one still does; forgetting the
  // shown message makes the same text count as new.
  messages.SetNoRepeat(true);
  EXPECT_EQ(next(), "none");
  text = "second";
  EXPECT_EQ(next(), "second new");
  messages.ForgetShownMessage();
  EXPECT_EQ(next(), "second new");
  EXPECT_EQ(
      server.Requests()[0].target,
      "/zorvane/download/hello.php?usermid=0123456789%20123456789&version=ZR-V2.00.00.00&lotterycode=a%26b"
      "&hello=87780372857667926174&uart=0");
}

// Lengths 18 and 21 give no digits; 19 and 20 give as many digits as the identifier has
// characters.
TEST(ServerLink, HelloDigitsNeedAnIdentifierOfNineteenOrTwentyCharacters) {
  const struct {
    std::string_view id;
    std::string_view digits;
  } cases[] = {{"", ""},
               {"012345678901234567", ""},
               {"0123456789012345678", "8778037285322358273"},
               {"01234567890123456789", "87780372853223582730"},
               {"012345678901234567890", ""}};
  for (const auto& [id, digits] : cases) EXPECT_EQ(MakeHelloDigits(id), digits) << id;
}

TEST(ServerLink, MakesItsPrivateIdentifierOnceAndOnlyForAServer) {
  const test::ScratchFolder root;
  setenv("ZORVANE_SERVER", "", 1);
  // An empty setting means no server, and then not even the folder for the identifier may be
  // created.
  EXPECT_FALSE(ServerLink::ForInstallation(root.Path()).IsConfigured());
  EXPECT_TRUE(std::filesystem::is_empty(root.Path()));

  setenv("ZORVANE_SERVER", "example.invalid/", 1);
  const ServerLink link = ServerLink::ForInstallation(root.Path());
  // The missing scheme is added and the trailing slash dropped.
  EXPECT_EQ(link.address, "http://example.invalid");
  EXPECT_THAT(link.machineId, testing::MatchesRegex("[0-9]{20}"));
  using std::filesystem::perms;
  const std::filesystem::path file = root / "Config/machine-id";
  EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write);
  EXPECT_EQ(ServerLink::ForInstallation(root.Path()).machineId, link.machineId);

  // One that an earlier version left readable by everyone is kept, and made private.
  std::filesystem::permissions(file, perms::group_read | perms::others_read,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(ServerLink::ForInstallation(root.Path()).machineId, link.machineId);
  EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write);
  // The environment belongs to the whole process, so the setting must not reach later tests.
  unsetenv("ZORVANE_SERVER");
}

}  // namespace
}  // namespace zorvane
