// Captures what a test logs, to check that a fault was reported (and how often).
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

namespace zk::test {

// Everything a test wrote through spdlog, one line per message, with its level.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(out_)) {
    sink_->set_pattern("%l|%v");
    previous_ = spdlog::default_logger();
    auto logger = std::make_shared<spdlog::logger>("capture", sink_);
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
  }
  ~LogCapture() { spdlog::set_default_logger(previous_); }
  std::vector<std::string> lines(const std::string& level) const {
    std::vector<std::string> out;
    std::istringstream in(out_.str());
    for (std::string line; std::getline(in, line);)
      if (line.rfind(level + "|", 0) == 0) out.push_back(line.substr(level.size() + 1));
    return out;
  }
  bool has(const std::string& level, const std::string& text) const {
    for (const std::string& l : lines(level))
      if (l == text) return true;
    return false;
  }
  // The number of lines of this level that contain `part`.
  size_t count(const std::string& level, const std::string& part) const {
    size_t n = 0;
    for (const std::string& l : lines(level)) n += l.find(part) != std::string::npos;
    return n;
  }

 private:
  std::ostringstream out_;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
  std::shared_ptr<spdlog::logger> previous_;
};

}  // namespace zk::test
