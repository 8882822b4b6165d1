#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"

namespace zorvane::test {

// A web server on the loopback address that answers one request at a time on a thread of its own.
class HttpServer {
 public:
  struct Request {
    std::string target;  // The path with its query.
    std::string userAgent;
    std::uint64_t offset = 0;  // Of a range request.
  };
  struct Reply {
    std::string body;
    int status = 200;
    bool honoursRange = true;                  // A 200 then becomes a 206 with the rest of the body.
    std::size_t cutAfter = std::string::npos;  // Sends only that much of what it announces.
    bool stalls = false;                       // Then keeps the connection open, and silent.
  };

  explicit HttpServer(std::function<Reply(const Request&)> handler);
  ~HttpServer();

  // "http://127.0.0.1:PORT"
  const std::string& Address() const { return address_; }
  std::vector<Request> Requests() const;

 private:
  void Serve();

  const std::function<Reply(const Request&)> handler_;
  Descriptor listener_;
  std::string address_;
  mutable std::mutex lock_;
  std::vector<Request> requests_;
  std::jthread thread_;
};

}  // namespace zorvane::test
