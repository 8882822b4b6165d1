// The update client against a stand-in updater that answers as it is told and notes what it was asked.
#include <gmock/gmock.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>

#include "app/update_client.h"
#include "crypto/package.h"
#include "crypto/signature.h"
#include "platform/files.h"
#include "platform/local_socket.h"
#include "support/child_process.h"
#include "support/paths.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using Command = UpdateCommand;

class UpdateClientTest : public testing::Test {
 protected:
  UpdateClientTest() {
    EXPECT_TRUE(MakeFolders(folder_));
    const auto updater = OpenPackage(package_, PackagePublicKey());
    EXPECT_TRUE(updater && ReplaceFile(updaterFile_, *updater));
  }

  // The commands asked so far, in order.
  std::vector<Command> Asked() {
    const std::lock_guard lock(lock_);
    return asked_;
  }

  CUpdateClient Client(UpdatePolling polling = {}) const {
    return {root_ / "zorvane", package_, "http://example.invalid", polling};
  }

  std::string Answer(std::string_view bytes) {
    const auto request = UpdateRequest::Read(bytes);
    if (!request) return {};
    const std::lock_guard lock(lock_);
    asked_.push_back(request->command);
    switch (request->command) {
      case Command::Identify:
        return runningFrom_.string();
      case Command::Terminate:
        return UpdateReply(Command::Terminate, agreesToEnd_);
      case Command::QueryUpdate:
      case Command::DoUpdate:
        return UpdateReply(request->command, updateWaiting_);
      case Command::Update:
        return UpdateReply(Command::Update, true);
      case Command::State: {
        if (states_.empty()) return "-1";
        std::string state = std::move(states_.front());
        states_.pop_front();
        return state;
      }
    }
    return {};
  }

  const test::ScratchFolder root_;
  const fs::path folder_ = root_ / "update";
  const fs::path updaterFile_ = folder_ / "zorvane-updater";
  const std::string package_ =
      ReadWholeFile(test::BuildFolder() / "src/app/updater.udd", 64 * 1024 * 1024).value_or("");
  std::mutex lock_;
  std::vector<Command> asked_;
  fs::path runningFrom_ = updaterFile_;
  bool agreesToEnd_ = true;
  bool updateWaiting_ = false;
  std::deque<std::string> states_;  // The answers to State, one after another; then -1.
  const LocalServer updater_{UpdaterSocketPath(folder_),
                             [this](std::string_view request, int) { return Answer(request); }};
};

TEST_F(UpdateClientTest, UsesTheCurrentUpdaterAsItIsAndTellsItToEndWithTheProgram) {
  ASSERT_TRUE(updater_.IsListening());
  const auto written = fs::last_write_time(updaterFile_);
  {
    CUpdateClient client = Client();
    EXPECT_FALSE(client.Start());
    ASSERT_TRUE(test::Eventually([this] { return Asked().size() >= 4; }));
  }
  EXPECT_THAT(Asked(), ElementsAre(Command::Identify, Command::QueryUpdate, Command::Update, Command::State,
                                   Command::Terminate));
  EXPECT_EQ(fs::last_write_time(updaterFile_), written);
}

// A reply counts up to its zero byte, and one of 260 bytes or more counts as none: the client then looks
// again later, as it does while the updater has nothing to say.
TEST_F(UpdateClientTest, ReadsALongReplyAsNone) {
  constexpr UpdatePolling kQuick{.firstLook = std::chrono::milliseconds(1),
                                 .idle = std::chrono::milliseconds(1)};
  for (const std::string& first : {std::string(300, '9'), "-1" + std::string(258, ' ')}) {
    {
      const std::lock_guard lock(lock_);
      asked_.clear();
      states_ = {first, "-1"};
    }
    CUpdateClient client = Client(kQuick);
    EXPECT_FALSE(client.Start());
    EXPECT_TRUE(test::Eventually([this] { return std::ranges::count(Asked(), Command::State) == 2; }))
        << first.size();
  }
}

TEST_F(UpdateClientTest, LeavesTheProgramToTheUpdaterThatWillApplyAnUpdate) {
  updateWaiting_ = true;
  {
    CUpdateClient client = Client();
    EXPECT_TRUE(client.Start());
  }
  EXPECT_THAT(Asked(), ElementsAre(Command::Identify, Command::QueryUpdate, Command::DoUpdate));
}

TEST_F(UpdateClientTest, GivesUpOnAnUpdaterElsewhereThatWillNotEnd) {
  runningFrom_ = root_ / "elsewhere/zorvane-updater";
  agreesToEnd_ = false;
  {
    CUpdateClient client = Client();
    EXPECT_FALSE(client.Start());
  }
  EXPECT_THAT(Asked(), ElementsAre(Command::Identify, Command::Terminate));
}

// A copy of the program that has another runtime folder, as one of another session, cannot reach the updater
// that a copy beside it started. It starts without an updater at once rather than wait for the folder, and
// leaves the files of the running one alone even when that one ends a moment later.
TEST_F(UpdateClientTest, LeavesTheFolderToAnUpdaterThatItCannotReach) {
  ASSERT_TRUE(ReplaceFile(updaterFile_, "the running updater"));
  std::optional<FileLock> held(std::in_place, folder_);
  ASSERT_EQ(held->GetState(), FileLock::State::Held);
  const test::ScratchFolder otherRuntime;
  const char* const runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string earlier = runtime ? runtime : "";
  setenv("XDG_RUNTIME_DIR", otherRuntime.Path().c_str(), 1);
  std::jthread ends([&held] {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    held.reset();
  });
  {
    CUpdateClient client = Client();
    EXPECT_FALSE(client.Start());
  }
  ends.join();
  if (runtime) {
    setenv("XDG_RUNTIME_DIR", earlier.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
  EXPECT_TRUE(ReadWholeFile(updaterFile_) == "the running updater") << "its updater was replaced";
  EXPECT_THAT(Asked(), testing::IsEmpty());
}

}  // namespace
}  // namespace zorvane
