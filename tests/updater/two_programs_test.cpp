// The real main program and the real updater that it carries.
#include <csignal>

#include "foundation/update_protocol.h"
#include "platform/local_socket.h"
#include "platform/number_text.h"
#include "platform/process.h"
#include "updater/update_site.h"

namespace zorvane::test {
namespace {

namespace fs = std::filesystem;

std::vector<int> ProcessesOf(const fs::path& program) {
  std::vector<int> found;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const auto id = ParseInt(entry.path().filename().native());
    if (id && ProgramOfProcess(*id) == program) found.push_back(*id);
  }
  return found;
}

class TwoProgramsTest : public UpdateSiteTest {
 protected:
  void SetUp() override { fs::copy_file(BuildFolder() / "bin/zorvane", program_); }
  void TearDown() override {
    for (const int id : ProcessesOf(program_)) kill(id, SIGKILL);
    EXPECT_TRUE(UpdaterEnds());
  }

  ChildProcess Start() const {
    return ChildProcess({program_}, {"QT_QPA_PLATFORM=offscreen", "ZORVANE_SERVER=" + server_.Address(),
                                     "ZORVANE_ROOT=" + root_.Path().string()});
  }
  bool UpdaterEnds() const {
    return Eventually([this] { return ProcessesOf(install_ / "update/zorvane-updater").empty(); });
  }
  bool HasOpened() const { return fs::exists(root_ / "Data/ssq.dat"); }

  // One run of the program, which is killed once the update is waiting.
  void RunUntilDownloaded() const {
    const ChildProcess program = Start();
    ASSERT_TRUE(Eventually([this] {
      const std::string state = UpdateRequest{UpdateCommand::State}.Write();
      return HasOpened() && SendLocalRequest(UpdaterSocketPath(install_ / "update"), state,
                                             std::chrono::seconds(5)) == "720";
    }));
  }

  const ScratchFolder root_;
};

TEST_F(TwoProgramsTest, TheNextStartReplacesTheProgramAndComesBackAsTheNewVersion) {
  const std::string newVersion = "#!/bin/sh\necho started >>\"$ZORVANE_ROOT/starts\"\n";
  Publish({{"zorvane", newVersion}, {"Data/table", "new"}});
  RunUntilDownloaded();
  ASSERT_TRUE(UpdaterEnds());
  EXPECT_EQ(Installed("Data/table"), "(none)");

  EXPECT_EQ(Start().Wait(), 0);
  ASSERT_TRUE(UpdaterEnds());
  EXPECT_EQ(Installed("zorvane"), newVersion);
  EXPECT_EQ(Installed("Data/table"), "new");
  EXPECT_EQ(ReadWholeFile(root_ / "starts"), "started\n");
}

TEST_F(TwoProgramsTest, ATargetThatCannotBeReplacedDoesNotKeepTheProgramFromOpening) {
  Publish({{"blocked", "new"}});
  ASSERT_TRUE(MakeFolders(install_ / "blocked/inside"));
  RunUntilDownloaded();
  ASSERT_TRUE(UpdaterEnds());
  fs::remove_all(root_ / "Data");

  EXPECT_EQ(Start().Wait(), 0);
  EXPECT_TRUE(Eventually([this] { return HasOpened(); }));
}

TEST_F(TwoProgramsTest, OpensWhenTheUpdaterCannotBeInstalled) {
  ASSERT_TRUE(ReplaceFile(install_ / "update", "a file in the folder's place"));
  const ChildProcess program = Start();
  EXPECT_TRUE(Eventually([this] { return HasOpened(); }));
}

}  // namespace
}  // namespace zorvane::test
