// Tweens of UI fields (canvas-group alpha, image fill, colour alpha), driven by game time
// like every tween; moves and scales of UI nodes are ordinary transform tweens.
#pragma once

#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zk::ui {

inline Tween& fade(CanvasGroup& g, float to, float duration) {
  CanvasGroup* p = &g;
  return tweens().value(&g.gameObject(), [p] { return p->alpha; }, [p](float v) { p->alpha = v; }, to, duration);
}
inline Tween& fill(Image& img, float to, float duration) {
  Image* p = &img;
  return tweens().value(&img.gameObject(), [p] { return p->fillAmount; }, [p](float v) { p->fillAmount = v; }, to,
                        duration);
}
inline Tween& fade(Image& img, float to, float duration) {
  Image* p = &img;
  return tweens().value(&img.gameObject(), [p] { return p->color.a; }, [p](float v) { p->color.a = v; }, to, duration);
}
inline Tween& fade(Text& t, float to, float duration) {
  Text* p = &t;
  return tweens().value(&t.gameObject(), [p] { return p->color.a; }, [p](float v) { p->color.a = v; }, to, duration);
}

}  // namespace zk::ui
