#include "exchange/server/server_messages.h"

#include "foundation/esxml.h"
#include "platform/settings.h"

namespace zorvane {
namespace {

constexpr std::string_view kUserAgent = "HelloCHZR{F758EAD2-B644-49d7-99BE-DB2AE9DF6E5B}";

}  // namespace

ServerMessages::ServerMessages(ServerLink link) : link_(std::move(link)) { queue_.Start(); }

void ServerMessages::SendHello(std::string_view lotteryCode) {
  if (!link_.IsConfigured()) return;
  const std::string url = link_.Url("hello.php", {{"version", "ZR-" + std::string(settings::kVersion)},
                                                  {"lotterycode", lotteryCode},
                                                  {"hello", MakeHelloDigits(link_.machineId)},
                                                  {"uart", "0"}});
  const auto ping = [this, url](const std::stop_token& stop) {
    SendHelloDone(link_.Fetch(url, kUserAgent, stop));
  };
  queue_.Post({.work = ping}, PostMode::OnlyIfIdle);
}

void ServerMessages::SendHelloDone(std::string_view reply) {
  CEsXmlDocument document;
  const EsXmlNode* message =
      document.Parse(reply) ? document.FindNodeByAttribute("hm", "code", "HI", 2) : nullptr;
  if (!message || message->Text("data").empty()) return;
  const std::lock_guard lock(lock_);
  pending_ = message->Text("data");
}

std::optional<ServerMessages::Message> ServerMessages::TakeMessage() {
  const std::lock_guard lock(lock_);
  const bool changed = pending_ != shown_;
  if (pending_.empty() || (noRepeat_ && !changed)) return std::nullopt;
  shown_ = std::exchange(pending_, {});
  return Message{shown_, changed, noRepeat_};
}

void ServerMessages::SetNoRepeat(bool noRepeat) {
  const std::lock_guard lock(lock_);
  noRepeat_ = noRepeat;
}

void ServerMessages::ForgetShownMessage() {
  const std::lock_guard lock(lock_);
  shown_.clear();
}

}  // namespace zorvane
