#include "foundation/update_protocol.h"

#include "crypto/hex.h"
#include "platform/little_endian.h"
#include "platform/local_socket.h"

namespace zorvane {

std::string UpdateReply(UpdateCommand command, bool accepted) {
  const std::string verdict = accepted ? "OK:" : "0:";
  switch (command) {
    case UpdateCommand::Terminate:
      return verdict + "TERMINATE";
    case UpdateCommand::QueryUpdate:
      return verdict + "QUERYUPDATE";
    case UpdateCommand::DoUpdate:
      return verdict + "DOUPDATE";
    case UpdateCommand::Update:
      return verdict + "UPDATE";
    default:
      return {};
  }
}

std::string UpdateRequest::Write() const {
  std::string bytes;
  AppendUint32(bytes, static_cast<std::uint32_t>(command));
  return bytes + mainProgramPath + '\0' + mainProgramName + '\0' + manifestUrl + '\0';
}

std::optional<UpdateRequest> UpdateRequest::Read(std::string_view bytes) {
  const auto command = TakeUint32(bytes);
  if (!command) return std::nullopt;
  const auto text = [&bytes] { return std::string(TakeTerminatedText(bytes).value_or("")); };
  return UpdateRequest{static_cast<UpdateCommand>(*command), text(), text(), text()};
}

std::filesystem::path UpdaterSocketPath(const std::filesystem::path& updaterFolder) {
  return LocalSocketPath(BytesToHex(Md5().Add(kUpdaterName).Add(updaterFolder.native()).Finish()));
}

}  // namespace zorvane
