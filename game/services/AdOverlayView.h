// AdOverlayView: draws what the ads SDK has on screen. The full-screen ad ("Advertisement",
// a countdown and a close button; a rewarded ad says when the reward is earned) and the
// banner strip, mirrored each frame from the SDK's visible state; the close button calls
// the SDK's close. It sits on a canvas that survives scene loads, one for the whole game:
// a second one (the next scene's copy) removes itself. The game's canvases lay out clear of
// the banner strip while it shows (Screen::setAdInsets).
// Depends on: engine/platform (MobileAds), engine/ui.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class GameObject;
class Text;
class UIRect;

class AdOverlayView : public Component {
 public:
  static inline AdOverlayView* current = nullptr;

  GameObject* fullScreenPanel = nullptr;
  Text* titleText = nullptr;
  Text* countdownText = nullptr;
  GameObject* closeButton = nullptr;
  GameObject* bannerStrip = nullptr;

  void Close();  // the close button
  // Pixels the banner strip takes at the edge of the safe area of a screen this size.
  Vec4 bannerInsets(Vec2 screen) const;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void showBanner();
  bool duplicate_ = false;
};

}  // namespace zk
