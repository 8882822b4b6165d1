// The second program. The main program unpacks and starts it; it shows nothing.
#include <unistd.h>

#include "platform/local_socket.h"
#include "platform/process.h"
#include "updater/updater.h"

namespace zorvane {
namespace {

UpdateSender Sender(int processId) {
  return {processId, ProgramOfProcess(processId), IdentityOfProgram(processId)};
}

}  // namespace
}  // namespace zorvane

int main() {
  using namespace zorvane;
  const std::filesystem::path folder = ProgramPath().parent_path();
  const FileLock onlyInstance(folder);
  if (onlyInstance.GetState() != FileLock::State::Held) return 0;

  // The updater lives as long as the main program that started it. That may have ended already.
  if (ProgramOfProcess(getppid()).parent_path() != folder.parent_path()) return 0;

  CUpdater updater(ProgramPath(), PackagePublicKey(), Sender(getppid()));
  const LocalServer server(UpdaterSocketPath(folder), [&updater](std::string_view bytes, int sender) {
    const auto request = UpdateRequest::Read(bytes);
    return request ? updater.Answer(*request, Sender(sender)) : std::string();
  });
  if (server.IsListening()) updater.WaitUntilDone();
  return 0;
}
