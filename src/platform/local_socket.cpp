#include "platform/local_socket.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace zorvane {
namespace fs = std::filesystem;
namespace {

constexpr std::chrono::seconds kRequestTimeout{2};

bool MakePrivateFolder(const fs::path& folder) {
  mkdir(folder.c_str(), S_IRWXU);
  struct stat status;
  return lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
         (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

Descriptor NewSocket() { return Descriptor(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0)); }

// `join` is bind or connect.
bool Join(const Descriptor& socket, const fs::path& path, int (*join)(int, const sockaddr*, socklen_t)) {
  sockaddr_un address{.sun_family = AF_UNIX};
  if (path.empty() || path.native().size() >= sizeof address.sun_path) return false;
  path.native().copy(address.sun_path, sizeof address.sun_path);
  return join(socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

void SetTimeout(const Descriptor& socket, std::chrono::milliseconds timeout) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
  const auto rest = std::chrono::duration_cast<std::chrono::microseconds>(timeout - seconds);
  const timeval limit{seconds.count(), rest.count()};
  for (const int option : {SO_RCVTIMEO, SO_SNDTIMEO})
    setsockopt(socket.Get(), SOL_SOCKET, option, &limit, sizeof limit);
}

bool Send(const Descriptor& socket, std::string_view message) {
  return TEMP_FAILURE_RETRY(send(socket.Get(), message.data(), message.size(), MSG_NOSIGNAL)) >= 0;
}

// Empty when the other side has closed.
std::optional<std::string> Receive(const Descriptor& socket) {
  std::string message(LocalServer::kMaxMessageBytes, '\0');
  const ssize_t length = TEMP_FAILURE_RETRY(recv(socket.Get(), message.data(), message.size(), MSG_TRUNC));
  if (length < 0 || static_cast<std::size_t>(length) > message.size()) return std::nullopt;
  message.resize(length);
  return message;
}

std::optional<int> ProcessOfSameUser(const Descriptor& socket) {
  ucred peer;
  socklen_t size = sizeof peer;
  if (getsockopt(socket.Get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != geteuid())
    return std::nullopt;
  return peer.pid;
}

}  // namespace

FileLock::FileLock(const fs::path& path, IfMissing ifMissing)
    : file_(open(path.c_str(),
                 O_RDONLY | O_CLOEXEC | (ifMissing == IfMissing::Create && IsMissing(path) ? O_CREAT : 0),
                 0600)) {
  if (!file_) return;
  if (flock(file_.Get(), LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
  } else if (errno == EWOULDBLOCK) {
    state_ = State::HeldByAnother;
  }
}

fs::path LocalSocketPath(std::string_view name) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  for (const fs::path base : {runtime ? runtime : "", "/tmp"}) {
    const fs::path folder = base / ("zorvane-" + std::to_string(geteuid()));
    if (base.is_absolute() && MakePrivateFolder(folder)) return folder / name;
  }
  return {};
}

LocalServer::LocalServer(fs::path path, Handler handler)
    : path_(std::move(path)), handler_(std::move(handler)), listener_(NewSocket()) {
  unlink(path_.c_str());
  if (Join(listener_, path_, bind) && listen(listener_.Get(), SOMAXCONN) == 0)
    thread_ = std::jthread([this] { Serve(); });
}

LocalServer::~LocalServer() {
  if (!IsListening()) return;
  unlink(path_.c_str());
  shutdown(listener_.Get(), SHUT_RDWR);
}

void LocalServer::Serve() const {
  while (const Descriptor client{
      static_cast<int>(TEMP_FAILURE_RETRY(accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC)))}) {
    SetTimeout(client, kRequestTimeout);
    const auto sender = ProcessOfSameUser(client);
    const auto request = sender ? Receive(client) : std::nullopt;
    if (request && !request->empty()) Send(client, handler_(*request, *sender));
  }
}

std::optional<std::string> SendLocalRequest(const fs::path& path, std::string_view request,
                                            std::chrono::milliseconds timeout) {
  const Descriptor socket = NewSocket();
  SetTimeout(socket, timeout);
  if (!Join(socket, path, connect) || !ProcessOfSameUser(socket) || !Send(socket, request))
    return std::nullopt;
  return Receive(socket);
}

}  // namespace zorvane
