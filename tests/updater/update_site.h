#pragma once

#include <gmock/gmock.h>

#include <map>

#include "support/child_process.h"
#include "support/http_server.h"
#include "support/paths.h"

namespace zorvane::test {

// An installation folder, and a web server that offers what zorvane-pack has released.
class UpdateSiteTest : public testing::Test {
 protected:
  using Tamper = std::function<void(const HttpServer::Request&, HttpServer::Reply&)>;

  void Publish(const std::map<std::string, std::string>& files,
               const std::string& key = ZORVANE_SIGNING_KEY_FILE) {
    const ScratchFolder release;
    for (const auto& [name, bytes] : files) {
      ASSERT_TRUE(MakeFolders((release / name).parent_path()) && ReplaceFile(release / name, bytes));
    }
    ASSERT_EQ(ChildProcess({BuildFolder() / "bin/zorvane-pack", "release", key, release.Path(),
                            server_.Address(), site_.Path()})
                  .Wait(),
              0);
  }
  // Lets the server change its replies with packages.
  void TamperWithPackages(Tamper tamper) {
    const std::lock_guard lock(tamperLock_);
    tamper_ = std::move(tamper);
  }
  std::vector<std::uint64_t> PackageOffsetsAsked() const {
    std::vector<std::uint64_t> offsets;
    for (const HttpServer::Request& request : server_.Requests()) {
      if (request.target.ends_with(".udd")) offsets.push_back(request.offset);
    }
    return offsets;
  }
  std::string Installed(const std::string& name) const {
    return ReadWholeFile(install_ / name).value_or("(none)");
  }

  const ScratchFolder install_, site_;
  const std::filesystem::path program_ = install_ / "zorvane";
  std::mutex tamperLock_;
  Tamper tamper_;
  const HttpServer server_{[this](const HttpServer::Request& request) {
    const auto file = ReadWholeFile(site_ / request.target.substr(1));
    HttpServer::Reply reply{.body = file.value_or("not found"), .status = file ? 200 : 404};
    const std::lock_guard lock(tamperLock_);
    if (tamper_ && request.target.ends_with(".udd")) tamper_(request, reply);
    return reply;
  }};
};

}  // namespace zorvane::test
