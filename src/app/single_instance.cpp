#include "app/single_instance.h"

#include "crypto/hex.h"
#include "platform/failure_log.h"

namespace zorvane {
namespace {

constexpr std::string_view kInstanceName = "Zorvane{DE486C00-13CB-45f9-AF6E-A5821A01AA2D}";
constexpr std::chrono::seconds kAnswerTimeout{1};

}  // namespace

// The lock is on the folder itself, so it also works where nothing can be written.
bool CSingleInstanceGuard::Acquire(const std::filesystem::path& installRoot) {
  // The main window tells the user that it has no data; the failure log says why.
  if (std::string why; !MakeFolders(installRoot, why)) {
    LogFailure("root", "cannot make the installation root {}: {}", installRoot.string(), why);
    return true;
  }
  std::error_code ignored;
  const std::string root = std::filesystem::canonical(installRoot, ignored);
  socket_ = LocalSocketPath(BytesToHex(Md5().Add(kInstanceName).Add(root).Finish()));

  if (lock_.emplace(installRoot).GetState() != FileLock::State::HeldByAnother) return true;
  SendLocalRequest(socket_, kInstanceName, kAnswerTimeout);
  return false;
}

std::unique_ptr<LocalServer> CSingleInstanceGuard::ListenForOtherStarts(
    std::function<void()> comeForward) const {
  return std::make_unique<LocalServer>(socket_,
                                       [comeForward = std::move(comeForward)](std::string_view, int) {
                                         comeForward();
                                         return std::string();
                                       });
}

}  // namespace zorvane
