// Shared set-up for the ad, consent and review tests: a blank engine and scene, the
// process-wide ads SDK and review service on quick, fully filled test settings, an
// in-memory preference store, a desktop operating-system description and the services
// configuration pointed at a local probe address. Frames run at a fixed 1/60 s of game
// time; a probe needs real time on the loopback, so frames that wait for one sleep a
// little between them.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "tests/support/LogCapture.h"
#include "tests/support/QuickAds.h"
#include "engine/core/Config.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/MobileAds.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ReviewService.h"
#include "engine/platform/SystemInfo.h"
#include "engine/time/Clock.h"
#include "game/services/ServicePump.h"

namespace zk::test {

class ServicesTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  Scene* scene = nullptr;

  void SetUp() override {
    setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    Engine::instance().reset();
    PreferenceStore::instance().openInMemory();
    MobileAds::instance().reset(quickAds());
    ReviewConfig review;
    review.requestLatency = review.launchLatency = 0.1f;
    ReviewService::instance().reset(review);
    SystemInfo::setOperatingSystemOverride("Linux 6.1.0 #1 SMP x86_64");
    setServices("http://127.0.0.1:9/");
    scene = &SceneManager::instance().setActiveScene(std::make_unique<Scene>("services", 1));
  }
  void TearDown() override {
    Engine::instance().reset();
    SystemInfo::setOperatingSystemOverride(std::nullopt);
    Config::instance().clear();
    PreferenceStore::instance().openInMemory();
    Time::setTimeScale(1);
  }

  static void setServices(const std::string& probeUrl, std::vector<std::string> excluded = {"API-19"}) {
    Config::instance().root()["services"] = {
        {"connectivityProbe", {{"url", probeUrl}, {"timeoutSeconds", 1}}},
        {"adExcludedOsFragments", excluded}};
  }

  GameObject& obj(const std::string& id, GameObject* parent = nullptr) {
    return scene->createObject(id, id, parent ? &parent->transform() : nullptr);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) Engine::instance().frame(kDt);
  }
  void seconds(float s) { frames(static_cast<int>(s / kDt + 0.5f)); }
  // Frames until the condition holds, sleeping so that loopback requests can answer.
  bool framesUntil(const std::function<bool()>& done, double realLimit = 5.0) {
    const auto begin = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() > realLimit) return false;
      Engine::instance().frame(kDt);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  static bool probesIdle() { return ServicePump::trackedProbes() == 0; }
  static MobileAds& sdk() { return MobileAds::instance(); }
  static int count(std::string_view kind, std::string_view name, std::optional<AdFormat> format = std::nullopt) {
    int n = 0;
    for (const AdLogEntry& e : sdk().logEntries(kind, name))
      if (!format || e.format == format) ++n;
    return n;
  }
};

}  // namespace zk::test
