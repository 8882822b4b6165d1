/*
 * Answers HTTP requests on a loopback port from one thread, with replies that a handler chooses
 * and that can be partial, cut short or left hanging. For each connection Serve reads the head,
 * records the request, asks the handler and sends the reply. Connections are served one after
 * another, so a slow handler holds up the next client.
 */
#include "support/http_server.h"

#include <fmt/core.h>
#include <sys/socket.h>

#include <stdexcept>

#include "platform/number_text.h"
#include "support/loopback.h"

namespace zorvane::test {
namespace {

std::string_view Between(std::string_view text, std::string_view start, std::string_view end) {
  const std::size_t at = text.find(start);
  if (at == std::string_view::npos) return {};
  text.remove_prefix(at + start.size());
  // Without `end` the rest of the text is returned, since find then gives npos as the length.
  return text.substr(0, text.find(end));
}

HttpServer::Request ReadRequest(const Descriptor& client) {
  std::string head;
  // Reading single bytes stops exactly at the blank line. A client that closes early leaves a
  // shorter head, and fields not found in it come out empty.
  for (char byte; !head.ends_with("\r\n\r\n") && recv(client.Get(), &byte, 1, 0) == 1;) head += byte;
  return {std::string(Between(head, "GET ", " ")), std::string(Between(head, "User-Agent: ", "\r")),
          static_cast<std::uint64_t>(ToInt64(Between(head, "Range: bytes=", "-")))};
}

void Send(const Descriptor& client, HttpServer::Reply reply, std::uint64_t offset) {
  std::string range;
  // A body of 10 bytes asked for from offset 4 goes out as status 206 with "bytes 4-9/10" and 6
  // bytes. An offset at or past the end gets the whole body with status 200.
  if (reply.status == 200 && reply.honoursRange && offset > 0 && offset < reply.body.size()) {
    range =
        fmt::format("Content-Range: bytes {}-{}/{}\r\n", offset, reply.body.size() - 1, reply.body.size());
    reply.status = 206;
    reply.body.erase(0, offset);
  }
  // Content-Length gives the full length even when `cutAfter` shortens what is sent, so the client
  // can tell that the body is incomplete.
  const std::string text = fmt::format("HTTP/1.1 {} -\r\nConnection: close\r\n{}Content-Length: {}\r\n\r\n",
                                       reply.status, range, reply.body.size()) +
                           reply.body.substr(0, reply.cutAfter);
  send(client.Get(), text.data(), text.size(), MSG_NOSIGNAL);
}

}  // namespace

HttpServer::HttpServer(std::function<Reply(const Request&)> handler) : handler_(std::move(handler)) {
  LoopbackListener listener = ListenOnLoopback();
  listener_ = std::move(listener.socket);
  address_ = fmt::format("http://127.0.0.1:{}", listener.port);
  thread_ = std::jthread([this] { Serve(); });
}

// Shutting down the listener makes the blocked accept4 fail, which ends the loop in Serve and lets
// the thread be joined.
HttpServer::~HttpServer() { shutdown(listener_.Get(), SHUT_RDWR); }

std::vector<HttpServer::Request> HttpServer::Requests() const {
  const std::lock_guard lock(lock_);
  return requests_;
}

void HttpServer::Serve() {
  // Holds stalled connections open until the server ends, so their clients go on waiting instead
  // of seeing a close.
  std::vector<Descriptor> stalled;
  while (Descriptor client{accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC)}) {
    const Request request = ReadRequest(client);
    {
      // The request is recorded before the reply goes out, so a client that has its answer finds
      // it in Requests. The lock is released before the handler runs, so the handler may call
      // Requests itself.
      const std::lock_guard lock(lock_);
      requests_.push_back(request);
    }
    const Reply reply = handler_(request);
    Send(client, reply, request.offset);
    if (reply.stalls) stalled.push_back(std::move(client));
  }
}

}  // namespace zorvane::test
