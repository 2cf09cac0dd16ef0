// One connectivity probe: an HTTP(S) HEAD request run by libcurl on a worker thread of its
// own, so that name lookup, the TLS handshake and the certificate checks never hold up a
// frame; poll(), once per frame, only looks whether the answer is there. The answer is true
// only when the transfer had no error and the server answered exactly 200; redirects are
// not followed, so a captive portal's 302 reads as "not connected". The server's
// certificate is always verified.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zk {

class HttpProbe {
 public:
  using Callback = std::function<void(bool connected)>;

  struct Result {
    bool connected = false;
    long status = 0;         // HTTP status, 0 when none arrived
    int curlCode = 0;        // CURLcode of the transfer
    std::string error;       // empty on success
  };

  HttpProbe() = default;
  ~HttpProbe();  // a probe dropped while running is cancelled; its callback never runs
  HttpProbe(const HttpProbe&) = delete;
  HttpProbe& operator=(const HttpProbe&) = delete;

  // Starts the request. The callback runs exactly once, from a later poll(), after the
  // request has been released (so it may destroy this probe). Only http and https URLs are
  // taken; anything else reports false the same way. A start while a request is running is
  // refused: that caller hears false at the next poll, the running request goes on.
  void start(const std::string& url, float timeoutSeconds, Callback callback);
  void poll();
  void cancel();

  bool isRunning() const { return transfer_ != nullptr || pendingResult_; }
  const Result& lastResult() const { return result_; }

  // Certificates to trust instead of the system's (a PEM file); for a test server.
  void setTrustedCertificates(std::string pemFile) { caFile_ = std::move(pemFile); }

  struct Transfer;  // shared with the worker thread

 private:
  void release();
  void failLater(std::string error);

  std::shared_ptr<Transfer> transfer_;  // the request under way, if any
  std::string caFile_;
  Callback callback_;
  Result result_;
  bool pendingResult_ = false;  // a result waits for the next poll()
  std::vector<Callback> refused_;
};

}  // namespace zk
