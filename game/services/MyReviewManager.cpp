/*
 * Checks the restaurant's level number each frame and starts the store's review flow when it is 1
 * and no rating is recorded. The flow is a routine with two steps, request and launch, each polled
 * until done; an error in either leaves the stored mark unset.
 */
#include "game/services/MyReviewManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ReviewService.h"
#include "game/core/SaveKeys.h"
#include "game/restaurant/Resturent_Level_manager.h"

namespace zk {

void MyReviewManager::start() {
  if (GameObject* host = SceneManager::instance().find("ResturentGameManager"))
    levelManager = host->getComponent<Resturent_Level_manager>();
}

void MyReviewManager::update() {
  if (!levelManager || levelManager->isDestroyed()) return;
  // isreview is set before the routine starts and is not cleared on failure, so update starts the
  // flow once per component. AskForReview passes by both this flag and the stored mark.
  if (levelManager->levelNumber == 1 && !isreview && PreferenceStore::GetInt(prefkey::kIsRated) != 1) {
    isreview = true;
    startRoutine(StartReviewFlow());
  }
}

void MyReviewManager::AskForReview() { startRoutine(StartReviewFlow()); }

Routine MyReviewManager::StartReviewFlow() {
  co_await endOfFrame();
  ReviewService& store = ReviewService::instance();
  std::shared_ptr<ReviewOperation> request = store.requestReviewFlow();
  // Named awaitables: GCC 12 destroys a lambda temporary inside a co_await expression twice.
  auto requested = until([request] { return request->isDone(); });
  co_await requested;
  if (request->hasError()) co_return;
  std::shared_ptr<ReviewOperation> launch = store.launchReviewFlow(request->result());
  auto launched = until([launch] { return launch->isDone(); });
  co_await launched;
  // Records that the launch ended without an error, not that the player gave a rating.
  if (!launch->hasError()) PreferenceStore::SetInt(prefkey::kIsRated, 1);
}

}  // namespace zk

using zk::MyReviewManager;

ZK_REGISTER_COMPONENT(MyReviewManager) {
  schema.field("isreview", &MyReviewManager::isreview).handler("AskForReview", &MyReviewManager::AskForReview);
}
