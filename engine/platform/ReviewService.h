// The simulated in-app review service of an app store. Asking for a review takes two steps,
// each an asynchronous operation: request a review flow (gives a ReviewInfo or fails), then
// launch the flow with it (completes, or fails). As in real stores, a launch may show the
// small rating dialog or nothing at all (the store's quota), and the app never learns
// whether the player rated. Operations finish only inside pump(), once per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/ServicesConfig.h"
#include "engine/platform/SimulatedChance.h"
#include "engine/platform/SimulatedTimers.h"

namespace zk {

struct ReviewInfo {
  uint64_t id = 0;  // 0: no flow was granted
};

class ReviewOperation : public std::enable_shared_from_this<ReviewOperation> {
 public:
  bool isDone() const { return done_; }
  bool hasError() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  const ReviewInfo& result() const { return result_; }  // of a successful request
  // Runs from pump() when the operation finishes (the next pump if it already has).
  void onComplete(std::function<void(const ReviewOperation&)> callback);

 private:
  friend class ReviewService;
  explicit ReviewOperation(class ReviewService& service) : service_(service) {}
  ReviewService& service_;
  bool done_ = false;
  std::string error_;
  ReviewInfo result_;
  std::vector<std::function<void(const ReviewOperation&)>> callbacks_;
};

// The rating dialog as the UI draws it: five stars and "Not now".
struct ReviewDialog {
  bool visible = false;
};

class ReviewService {
 public:
  explicit ReviewService(ReviewConfig config = {});
  static ReviewService& instance();

  std::shared_ptr<ReviewOperation> requestReviewFlow();
  std::shared_ptr<ReviewOperation> launchReviewFlow(const ReviewInfo& info);

  void pump(float unscaledDt);

  ReviewDialog dialog() const { return ReviewDialog{dialogOperation_ != nullptr}; }
  // The dialog's buttons: 1..5 stars, or 0 for "Not now". Both finish the launch without
  // error: the store does not tell the app what the player chose.
  bool closeDialog(int stars);
  int lastRating() const { return lastRating_; }

  const ReviewConfig& config() const { return config_; }
  void reset(ReviewConfig config);
  const std::vector<std::string>& log() const { return log_; }

 private:
  friend class ReviewOperation;
  using OperationPtr = std::shared_ptr<ReviewOperation>;
  void finish(const OperationPtr& op, std::string error);
  void record(std::string line);

  ReviewConfig config_;
  std::mt19937 rng_;
  SimulatedChance requestFails_, launchFails_;
  SimulatedTimers timers_;
  uint64_t nextInfoId_ = 1;
  std::vector<uint64_t> grantedInfos_;  // granted and not yet launched
  int dialogsShown_ = 0;
  OperationPtr dialogOperation_;        // the launch waiting on the visible dialog
  int lastRating_ = 0;
  std::vector<std::string> log_;
};

}  // namespace zk
