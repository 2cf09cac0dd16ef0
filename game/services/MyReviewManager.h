// MyReviewManager: asks the app store's in-app review service for its rating dialog once,
// when the restaurant reaches level index 1, and remembers a prompt that went through
// ("IsRated" = 1) so it never asks again. A failed request or launch ends quietly; the
// next start of the restaurant scene at level index 1 tries again.
// Depends on: engine/platform (ReviewService, preference store), engine/time,
// game/restaurant (Resturent_Level_manager).
#pragma once

#include "engine/core/Component.h"

namespace zk {

class Resturent_Level_manager;

class MyReviewManager : public Component {
 public:
  Resturent_Level_manager* levelManager = nullptr;  // on "ResturentGameManager"
  bool isreview = false;

  void AskForReview();

  void start() override;
  void update() override;

  Routine StartReviewFlow();
};

}  // namespace zk
