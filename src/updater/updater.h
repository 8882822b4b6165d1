#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "foundation/task_list.h"
#include "foundation/update_protocol.h"
#include "platform/event.h"
#include "platform/process.h"
#include "updater/apply.h"
#include "updater/download.h"

namespace zorvane {

// Who sent a request, as the system tells it.
struct UpdateSender {
  int processId = 0;
  std::filesystem::path program;  // The name of the file that it runs.
  std::optional<FileIdentity> programFile{};
};

// Answers the main program's commands, and does the long work on two queues, of which one runs at a time.
// It obeys only the process of the main program that started it, or that it started again after an update,
// as long as that runs the same file; anyone of the user may ask who it is and how the download goes.
class CUpdater {
 public:
  // `ownPath` lies in the folder "update" below the main program's. `mainProgram` has started the updater.
  CUpdater(std::filesystem::path ownPath, PublicKey key, UpdateSender mainProgram,
           DownloadPacing pacing = {});

  // One request at a time. An unknown command gets an empty reply.
  std::string Answer(const UpdateRequest& request, const UpdateSender& sender);

  // Returns when it has been told to terminate, or the main program has ended and no update is being applied.
  void WaitUntilDone();

 private:
  bool IsMainProcess(const UpdateSender& sender) const;
  bool IsMainProgram(const UpdateRequest& request, const UpdateSender& sender) const;
  int MainProcessId() const;
  bool PassQueueGate();
  bool QueryUpdate(const MainProgram& program) const;
  bool DoUpdate(const MainProgram& program);
  bool StartUpdate(const std::string& manifestUrl);
  void RestartMainProgram(const MainProgram& program);
  UpdateStore OpenStore() const { return {ownPath_.parent_path(), key_}; }

  const std::filesystem::path ownPath_;
  const PublicKey key_;
  const DownloadPacing pacing_;
  mutable std::mutex mainLock_;
  UpdateSender main_;  // Under mainLock_.
  std::atomic<UpdateStatus> status_ = UpdateStatus::NoRunYet;
  // After an apply that did not finish, another would fail too, and the program would never get to open.
  std::atomic<bool> applyFailed_ = false;
  CEventHandle terminated_;
  CTaskList applyQueue_;
  CTaskList downloadQueue_;
};

}  // namespace zorvane
