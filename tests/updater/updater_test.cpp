#include "updater/updater.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "crypto/package.h"
#include "foundation/random.h"
#include "foundation/store/file_store.h"
#include "updater/update_site.h"

namespace zorvane::test {
namespace {

using testing::ElementsAre;

constexpr DownloadPacing kQuick{.tries = 3, .tryPause = {}, .passPause = std::chrono::milliseconds(1)};

class UpdaterTest : public UpdateSiteTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakeFolders(folder_) && ReplaceFile(program_, "old", std::filesystem::perms{0750}));
  }

  std::string ManifestUrl() const { return server_.Address() + "/zorvane/download/zorvane_ch.udl"; }
  UpdateStore Store() const { return {folder_, PackagePublicKey()}; }
  UpdateStatus Download(const std::stop_token& stop = {}) {
    UpdateStore store = Store();
    return DownloadUpdate(store, ManifestUrl(), kQuick, stop);
  }
  bool IsDue() {
    UpdateStore store = Store();
    return IsUpdateDue(store, {program_, "zorvane"});
  }
  bool Apply() {
    UpdateStore store = Store();
    return ApplyUpdate(store, {program_, "zorvane"});
  }

  // A manifest in the updater's store: "0" for the installed set, "1" for the one fetched last.
  std::optional<std::string> StoredManifest(std::string_view set) const {
    FileStore store(kLargeBlocks);
    if (store.Open(folder_ / "updater.dat", "UPDATER") != StoreResult::Ok) return std::nullopt;
    return store.GetFile("\\" + std::string(set), "updater.udl");
  }
  std::optional<std::string> Served() const {
    return ReadWholeFile(site_ / "zorvane/download/zorvane_ch.udl");
  }

  const std::filesystem::path folder_ = install_ / "update";
  const std::string big_ = std::string(50000, 'n');
};

TEST(Manifest, IsInvalidAsAWholeForOneBadElement) {
  const std::string good = R"(<file id=" Help\\A.htm " fp="1" download="http://h/A" size="5"/>)";
  EXPECT_EQ(ValidateManifest("<esxml>" + good + "</esxml>").value().at(0).relativePath, "Help/A.htm");
  EXPECT_FALSE(ValidateManifest("<esxml></esxml>"));
  for (const char* bad :
       {R"(other id="b" fp="2" download="b" size="1")", R"(file id="b" fp="2" download="b" size="0")",
        R"(file id="help\\a.htm" fp="2" download="b" size="1")",
        R"(file id="b" fp="1" download="b" size="1")", R"(file id="b" fp="2" download="http://h/a" size="1")",
        R"(file id="/b" fp="2" download="b" size="1")",
        R"(file id="a\\..\\..\\b" fp="2" download="b" size="1")",
        R"(file id="../b" fp="2" download="b" size="1")"}) {
    EXPECT_FALSE(ValidateManifest("<esxml>" + good + "<" + bad + "/></esxml>")) << bad;
  }
}

TEST_F(UpdaterTest, InstallsAndAppliesOneSetAfterAnotherAndFetchesOnlyWhatChanged) {
  Publish({{"zorvane", "first"}, {"Data/Deep/Table", "table"}});
  EXPECT_FALSE(IsDue());
  ASSERT_EQ(Download(), UpdateStatus::UpToDate);
  ASSERT_TRUE(Served());
  EXPECT_EQ(StoredManifest("1"), Served());
  EXPECT_EQ(StoredManifest("0"), Served());
  EXPECT_TRUE(IsDue());
  EXPECT_TRUE(Apply());
  EXPECT_EQ(Installed("Data/Deep/Table"), "table");
  EXPECT_EQ(std::filesystem::status(program_).permissions(), std::filesystem::perms{0750});
  EXPECT_FALSE(IsDue());

  Download();
  Publish({{"zorvane", "second"}, {"Data/Deep/Table", "table"}});
  Download();
  EXPECT_EQ(PackageOffsetsAsked().size(), 3u);

  // An unchanged package that has gone missing is fetched again.
  Store().DeleteDownload({.id = "data\\deep\\table"});
  Publish({{"zorvane", "third"}, {"Data/Deep/Table", "table"}});
  Download();
  EXPECT_EQ(PackageOffsetsAsked().size(), 5u);
  EXPECT_TRUE(Apply());
  EXPECT_EQ(Installed("zorvane"), "third");
}

TEST_F(UpdaterTest, ResumesACutTransferOrStartsOverWhenTheServerCannot) {
  for (const bool honoursRange : {true, false}) {
    Publish({{"zorvane", big_ + (honoursRange ? "a" : "b")}});
    TamperWithPackages([honoursRange, first = true](auto&, HttpServer::Reply& reply) mutable {
      reply.honoursRange = honoursRange;
      if (std::exchange(first, false)) reply.cutAfter = 10000;
    });
    Download();
    EXPECT_TRUE(IsDue() && Apply() && !IsDue());
  }
  EXPECT_THAT(PackageOffsetsAsked(), ElementsAre(0, 10000, 0, 10000, 0));
}

TEST_F(UpdaterTest, TakesNothingThatTheMakerDidNotSign) {
  EXPECT_EQ(Download(), UpdateStatus::NoManifest);
  const std::string foreignKey = site_ / "foreign.key";
  ASSERT_EQ(ChildProcess({"openssl", "genrsa", "-out", foreignKey, "2048"}).Wait(), 0);
  Publish({{"zorvane", big_}}, foreignKey);
  EXPECT_EQ(Download(), UpdateStatus::NoManifest);
  EXPECT_EQ(StoredManifest("1"), std::nullopt);
  ASSERT_TRUE(ReplaceFile(site_ / "zorvane/download/zorvane_ch.udl", ""));
  EXPECT_EQ(Download(), UpdateStatus::NoManifest);

  Publish({{"zorvane", big_}});
  std::stop_source stop;
  TamperWithPackages([&stop, served = 0](auto&, HttpServer::Reply& reply) mutable {
    reply.body[20000] ^= 1;
    if (++served == 3) stop.request_stop();
  });
  EXPECT_EQ(Download(stop.get_token()), UpdateStatus::Stopped);
  EXPECT_FALSE(IsDue() || Apply());
  EXPECT_EQ(Installed("zorvane"), "old");
}

TEST_F(UpdaterTest, AKillWhileApplyingLeavesAWholeProgram) {
  Publish({{"zorvane", big_}});
  Download();
  for (int round = 0; round < 40; ++round) {
    ASSERT_TRUE(ReplaceFile(program_, "old"));
    const pid_t child = fork();
    while (child == 0) Apply();
    std::this_thread::sleep_for(std::chrono::microseconds(GuidRandom(30000)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_THAT(Installed("zorvane"), testing::AnyOf("old", big_));
  }
  EXPECT_TRUE(Apply());
}

TEST_F(UpdaterTest, AVerifiedStagedCopyIsNotDueAgainAndTakesTheTargetsPlace) {
  Publish({{"zorvane", big_}, {"Help/A.htm", "help"}});
  Download();
  const auto staged = [this](const std::string& name) {
    return std::filesystem::path(install_ / name) += "~{2F152DF9-DCF0-4238-9131-77805F103929}";
  };
  ASSERT_TRUE(MakeFolders(install_ / "Help") && ReplaceFile(install_ / "Help/A.htm", "help"));
  ASSERT_TRUE(ReplaceFile(staged("zorvane"), big_ + "x"));
  EXPECT_TRUE(IsDue());
  EXPECT_EQ(Installed("zorvane"), "old");

  ASSERT_TRUE(ReplaceFile(staged("zorvane"), big_));
  EXPECT_FALSE(IsDue());
  EXPECT_EQ(Installed("zorvane"), big_);
  EXPECT_FALSE(std::filesystem::exists(staged("zorvane")));
  EXPECT_FALSE(IsDue());
}

TEST_F(UpdaterTest, ObeysOnlyTheMainProgramAndEndsDuringAStalledDownload) {
  Publish({{"zorvane", big_}});
  TamperWithPackages([](auto&, HttpServer::Reply& reply) { reply.cutAfter = 9, reply.stalls = true; });
  const UpdateSender main{getpid(), program_, IdentityOfFile(program_)};
  CUpdater updater(folder_ / "zorvane-updater", PackagePublicKey(), main);
  const auto ask = [&](int command, const std::filesystem::path& claimed, const UpdateSender& sender) {
    const UpdateRequest request{static_cast<UpdateCommand>(command), claimed, "zorvane", ManifestUrl()};
    return updater.Answer(UpdateRequest::Read(request.Write()).value(), sender);
  };
  const auto send = [&](int command, const std::filesystem::path& claimed,
                        const std::filesystem::path& real) {
    return ask(command, claimed, {getpid(), real, IdentityOfFile(real)});
  };
  EXPECT_EQ(send(196, "/bin/sh", "/bin/sh"), "0:DOUPDATE");
  EXPECT_EQ(send(197, program_, "/bin/sh"), "0:UPDATE");
  EXPECT_EQ(send(199, program_, program_), "");

  // Another process, or another file put in the main program's place, even with its name and path.
  const std::filesystem::path copy = install_ / "copy";
  ASSERT_TRUE(ReplaceFile(copy, "old", std::filesystem::perms{0750}));
  const UpdateSender others[] = {{getppid(), program_, main.programFile},
                                 {getpid(), program_, IdentityOfFile(copy)},
                                 {getpid(), program_, std::nullopt}};
  for (const UpdateSender& other : others) {
    EXPECT_EQ(ask(194, program_, other), "0:TERMINATE") << &other - others;
    EXPECT_EQ(ask(195, program_, other), "0:QUERYUPDATE") << &other - others;
    EXPECT_EQ(ask(196, program_, other), "0:DOUPDATE") << &other - others;
    EXPECT_EQ(ask(197, program_, other), "0:UPDATE") << &other - others;
  }

  EXPECT_EQ(send(197, program_, program_), "OK:UPDATE");
  ASSERT_TRUE(Eventually([this] { return !PackageOffsetsAsked().empty(); }));
  EXPECT_EQ(send(198, "", ""), "0");
  EXPECT_EQ(send(195, program_, program_), "0:QUERYUPDATE");
  EXPECT_EQ(send(198, "", ""), "60");
  EXPECT_EQ(send(194, "", program_), "OK:TERMINATE");
  updater.WaitUntilDone();
}

}  // namespace
}  // namespace zorvane::test
