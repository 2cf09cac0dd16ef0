/*
 * Simulates a store's review prompt: requests and launches return an unfinished operation, and
 * timers advanced by pump() settle it later through finish(). A granted request leaves an id that
 * one launch must present and uses up. That launch then fails, completes with nothing shown, or
 * holds its operation open until closeDialog() is called by the UI or by the auto-dismiss timer.
 */
#include "engine/platform/ReviewService.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace zk {

void ReviewOperation::onComplete(std::function<void(const ReviewOperation&)> callback) {
  if (!callback) return;
  if (!done_) {
    callbacks_.push_back(std::move(callback));
    return;
  }
  // Going through a zero-delay timer keeps the callback out of the caller's stack; the captured
  // self keeps the operation alive until it runs.
  service_.timers_.schedule(0, [self = shared_from_this(), cb = std::move(callback)] { cb(*self); });
}

ReviewService::ReviewService(ReviewConfig config) { reset(std::move(config)); }

ReviewService& ReviewService::instance() {
  static ReviewService service;
  return service;
}

// Operations in flight lose their timers and are never finished. nextInfoId_ is kept, so an info
// granted before the reset cannot match a later grant.
void ReviewService::reset(ReviewConfig config) {
  config_ = std::move(config);
  rng_.seed(config_.seed);
  requestFails_ = SimulatedChance{config_.requestFailureRate, config_.requestFailurePattern};
  launchFails_ = SimulatedChance{config_.launchFailureRate, config_.launchFailurePattern};
  timers_.clear();
  grantedInfos_.clear();
  dialogsShown_ = 0;
  dialogOperation_.reset();
  lastRating_ = 0;
  log_.clear();
}

void ReviewService::record(std::string line) {
  spdlog::debug("review: {}", line);
  log_.push_back(std::move(line));
}

std::shared_ptr<ReviewOperation> ReviewService::requestReviewFlow() {
  record("request");
  OperationPtr op(new ReviewOperation(*this));
  timers_.schedule(config_.requestLatency, [this, op] {
    if (requestFails_.next(rng_)) return finish(op, "The review flow could not be requested.");
    op->result_.id = nextInfoId_++;
    grantedInfos_.push_back(op->result_.id);
    finish(op, "");
  });
  return op;
}

std::shared_ptr<ReviewOperation> ReviewService::launchReviewFlow(const ReviewInfo& info) {
  record("launch");
  OperationPtr op(new ReviewOperation(*this));
  const auto granted = std::find(grantedInfos_.begin(), grantedInfos_.end(), info.id);
  // Id 0 is what a failed request leaves in its result; granted ids start at 1.
  if (info.id == 0 || granted == grantedInfos_.end()) {
    timers_.schedule(0, [this, op] { finish(op, "Invalid review info: request a new review flow."); });
    return op;
  }
  grantedInfos_.erase(granted);  // one launch per granted flow
  timers_.schedule(config_.launchLatency, [this, op] {
    if (launchFails_.next(rng_)) return finish(op, "The review flow could not be launched.");
    // Both cases complete without error, as a shown dialog does. With a quota of 1, the second
    // launch to get here shows nothing.
    if (dialogOperation_ || dialogsShown_ >= config_.dialogQuota) {
      record("nothing shown");
      return finish(op, "");
    }
    ++dialogsShown_;
    dialogOperation_ = op;
    record("dialog shown");
    if (config_.dialogAutoDismissSeconds > 0)
      timers_.schedule(config_.dialogAutoDismissSeconds, [this, op] {
        // By now this dialog may be closed and another open; comparing operations keeps an old
        // timer from closing the newer one.
        if (dialogOperation_ == op) closeDialog(0);
      });
  });
  return op;
}

bool ReviewService::closeDialog(int stars) {
  if (!dialogOperation_) return false;
  lastRating_ = std::clamp(stars, 0, 5);
  record("dialog closed, stars " + std::to_string(lastRating_));
  // Taking the operation out hides the dialog at once, while the launch itself finishes later from
  // the timer.
  OperationPtr op = std::move(dialogOperation_);
  dialogOperation_.reset();
  timers_.schedule(0, [this, op] { finish(op, ""); });
  return true;
}

void ReviewService::finish(const OperationPtr& op, std::string error) {
  // Set before the callbacks run, so an onComplete() made inside one takes the timer path instead
  // of growing the list.
  op->done_ = true;
  op->error_ = std::move(error);
  record(op->error_.empty() ? "completed" : "failed: " + op->error_);
  // Moving the list out also frees whatever the callbacks captured once they have run, such as a
  // pointer back to this operation.
  auto callbacks = std::move(op->callbacks_);
  op->callbacks_.clear();
  for (auto& cb : callbacks) cb(*op);
}

void ReviewService::pump(float unscaledDt) { timers_.advance(unscaledDt); }

}  // namespace zk
