// A tiny HTTP server on 127.0.0.1 for probe tests: answers every request with one fixed
// status, or accepts connections and never answers. Runs on its own thread until destroyed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LoopbackServer.h"

namespace zk::test {

class LocalHttpServer : public LoopbackServer {
 public:
  enum class Mode { Answer, Hang };

  explicit LocalHttpServer(int status, Mode mode = Mode::Answer) : status_(status), mode_(mode) { startServing(); }
  ~LocalHttpServer() override { stopServing(); }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port()) + "/"; }

  std::vector<std::string> requestLines() const {
    std::lock_guard lock(mutex_);
    return requestLines_;
  }

  // A port on which nothing listens: bound, then released at once.
  static int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
  }

 private:
  bool serve(int fd) override {
    if (mode_ == Mode::Hang) return true;
    answer(fd);
    return false;
  }

  void answer(int fd) {
    std::string request;
    char buf[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 1000) <= 0) return;
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return;
      request.append(buf, static_cast<size_t>(n));
    }
    {
      std::lock_guard lock(mutex_);
      requestLines_.push_back(request.substr(0, request.find("\r\n")));
    }
    // A redirecting server sends clients to its own "/portal" page, which answers 200, as a
    // captive portal's login page does.
    const bool portal = request.find(" /portal ") != std::string::npos;
    const int status = portal ? 200 : status_;
    std::string reply = "HTTP/1.1 " + std::to_string(status) + " Test\r\nContent-Length: 0\r\n";
    if (status / 100 == 3) reply += "Location: /portal\r\n";
    reply += "Connection: close\r\n\r\n";
    ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
  }

  int status_;
  Mode mode_;
  mutable std::mutex mutex_;
  std::vector<std::string> requestLines_;
};

}  // namespace zk::test
