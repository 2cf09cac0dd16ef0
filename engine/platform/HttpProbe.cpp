#include "engine/platform/HttpProbe.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include <curl/curl.h>
#include <spdlog/spdlog.h>

namespace zk {

namespace {

void ensureCurlGlobal() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A HEAD answer has no body, but a misbehaving server may send one anyway: drop it rather
// than let libcurl print it to stdout.
size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

bool isHttpUrl(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

HttpProbe::~HttpProbe() { release(); }

void HttpProbe::failLater(std::string error) {
  result_ = Result{false, 0, 0, std::move(error)};
  pendingResult_ = true;
}

void HttpProbe::start(const std::string& url, float timeoutSeconds, Callback callback) {
  if (isRunning()) {
    // The running request keeps its own callback; this caller hears "no" at the next poll.
    spdlog::warn("connectivity probe: already running, second start refused");
    if (callback) refused_.push_back(std::move(callback));
    return;
  }
  callback_ = std::move(callback);
  if (!isHttpUrl(url)) return failLater("not an http or https URL");
  ensureCurlGlobal();
  CURLM* multi = curl_multi_init();
  CURL* easy = curl_easy_init();
  if (!multi || !easy) {
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    return failLater("libcurl could not create a request");
  }
  const long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000.0f));
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discardBody);
  curl_multi_add_handle(multi, easy);
  multi_ = multi;
  easy_ = easy;
  spdlog::debug("connectivity probe: HEAD {} (time-out {} ms)", url, timeoutMs);
}

void HttpProbe::poll() {
  if (!refused_.empty()) {
    auto refused = std::move(refused_);
    refused_.clear();
    // Touch no member after this: a callback may destroy the probe. The running request
    // is simply advanced by the next poll.
    for (auto& cb : refused) cb(false);
    return;
  }
  if (pendingResult_) {
    pendingResult_ = false;
  } else if (easy_) {
    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    CURLMsg* msg = nullptr;
    bool done = false;
    while ((msg = curl_multi_info_read(multi, &queued)) != nullptr) {
      if (msg->msg != CURLMSG_DONE) continue;
      done = true;
      result_ = Result{};
      result_.curlCode = msg->data.result;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &result_.status);
      if (msg->data.result != CURLE_OK) result_.error = curl_easy_strerror(msg->data.result);
      else if (result_.status != 200) result_.error = "HTTP status " + std::to_string(result_.status);
      result_.connected = result_.error.empty();
    }
    if (!done) return;
    release();
  } else {
    return;
  }
  spdlog::debug("connectivity probe: {}", result_.connected ? "connected" : result_.error);
  // Last statement: the callback may destroy this probe.
  Callback callback = std::move(callback_);
  callback_ = nullptr;
  if (callback) callback(result_.connected);
}

void HttpProbe::cancel() {
  release();
  pendingResult_ = false;
  callback_ = nullptr;
  refused_.clear();
}

void HttpProbe::release() {
  if (easy_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy_));
    curl_easy_cleanup(static_cast<CURL*>(easy_));
    easy_ = nullptr;
  }
  if (multi_) {
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = nullptr;
  }
}

}  // namespace zk
