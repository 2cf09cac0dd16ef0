// One connectivity probe: an HTTP HEAD request through libcurl's multi interface, advanced
// by poll() once per frame so that no frame ever waits on the network. The answer is true
// only when the transfer had no error and the server answered exactly 200; redirects are
// not followed, so a captive portal's 302 reads as "not connected".
#pragma once

#include <functional>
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

  bool isRunning() const { return easy_ != nullptr || pendingResult_; }
  const Result& lastResult() const { return result_; }

 private:
  void release();
  void failLater(std::string error);

  void* multi_ = nullptr;  // CURLM*, kept out of the header
  void* easy_ = nullptr;   // CURL*
  Callback callback_;
  Result result_;
  bool pendingResult_ = false;  // a result waits for the next poll()
  std::vector<Callback> refused_;
};

}  // namespace zk
