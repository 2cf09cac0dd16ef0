/*
 * Copies the review service's dialog state to the panel, calling setActive only on a change. Rate
 * just reports the stars to the service; the panel itself follows in update.
 */
#include "game/services/ReviewDialogView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/platform/ReviewService.h"

namespace zk {

void ReviewDialogView::update() {
  const bool visible = ReviewService::instance().dialog().visible;
  if (dialogPanel && dialogPanel->activeSelf() != visible) dialogPanel->setActive(visible);
}

void ReviewDialogView::Rate(int stars) { ReviewService::instance().closeDialog(stars); }

}  // namespace zk

using zk::ReviewDialogView;

ZK_REGISTER_COMPONENT(ReviewDialogView) {
  schema.ref("dialogPanel", &ReviewDialogView::dialogPanel).handler("Rate", &ReviewDialogView::Rate);
}
