// Whether a person's face shows in a rendered picture: skin-coloured pixels around the
// middle of the face, not hair, a blanket or an arm in front of it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Person.h"

namespace zk::test {

// The skin-coloured pixels among the 81 around the front of the face (RGBA, w x h).
inline int facePixels(const Person& p, const Mat4& viewProjection, const std::vector<uint8_t>& px, int w, int h) {
  Vec3 c = p.joint(Person::Head)->transform().transformPoint(Person::headCentre() + Vec3(0, 0, 0.05f));
  Vec4 clip = viewProjection * Vec4(c, 1);
  if (clip.w <= 0) return 0;
  int sx = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * w), sy = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * h);
  int skin = 0;
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      int x = std::clamp(sx + dx, 0, w - 1), y = std::clamp(sy + dy, 0, h - 1);
      const uint8_t* q = &px[(static_cast<size_t>(y) * w + x) * 4];
      // Skin by its hue, lit or in shade: redder than green, greener than blue.
      skin += q[0] > 70 && q[0] > q[1] * 1.15f && q[1] > q[2] * 1.1f;
    }
  return skin;
}

}  // namespace zk::test
