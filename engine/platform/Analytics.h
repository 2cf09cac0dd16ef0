// Analytics: the game's events (name and a parameter string such as "Level=2;") go to a
// local sink, one JSON object per line in analytics.jsonl in the save directory, and to an
// in-memory recorder that tests and tools read. Nothing leaves the device. The settings
// (whether it runs, the app id written into each session's first line, the file name and
// its size limit) are configuration: assets/config/analytics.json.
// Depends on: nlohmann-json, spdlog, the save store (for the save directory).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

struct AnalyticsEvent {
  std::string name;
  std::string parameter;
  double gameTime = 0;  // seconds of game time when it was sent
};

struct AnalyticsSettings {
  bool enabled = true;
  std::string appId = "zoyaskitchen-local";
  std::string sinkFile = "analytics.jsonl";
  // When the file grows past this it is moved to <file>.1 (replacing an older one) and a
  // new file begins, so a long-lived install never fills the disk.
  uintmax_t maxFileBytes = 1u << 20;
  size_t recorderLimit = 1000;  // the recorder keeps the latest events only

  // Reads the "analytics" configuration; unknown or mistyped keys are logged and ignored.
  static AnalyticsSettings fromConfig();
};

class Analytics {
 public:
  static Analytics& instance();

  // Starts the service with the configured settings, writing into the save store's
  // directory (recorder only while the save store lives in memory). A second call while
  // running does nothing.
  void initialize();
  // The same with explicit settings and directory (empty: recorder only).
  void initialize(const AnalyticsSettings& settings, const std::filesystem::path& dir);
  bool isInitialized() const { return initialized_; }

  // Records and writes one event. Events sent before initialize() are recorded and kept
  // for the sink, so nothing sent during start-up is lost.
  void sendEvent(std::string_view name, std::string_view parameter);

  const std::vector<AnalyticsEvent>& recorded() const { return recorded_; }
  // The recorded events with this name, in order.
  std::vector<AnalyticsEvent> recorded(std::string_view name) const;
  void clearRecorded() { recorded_.clear(); }
  std::filesystem::path sinkPath() const { return sinkPath_; }

  // Back to the state before initialize() (tests, Engine::reset).
  void reset();

 private:
  void write(const AnalyticsEvent& e);
  void openSink();
  void writeLine(const std::string& text);

  AnalyticsSettings settings_;
  bool initialized_ = false;
  std::filesystem::path sinkPath_;
  int sink_ = -1;  // the event file, appended to
  bool writeFailing_ = false;
  std::vector<AnalyticsEvent> recorded_;
  std::vector<AnalyticsEvent> early_;  // sent before initialize(), written when it runs
  std::string session_;
};

}  // namespace zk
