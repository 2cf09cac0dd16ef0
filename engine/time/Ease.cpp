/*
 * Maps linear progress t, meant to run from 0 to 1, onto an easing curve, and looks curves up by
 * name.
 */
#include "engine/time/Ease.h"

#include <cmath>
#include <numbers>

namespace zk {

float applyEase(Ease e, float t) {
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      // Goes past the target before settling: t = 0.6 gives about 1.10, t = 1 exactly 1.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutSine: return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
  }
  return t;
}

// The match is exact and case-sensitive; out is left untouched when it fails.
bool easeFromName(std::string_view n, Ease& out) {
  static constexpr std::pair<std::string_view, Ease> kNames[] = {
      {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},
      {"OutQuad", Ease::OutQuad},     {"InOutQuad", Ease::InOutQuad},
      {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
      {"InOutCubic", Ease::InOutCubic}, {"OutBack", Ease::OutBack},
      {"InOutSine", Ease::InOutSine}};
  for (auto& [name, e] : kNames)
    if (name == n) {
      out = e;
      return true;
    }
  return false;
}

}  // namespace zk
