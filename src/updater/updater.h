#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include "foundation/task_list.h"
#include "foundation/update_protocol.h"
#include "platform/event.h"
#include "updater/apply.h"
#include "updater/download.h"

namespace zorvane {

// Who sent a request, as the system tells it.
struct UpdateSender {
  int processId = 0;
  std::filesystem::path program;
};

// Answers the main program's commands, and does the long work on two queues, of which one runs at a time.
class CUpdater {
 public:
  // `ownPath` lies in the folder "update" below the main program's. `mainProcess` has started the updater.
  CUpdater(std::filesystem::path ownPath, PublicKey key, int mainProcess, DownloadPacing pacing = {});

  // One request at a time. An unknown command gets an empty reply.
  std::string Answer(const UpdateRequest& request, const UpdateSender& sender);

  // Returns when it has been told to terminate, or the main program has ended and no update is being applied.
  void WaitUntilDone();

 private:
  bool IsMainProgram(const UpdateRequest& request, const UpdateSender& sender) const;
  bool PassQueueGate();
  bool QueryUpdate(const MainProgram& program) const;
  bool DoUpdate(const MainProgram& program);
  bool StartUpdate(const std::string& manifestUrl);
  void RestartMainProgram(const MainProgram& program);
  UpdateStore OpenStore() const { return {ownPath_.parent_path(), key_}; }

  const std::filesystem::path ownPath_;
  const PublicKey key_;
  const DownloadPacing pacing_;
  std::atomic<int> mainProcess_;
  std::atomic<UpdateStatus> status_ = UpdateStatus::NoRunYet;
  // After an apply that did not finish, another would fail too, and the program would never get to open.
  std::atomic<bool> applyFailed_ = false;
  CEventHandle terminated_;
  CTaskList applyQueue_;
  CTaskList downloadQueue_;
};

}  // namespace zorvane
