#include "engine/platform/HttpProbe.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

#include <curl/curl.h>
#include <spdlog/spdlog.h>

namespace zk {

// One request's state, shared by the worker that runs it and the probe that waits for it.
// The worker writes `result` and then sets `done`; the probe reads `result` only after
// seeing `done`. A dropped probe sets `cancelled` and forgets the transfer; the worker
// then ends at its next progress check and frees the state itself.
struct HttpProbe::Transfer {
  std::atomic<bool> done{false};
  std::atomic<bool> cancelled{false};
  Result result;
};

namespace {

// Workers still running, so that the program's exit waits (briefly) for them: libcurl and
// its TLS library must not be torn down under a running transfer.
struct Workers {
  std::mutex mutex;
  std::condition_variable idle;
  int running = 0;
  std::atomic<bool> exiting{false};
};

Workers& workers() {
  static Workers* w = new Workers;  // never destroyed: workers may outlive static destruction
  return *w;
}

void waitForWorkersAtExit() {
  Workers& w = workers();
  w.exiting = true;  // every transfer aborts at its next progress check
  std::unique_lock lock(w.mutex);
  w.idle.wait_for(lock, std::chrono::seconds(2), [&] { return w.running == 0; });
}

void ensureCurlGlobal() {
  static std::once_flag once;
  std::call_once(once, [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    workers();
    // Registered after libcurl (and its TLS library) registered theirs, so it runs first.
    std::atexit(waitForWorkersAtExit);
  });
}

// A HEAD answer has no body, but a misbehaving server may send one anyway: drop it rather
// than let libcurl print it to stdout.
size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

// Non-zero aborts the transfer: its probe was dropped, or the program is ending.
int checkCancelled(void* state, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<std::atomic<bool>*>(state);
  return t->load() || workers().exiting.load() ? 1 : 0;
}

bool isHttpUrl(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// The whole transfer, on the worker thread: name lookup, connect, the TLS handshake and the
// certificate checks all happen here, never on the game's thread.
void runTransfer(const std::shared_ptr<HttpProbe::Transfer>& t, const std::string& url, long timeoutMs,
                 const std::string& caFile) {
  HttpProbe::Result r;
  if (CURL* easy = curl_easy_init()) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discardBody);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, checkCancelled);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t->cancelled);
    const CURLcode code = curl_easy_perform(easy);
    r.curlCode = code;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (code != CURLE_OK)
      r.error = curl_easy_strerror(code);
    else if (r.status != 200)
      r.error = "HTTP status " + std::to_string(r.status);
    r.connected = r.error.empty();
    curl_easy_cleanup(easy);
  } else {
    r.error = "libcurl could not create a request";
  }
  t->result = std::move(r);
  t->done.store(true, std::memory_order_release);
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
  const long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000.0f));
  auto transfer = std::make_shared<Transfer>();
  Workers& w = workers();
  {
    std::lock_guard lock(w.mutex);
    ++w.running;
  }
  try {
    std::thread([transfer, url, timeoutMs, ca = caFile_] {
      runTransfer(transfer, url, timeoutMs, ca);
      Workers& w = workers();
      std::lock_guard lock(w.mutex);
      if (--w.running == 0) w.idle.notify_all();
    }).detach();
  } catch (const std::system_error& e) {
    std::lock_guard lock(w.mutex);
    --w.running;
    return failLater(std::string("no thread for the request: ") + e.what());
  }
  transfer_ = std::move(transfer);
  spdlog::debug("connectivity probe: HEAD {} (time-out {} ms)", url, timeoutMs);
}

void HttpProbe::poll() {
  if (!refused_.empty()) {
    auto refused = std::move(refused_);
    refused_.clear();
    // Touch no member after this: a callback may destroy the probe. The running request
    // is simply looked at by the next poll.
    for (auto& cb : refused) cb(false);
    return;
  }
  if (pendingResult_) {
    pendingResult_ = false;
  } else if (transfer_) {
    if (!transfer_->done.load(std::memory_order_acquire)) return;
    result_ = std::move(transfer_->result);
    transfer_.reset();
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
  if (transfer_) transfer_->cancelled = true;  // the worker ends soon and frees it
  transfer_.reset();
}

}  // namespace zk
