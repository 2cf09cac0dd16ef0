// The morning and the evening played by the autopilot must keep their pace: every change of
// step or of the instruction line happens in the same order, with the same text, within one
// frame (at 60 fps) of the trace kept in tests/fixtures/home/. A deliberate change of pace
// (a scene rearranged, a cutscene made longer) records the traces again:
//   ZK_RECORD_TRACES=1 build/<dir>/tests/test_home --gtest_filter='StepTrace*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "HomeRig.h"
#include "tools/autopilot/Autopilot.h"

using namespace zk;

namespace {

struct TraceEvent {
  long frame = 0;
  std::string level;
  int step = 0;
  std::string text;
};

std::string tracePath(const std::string& name) { return std::string(ZK_FIXTURES) + "/home/" + name + "_trace.txt"; }

// One line an event: frame, level, step, then the instruction line as it stands.
void writeTrace(const std::string& file, const std::vector<TraceEvent>& events) {
  std::ofstream out(file);
  for (auto& e : events) out << e.frame << '\t' << e.level << '\t' << e.step << '\t' << e.text << '\n';
}

std::vector<TraceEvent> readTrace(const std::string& file) {
  std::vector<TraceEvent> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    TraceEvent e;
    std::string frame, step;
    std::getline(s, frame, '\t');
    std::getline(s, e.level, '\t');
    std::getline(s, step, '\t');
    std::getline(s, e.text);
    e.frame = std::stol(frame);
    e.step = std::stoi(step);
    out.push_back(e);
  }
  return out;
}

class StepTraceTest : public test::HomeTest {
 protected:
  std::vector<TraceEvent> play(const std::string& choice) {
    load(HomeMenu::kNoLevel);
    AutopilotOptions o;
    o.choice = choice;
    Autopilot ap(o);
    std::vector<TraceEvent> events;
    std::string lastLevel, lastText;
    int lastStep = -1;
    for (long frame = 0; frame < 40000; ++frame) {
      InputFrame in;
      if (!ap.fill(in)) break;
      // On into restaurant level 1: its own tests play it.
      if (!ap.stepsTaken().empty() && ap.stepsTaken().back().level == "Level_Four") break;
      Input::setState(in);
      Engine::instance().frame(kDt);
      if (!atHome() || ap.stepsTaken().empty()) continue;
      const auto& s = ap.stepsTaken().back();
      const std::string& text = manager->diretionText->text;
      if (s.level != lastLevel || s.step != lastStep || text != lastText) {
        events.push_back({frame, s.level, s.step, text});
        lastLevel = s.level;
        lastStep = s.step;
        lastText = text;
      }
    }
    Input::clear();
    EXPECT_FALSE(ap.failed()) << ap.failure();
    return events;
  }

  void compare(const std::string& name, const std::vector<TraceEvent>& got) {
    const std::string file = tracePath(name);
    if (std::getenv("ZK_RECORD_TRACES")) {
      writeTrace(file, got);
      GTEST_SKIP() << "recorded " << file;
    }
    std::vector<TraceEvent> want = readTrace(file);
    ASSERT_FALSE(want.empty()) << "no trace at " << file;
    ASSERT_EQ(got.size(), want.size()) << name << ": a different number of step and text changes";
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(name + " event " + std::to_string(i) + " (" + want[i].level + " step " + std::to_string(want[i].step) + ")");
      EXPECT_EQ(got[i].level, want[i].level);
      EXPECT_EQ(got[i].step, want[i].step);
      EXPECT_EQ(got[i].text, want[i].text);
      EXPECT_LE(std::labs(got[i].frame - want[i].frame), 1) << "at frame " << got[i].frame << ", kept " << want[i].frame;
    }
  }
};

TEST_F(StepTraceTest, MorningKeepsItsPace) { compare("morning", play("morning")); }
TEST_F(StepTraceTest, EveningKeepsItsPace) { compare("evening", play("evening")); }

}  // namespace
