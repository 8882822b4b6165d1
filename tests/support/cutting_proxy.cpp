/*
 * Relays bytes between loopback TCP connections and a server's Unix socket on one thread, and
 * drops all the connections once an allowance is used up. The constructor rewrites the connection
 * string so that a program reaches the proxy instead of the socket. The test's thread sets the
 * allowance through CutAfter and Heal, while Serve uses it up through Admit; `lock_` guards that
 * shared state.
 */
#include "support/cutting_proxy.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/loopback.h"

namespace zorvane::test {
namespace {

// Nothing wakes the poll when a stop is requested, so this bounds how long an idle proxy takes to
// notice one.
constexpr int kPollMilliseconds = 20;
constexpr std::string_view kSocketKey = "SOCKET=";

Descriptor ConnectTo(const std::filesystem::path& path) {
  Descriptor server(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{.sun_family = AF_UNIX};
  const std::string name = path.string();
  // The path needs room for its terminating zero, so one that exactly fills the field is refused
  // too.
  if (name.size() >= sizeof address.sun_path) return {};
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  if (connect(server.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return {};
  return server;
}

bool SendAll(const Descriptor& to, std::string_view bytes) {
  while (!bytes.empty()) {
    // With MSG_NOSIGNAL a peer that has gone gives an error here instead of a SIGPIPE that would
    // end the test process.
    const ssize_t sent = send(to.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

}  // namespace

CuttingProxy::CuttingProxy(const ConnectionSettings& server) : settings_(server) {
  const std::string& source = server.connectionString;
  // When the key is missing, npos plus 7 wraps round to 6, which the check below recognises as
  // less than the key's length. A key that is found gives at least 7.
  const std::size_t socketAt = source.find(kSocketKey) + kSocketKey.size();
  const std::size_t databaseAt = source.find(";DATABASE=");
  if (socketAt < kSocketKey.size()) throw std::runtime_error("no socket in " + source);
  serverSocket_ =
      source.substr(socketAt, databaseAt == std::string::npos ? databaseAt : databaseAt - socketAt);
  LoopbackListener listener = ListenOnLoopback();
  listener_ = std::move(listener.socket);
  settings_.connectionString =
      "DRIVER={MariaDB Unicode};SERVER=127.0.0.1;PORT=" + std::to_string(listener.port) +
      (databaseAt == std::string::npos ? "" : source.substr(databaseAt));
  // The thread starts last because Serve uses the listener and the socket path at once.
  thread_ = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
}

CuttingProxy::~CuttingProxy() {
  thread_.request_stop();
  thread_.join();
}

void CuttingProxy::CutAfter(std::size_t bytes) {
  const std::lock_guard guard(lock_);
  left_ = bytes;
}

void CuttingProxy::Heal() {
  const std::lock_guard guard(lock_);
  left_.reset();
  cut_ = false;
}

std::size_t CuttingProxy::Admit(std::size_t bytes) {
  const std::lock_guard guard(lock_);
  if (cut_) return 0;
  if (!left_) return bytes;
  // With 10 bytes left, a chunk of 4 passes whole and leaves 6; a following chunk of 8 passes 6
  // and cuts. A chunk that uses up the allowance exactly also cuts.
  const std::size_t passing = std::min(bytes, *left_);
  *left_ -= passing;
  cut_ = passing < bytes || *left_ == 0;
  return passing;
}

bool CuttingProxy::IsCut() {
  const std::lock_guard guard(lock_);
  return cut_;
}

// One thread carries every connection, each way, so that a cut ends them all at once.
void CuttingProxy::Serve(const std::stop_token& stop) {
  struct Link {
    Descriptor program;
    Descriptor server;
  };
  std::vector<Link> links;
  std::array<char, 1 << 16> buffer;
  while (!stop.stop_requested()) {
    // Entry 0 is the listener, and link i has its program at 1 + 2i and its server at 2 + 2i. New
    // links are added only after the entries have been read, so the indexes match throughout a
    // round.
    std::vector<pollfd> waits{{listener_.Get(), POLLIN, 0}};
    for (const Link& link : links) {
      waits.push_back({link.program.Get(), POLLIN, 0});
      waits.push_back({link.server.Get(), POLLIN, 0});
    }
    if (poll(waits.data(), waits.size(), kPollMilliseconds) <= 0) continue;
    std::vector<bool> ended(links.size());
    for (std::size_t i = 0; i < links.size(); ++i) {
      for (const bool fromProgram : {true, false}) {
        // A hang-up or an error also leads to recv, whose result of 0 or less then marks the link
        // as ended.
        if (ended[i] || !(waits[1 + 2 * i + (fromProgram ? 0 : 1)].revents & (POLLIN | POLLHUP | POLLERR))) {
          continue;
        }
        const Descriptor& from = fromProgram ? links[i].program : links[i].server;
        const Descriptor& to = fromProgram ? links[i].server : links[i].program;
        const ssize_t read = recv(from.Get(), buffer.data(), buffer.size(), 0);
        std::size_t passing = read > 0 ? static_cast<std::size_t>(read) : 0;
        // Only what the program sends counts against the allowance. The part admitted is still
        // forwarded below before the links are dropped, so the cut can fall in the middle of a
        // message.
        if (fromProgram) passing = Admit(passing);
        ended[i] = read <= 0 || !SendAll(to, {buffer.data(), passing});
      }
    }
    if (IsCut()) {
      links.clear();
    } else {
      // Going backwards keeps the indexes still to be visited valid after an erase.
      for (std::size_t i = links.size(); i-- > 0;) {
        if (ended[i]) links.erase(links.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    if (waits[0].revents & POLLIN) {
      Descriptor program(accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
      // During a cut the connection is accepted and dropped at once, so the program sees it close
      // rather than wait in the listener's queue.
      if (!program || IsCut()) continue;
      const int on = 1;
      setsockopt(program.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      Descriptor server = ConnectTo(serverSocket_);
      if (server) links.push_back({std::move(program), std::move(server)});
    }
  }
}

}  // namespace zorvane::test
