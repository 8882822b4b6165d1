#include "support/loopback.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <stdexcept>

namespace zorvane::test {

LoopbackListener ListenOnLoopback() {
  LoopbackListener listener{Descriptor(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))};
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  // Port 0 lets bind choose a free port, which getsockname then writes into the address.
  if (bind(listener.socket.Get(), generic, size) != 0 || listen(listener.socket.Get(), SOMAXCONN) != 0 ||
      getsockname(listener.socket.Get(), generic, &size) != 0) {
    throw std::runtime_error("cannot listen on the loopback address");
  }
  listener.port = ntohs(address.sin_port);
  return listener;
}

}  // namespace zorvane::test
