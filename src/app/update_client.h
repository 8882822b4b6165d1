#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "foundation/update_protocol.h"

namespace zorvane {

// When the updater is asked how its download goes: first after it was told to start, then, while it has
// nothing to say, again and again after `idle`.
struct UpdatePolling {
  std::chrono::milliseconds firstLook{std::chrono::seconds(1)};
  std::chrono::milliseconds idle{std::chrono::seconds(30)};
};

// Keeps the updater running beside the program and tells it when to look for an update. Every failure is
// silent, and only means that this run does not update.
class CUpdateClient {
 public:
  // `updaterPackage` is the signed updater, and must outlive the client. `server` may be empty.
  CUpdateClient(std::filesystem::path mainProgram, std::string_view updaterPackage, const std::string& server,
                UpdatePolling polling = {});
  ~CUpdateClient() { Stop(); }

  // Tells the updater to end, unless it is applying an update. The client does nothing more after it.
  void Stop();

  // True when the updater is about to replace the program, which must then end at once.
  [[nodiscard]] bool Start();

 private:
  bool InstallAndRunUpdater();
  bool IsPackagedUpdater(const std::filesystem::path& file) const;
  bool UnpackUpdater() const;
  std::optional<std::string> FindUpdater() const { return Send(UpdateCommand::Identify); }
  void KeepLooking(const std::stop_token& stop) const;

  std::optional<std::string> Send(UpdateCommand command) const;
  bool Ask(UpdateCommand command) const { return Send(command) == UpdateReply(command, true); }

  // `folder_` and `updater_` are made from the members above them, so the order matters.
  const std::filesystem::path mainProgram_;
  const std::filesystem::path folder_ = mainProgram_.parent_path() / "update";
  const std::filesystem::path updater_ = folder_ / "zorvane-updater";
  const std::string_view package_;
  const std::string manifestUrl_;
  const UpdatePolling polling_;
  bool terminateAllowed_ = false;
  std::jthread poller_;
};

}  // namespace zorvane
