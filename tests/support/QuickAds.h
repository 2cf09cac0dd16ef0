// An ads set-up for tests: every format with a test unit, half a second to load, a quarter
// to fail, three-second shows.
#pragma once

#include <string>

#include "engine/platform/AdsConfig.h"

namespace zk::test {

inline AdsConfig quickAds() {
  AdsConfig c;
  for (int i = 0; i < kAdFormatCount; ++i) {
    AdFormatConfig& f = c.formats[i];
    f.unitId = std::string("test-unit/") + adFormatName(AdFormat(i));
    f.loadLatency = 0.5f;
    f.failLatency = 0.25f;
    f.showDuration = 3.0f;
  }
  c.initLatency = 0.1f;
  return c;
}

}  // namespace zk::test
