// Easing curves for tweens. The game uses one default ease everywhere (OutQuad: quick
// start, soft landing), chosen here once.
#pragma once

#include <string_view>

namespace zk {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack, InOutSine };

inline constexpr Ease kDefaultEase = Ease::OutQuad;

float applyEase(Ease e, float t);
// "Linear", "OutQuad", ...; false for an unknown name.
bool easeFromName(std::string_view name, Ease& out);

}  // namespace zk
