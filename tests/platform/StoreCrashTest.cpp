// Kills a process that saves in a tight loop, at random moments, many times over, and checks
// that what it saved is still there: the stores must open cleanly after any kill and hold the
// last value whose save returned, or the one whose save was under way.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveStore.h"
#include "tests/platform/StoreTestUtil.h"

namespace zk {
namespace {

constexpr int kKills = 250;
constexpr int kFillers = 30;

std::string fillerKey(int i) { return "filler" + std::to_string(i); }
std::string fillerText(int i) { return std::string(40 + i, static_cast<char>('a' + i % 26)); }

// One record per completed save, small enough that a pipe write is never torn by the kill.
struct Report {
  char store;  // 'S' save store, 'P' preference store
  int32_t value;
};

constexpr ssize_t kReportSize = sizeof(Report);

[[noreturn]] void saveForever(const std::filesystem::path& dir, int reportFd) {
  // Never outlive a test that failed or was stopped.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  SaveStore saves;
  PreferenceStore prefs;
  saves.open(dir);
  prefs.open(dir);
  for (int i = 0; i < kFillers; ++i)
    if (!saves.exists(fillerKey(i))) saves.save(fillerKey(i), fillerText(i));
  auto report = [&](char store, int v) {
    Report r{store, v};
    if (::write(reportFd, &r, sizeof r) != kReportSize) ::_exit(3);
  };
  while (std::chrono::steady_clock::now() < giveUp) {
    int s = saves.load("counter", 0) + 1;
    if (!saves.save("counter", s)) ::_exit(2);
    report('S', s);
    int p = prefs.getInt("counter") + 1;
    if (!prefs.setInt("counter", p)) ::_exit(2);
    report('P', p);
  }
  ::_exit(4);
}

TEST(StoreCrash, KilledWhileSavingNeverLosesOrGarblesProgress) {
  test::TempDir dir;
  struct QuietLog {  // recoveries from backup are expected here
    spdlog::level::level_enum old = spdlog::get_level();
    QuietLog() { spdlog::set_level(spdlog::level::err); }
    ~QuietLog() { spdlog::set_level(old); }
  } quiet;
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> awaited(0, 3), delayUs(0, 3000);
  int savedCounter = 0, prefsCounter = 0, fromBackup = 0;

  for (int kill = 0; kill < kKills; ++kill) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      saveForever(dir.path(), fds[1]);
    }
    ::close(fds[1]);
    // Let a few saves complete first, however slow the disk is right now, then kill at a
    // random moment of the saves that follow (or of the start, when none are awaited).
    int lastS = savedCounter, lastP = prefsCounter;
    Report r{};
    auto take = [&] { (r.store == 'S' ? lastS : lastP) = r.value; };
    for (int n = awaited(rng); n > 0 && ::read(fds[0], &r, sizeof r) == kReportSize; --n) take();
    ::usleep(static_cast<useconds_t>(delayUs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;
    while (::read(fds[0], &r, sizeof r) == kReportSize) take();
    ::close(fds[0]);

    SCOPED_TRACE("kill " + std::to_string(kill));
    SaveStore saves;
    PreferenceStore prefs;
    StoreOpenResult rs = saves.open(dir.path());
    StoreOpenResult rp = prefs.open(dir.path());
    ASSERT_NE(rs, StoreOpenResult::Reset);
    ASSERT_NE(rp, StoreOpenResult::Reset);
    fromBackup += (rs == StoreOpenResult::RecoveredFromBackup) +
                  (rp == StoreOpenResult::RecoveredFromBackup);

    int s = saves.load("counter", 0), p = prefs.getInt("counter");
    ASSERT_TRUE(s == lastS || s == lastS + 1) << "save store holds " << s << ", last " << lastS;
    ASSERT_TRUE(p == lastP || p == lastP + 1) << "prefs hold " << p << ", last " << lastP;
    for (int i = 0; i < kFillers; ++i)
      if (saves.exists(fillerKey(i))) {
        ASSERT_EQ(saves.load(fillerKey(i), ""), fillerText(i)) << fillerKey(i);
      }
    savedCounter = s;
    prefsCounter = p;
  }

  EXPECT_TRUE(test::filesStartingWith(dir.path(), "save.json.corrupt").empty());
  EXPECT_TRUE(test::filesStartingWith(dir.path(), "prefs.json.corrupt").empty());
  EXPECT_GT(savedCounter, kKills / 2) << "the child barely saved: the kills tested little";
  RecordProperty("saves", savedCounter);
  RecordProperty("recoveredFromBackup", fromBackup);
  std::printf("[ info ] %d saves survived %d kills, %d opens from a backup\n", savedCounter,
              kKills, fromBackup);
}

}  // namespace
}  // namespace zk
