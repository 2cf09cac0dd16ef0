/*
 * Turns named game events into JSON lines in a local file and keeps recent ones in memory.
 * sendEvent stamps an event with game time and stores it in recorded_; before initialize a copy
 * also waits in early_, afterwards it goes through write and writeLine to the descriptor sink_.
 * initialize takes the settings, opens the file, writes a session line and then flushes early_. A
 * sink_ of -1 means there is no file and the writers return at once, so a failed open leaves the
 * recorder working. reset returns everything to the start, so initialize can run again.
 */
#include "engine/platform/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/core/Config.h"
#include "engine/core/Registry.h"
#include "engine/platform/SaveStore.h"
#include "engine/time/Clock.h"

namespace zk {

namespace {
// Engine::reset() resets every registered static, so each test starts without a sink.
const bool kRegistered = [] {
  // The constant exists to run this registration during static initialization. The Analytics
  // object itself is touched only when one of the callbacks is called.
  StaticsRegistry::instance().add(
      "Analytics",
      [] {
        auto& a = Analytics::instance();
        return Json{{"initialized", a.isInitialized()}, {"recorded", a.recorded().size()}};
      },
      [] { Analytics::instance().reset(); });
  return true;
}();

int64_t unixMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

AnalyticsSettings AnalyticsSettings::fromConfig() {
  AnalyticsSettings s;
  const Json& c = Config::instance().at("analytics");
  if (c.is_null()) return s;
  if (!c.is_object()) {
    spdlog::warn("analytics: the configuration is not an object; using the defaults");
    return s;
  }
  // Copies a setting only if it is present and passes isType; otherwise the field keeps its
  // default. The type asked of the JSON value is that of the field.
  auto take = [&](const char* key, auto& out, auto isType) {
    if (!c.contains(key)) return;
    if (isType(c[key]))
      out = c[key].get<std::decay_t<decltype(out)>>();
    else
      spdlog::warn("analytics: '{}' has the wrong type and is ignored", key);
  };
  take("enabled", s.enabled, [](const Json& j) { return j.is_boolean(); });
  take("appId", s.appId, [](const Json& j) { return j.is_string(); });
  take("sinkFile", s.sinkFile, [](const Json& j) { return j.is_string(); });
  // Both targets are unsigned, so a negative number must be refused here or it would turn into a
  // huge limit.
  auto count = [](const Json& j) { return j.is_number_integer() && j.get<long long>() >= 0; };
  take("maxFileBytes", s.maxFileBytes, count);
  take("recorderLimit", s.recorderLimit, count);
  for (auto& [k, v] : c.items())
    if (k != "enabled" && k != "appId" && k != "sinkFile" && k != "maxFileBytes" && k != "recorderLimit" &&
        k != "comment")
      spdlog::warn("analytics: unknown setting '{}' is ignored", k);
  // The sink is a plain name inside the save directory, never a path somewhere else.
  std::filesystem::path f(s.sinkFile);
  if (s.sinkFile.empty() || f.has_parent_path() || f.is_absolute() || s.sinkFile == "." || s.sinkFile == "..") {
    spdlog::warn("analytics: sinkFile must be a plain file name; using analytics.jsonl");
    s.sinkFile = "analytics.jsonl";
  }
  return s;
}

Analytics& Analytics::instance() {
  static Analytics a;
  return a;
}

void Analytics::initialize() {
  if (initialized_) return;
  SaveStore& store = SaveStore::instance();
  // An empty directory tells the other overload to run without a file.
  std::filesystem::path dir = store.isPersistent() ? store.filePath().parent_path() : std::filesystem::path();
  initialize(AnalyticsSettings::fromConfig(), dir);
}

void Analytics::initialize(const AnalyticsSettings& settings, const std::filesystem::path& dir) {
  if (initialized_) return;
  settings_ = settings;
  initialized_ = true;
  session_ = std::to_string(unixMillis());
  sinkPath_ = settings_.enabled && !dir.empty() ? dir / settings_.sinkFile : std::filesystem::path();
  if (!sinkPath_.empty()) openSink();
  // Comes before the early events so that the session line precedes them in the file.
  writeLine(Json{{"session", session_}, {"app", settings_.appId}, {"start", unixMillis()}}.dump());
  spdlog::debug("analytics: started ({})", sinkPath_.empty() ? "recorder only" : sinkPath_.string());
  // write needs settings_ and sink_, so this has to follow openSink. If analytics is disabled, the
  // early events are dropped here but stay in recorded_.
  for (auto& e : early_) write(e);
  early_.clear();
}

void Analytics::openSink() {
  std::error_code ec;
  // On error, as when no file exists yet, file_size returns the largest possible value and sets
  // ec. The size comparison is then true, and only the !ec test after it prevents the rename. The
  // size is checked just once, on opening.
  if (std::filesystem::file_size(sinkPath_, ec) > settings_.maxFileBytes && !ec) {
    std::filesystem::path old = sinkPath_.string() + ".1";
    std::filesystem::rename(sinkPath_, old, ec);
    if (ec) spdlog::warn("analytics: could not set the full event file aside: {}", ec.message());
  }
  // Appended to, never through a link, never blocking on a FIFO put in its place.
  sink_ = ::open(sinkPath_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  // errno is read straight after open, before another call can change it.
  std::string why = sink_ < 0 ? std::error_code(errno, std::generic_category()).message() : "";
  struct stat st {};
  // A FIFO that already has a reader opens successfully, so the type is checked on the open
  // descriptor, not on the path.
  if (sink_ >= 0 && (::fstat(sink_, &st) != 0 || !S_ISREG(st.st_mode))) {
    why = "not a regular file";
    ::close(sink_);
    sink_ = -1;
  }
  if (sink_ < 0)
    spdlog::warn("analytics: cannot write {} ({}); events are recorded in memory only", sinkPath_.string(), why);
}

// One line per call straight to the file, so a crash loses no event already sent. A failed
// write (a full disk) is logged once, until writing works again.
void Analytics::writeLine(const std::string& text) {
  if (sink_ < 0) return;
  std::string line = text + "\n";
  std::string_view rest = line;
  // write may accept only part of the line. If it takes 30 of 100 bytes, the next pass sends the
  // other 70; a signal interruption just retries.
  while (!rest.empty()) {
    ssize_t n = ::write(sink_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (!writeFailing_)
        spdlog::warn("analytics: writing {} failed ({}); events are lost from the file until it works again",
                     sinkPath_.string(), n < 0 ? std::error_code(errno, std::generic_category()).message() : "no space");
      writeFailing_ = true;
      return;
    }
    rest.remove_prefix(static_cast<size_t>(n));
  }
  if (writeFailing_) spdlog::info("analytics: writing {} works again", sinkPath_.string());
  writeFailing_ = false;
}

void Analytics::sendEvent(std::string_view name, std::string_view parameter) {
  AnalyticsEvent e{std::string(name), std::string(parameter), Time::timeExact()};
  if (!initialized_) {
    early_.push_back(e);
  } else if (settings_.enabled) {
    write(e);
  }
  // Once running with analytics disabled, an event is neither written nor recorded. A
  // recorderLimit of 0 means no limit; with 1000, the 1001st event pushes out the oldest.
  if (!initialized_ || settings_.enabled) {
    recorded_.push_back(std::move(e));
    if (recorded_.size() > settings_.recorderLimit && settings_.recorderLimit > 0)
      recorded_.erase(recorded_.begin(), recorded_.begin() + static_cast<std::ptrdiff_t>(recorded_.size() -
                                                                                       settings_.recorderLimit));
  }
}

// "t" is the time of writing, so early events carry the time of initialize there, while "gameTime"
// keeps the moment they were sent. The replace handler substitutes invalid UTF-8, where the
// default dump would throw.
void Analytics::write(const AnalyticsEvent& e) {
  if (sink_ < 0 || !settings_.enabled) return;
  // JSON escaping keeps a parameter with quotes or line breaks on one well-formed line.
  writeLine(Json{{"session", session_}, {"t", unixMillis()}, {"gameTime", e.gameTime}, {"event", e.name},
                 {"params", e.parameter}}
                .dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::vector<AnalyticsEvent> Analytics::recorded(std::string_view name) const {
  std::vector<AnalyticsEvent> out;
  for (auto& e : recorded_)
    if (e.name == name) out.push_back(e);
  return out;
}

void Analytics::reset() {
  // The descriptor is closed before sink_ is overwritten, or it would leak.
  if (sink_ >= 0) ::close(sink_);
  sink_ = -1;
  writeFailing_ = false;
  settings_ = AnalyticsSettings{};
  initialized_ = false;
  sinkPath_.clear();
  recorded_.clear();
  early_.clear();
  session_.clear();
}

}  // namespace zk
