// A tiny HTTPS server on 127.0.0.1 for probe tests and benchmarks, with a self-signed
// certificate for 127.0.0.1 that it makes itself (with the openssl command) in a scratch
// folder. It answers every HEAD or GET with 200, or accepts connections and holds the TLS
// handshake open without a word. Runs on its own thread until destroyed.
#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include "tests/support/LoopbackServer.h"

namespace zk::test {

class LocalTlsServer : public LoopbackServer {
 public:
  enum class Mode { Answer, HoldHandshake };

  explicit LocalTlsServer(Mode mode = Mode::Answer) : mode_(mode) {
    dir_ = std::filesystem::temp_directory_path() / ("zk_tls_" + std::to_string(::getpid()) + "_" +
                                                     std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(dir_);
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                            " -addext subjectAltName=IP:127.0.0.1 -keyout '" + keyFile() + "' -out '" +
                            certificateFile() + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("test TLS server: openssl could not make a certificate");
    ctx_ = SSL_CTX_new(TLS_server_method());
    if (!ctx_ || SSL_CTX_use_certificate_file(ctx_, certificateFile().c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx_, keyFile().c_str(), SSL_FILETYPE_PEM) != 1)
      throw std::runtime_error("test TLS server: cannot load its certificate");
    startServing();
  }

  ~LocalTlsServer() override {
    stopServing();
    SSL_CTX_free(ctx_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string url() const { return "https://127.0.0.1:" + std::to_string(port()) + "/"; }
  // The certificate to trust (it is its own authority).
  std::string certificateFile() const { return (dir_ / "cert.pem").string(); }
  int requests() const { return requests_; }

 private:
  std::string keyFile() const { return (dir_ / "key.pem").string(); }

  bool serve(int fd) override {
    if (mode_ == Mode::HoldHandshake) return true;  // the client's hello is never answered
    answer(fd);
    return false;
  }

  void answer(int fd) {
    timeval tv{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    SSL* ssl = SSL_new(ctx_);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) == 1) {
      std::string request;
      char buf[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const int n = SSL_read(ssl, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      if (request.find("\r\n\r\n") != std::string::npos) {
        ++requests_;
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        SSL_write(ssl, reply.data(), static_cast<int>(reply.size()));
      }
      SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    ERR_clear_error();
  }

  Mode mode_;
  std::filesystem::path dir_;
  SSL_CTX* ctx_ = nullptr;
  std::atomic<int> requests_{0};
};

}  // namespace zk::test
