#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/server/server_link.h"
#include "foundation/task_list.h"

namespace zorvane {

// Says hello to the server, and keeps the message in its reply until it is to be shown.
class ServerMessages {
 public:
  explicit ServerMessages(ServerLink link);

  // Starts a ping in the background, unless the last is still under way.
  void SendHello(std::string_view lotteryCode);
  bool IsBusy() const { return queue_.GetPendingCount() > 0; }

  struct Message {
    std::string text;
    bool changed;   // It is not the one that was shown last.
    bool noRepeat;  // The user's wish, for the window's check box.
  };
  // The message to show now, which then counts as shown.
  std::optional<Message> TakeMessage();
  // Whether the message that was shown last is held back when it comes again.
  void SetNoRepeat(bool noRepeat);
  // Makes the next message count as new, whatever it says.
  void ForgetShownMessage();

 private:
  void SendHelloDone(std::string_view reply);

  const ServerLink link_;
  std::mutex lock_;
  std::string pending_;
  std::string shown_;
  bool noRepeat_ = false;
  CTaskList queue_;  // Last, so that it stops before the rest goes.
};

}  // namespace zorvane
