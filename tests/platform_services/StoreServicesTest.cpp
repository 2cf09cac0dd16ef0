// The simulated review service, the link opener, and the system queries' test overrides.
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/NetworkReachability.h"
#include "engine/platform/ReviewService.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/UrlOpener.h"

namespace zk {
namespace {

// Exercises the simulated review flow, the link opener and the system queries, without a real
// store, browser or change of device. Review operations advance only when the service is pumped: a
// request yields a result, the result is handed to a launch, and the launch either shows a dialog
// or finishes quietly. The opener hands accepted addresses to a callback that records them. The
// system queries keep their overrides in static state, so the test clears each one after use. This
// helper gives the review tests short latencies that fit within their limited number of frames.
ReviewConfig fastReview() {
  ReviewConfig c;
  c.requestLatency = 0.2f;
  c.launchLatency = 0.3f;
  return c;
}

// The two-step flow as the game's routine drives it: request, then launch with the result.
struct ReviewRun {
  // Launch stays null when the request failed or did not finish within its frames, so tests check
  // it before use.
  std::shared_ptr<ReviewOperation> request, launch;
};

// Each of the two steps gets up to the given number of frames, by default 60, or one second. That
// covers the 0.2 s request and the 0.3 s launch set by fastReview.
ReviewRun runReviewFlow(ReviewService& service, float frames = 60) {
  ReviewRun run;
  run.request = service.requestReviewFlow();
  for (int i = 0; i < frames && !run.request->isDone(); ++i) service.pump(1.0f / 60);
  if (!run.request->isDone() || run.request->hasError()) return run;
  run.launch = service.launchReviewFlow(run.request->result());
  // Also stops once the dialog is up, because the launch cannot finish until someone closes it and
  // further pumping would only use up frames.
  for (int i = 0; i < frames && !run.launch->isDone() && !service.dialog().visible; ++i) service.pump(1.0f / 60);
  return run;
}

TEST(ReviewService, DialogOnceThenNothingAndBothLaunchesSucceed) {
  ReviewService service(fastReview());
  ReviewRun first = runReviewFlow(service);
  ASSERT_TRUE(service.dialog().visible);
  EXPECT_FALSE(first.launch->isDone()) << "the launch waits for the player";
  int completions = 0;
  // An error adds 100, so the expected total of 1 means exactly one completion and no failure.
  first.launch->onComplete([&](const ReviewOperation& op) { completions += op.hasError() ? 100 : 1; });
  EXPECT_TRUE(service.closeDialog(5));
  EXPECT_FALSE(first.launch->isDone()) << "completes from pump, not from the button";
  service.pump(0);
  EXPECT_TRUE(first.launch->isDone());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(service.lastRating(), 5);

  ReviewRun second = runReviewFlow(service);  // the store's quota: nothing shown
  EXPECT_FALSE(service.dialog().visible);
  // The flow gives no sign that the dialog was withheld: the launch finishes without an error,
  // just as it does after a rating.
  ASSERT_TRUE(second.launch && second.launch->isDone());
  EXPECT_FALSE(second.launch->hasError());
}

TEST(ReviewService, FailuresEndTheFlowWithAnError) {
  ReviewConfig failRequest = fastReview();
  failRequest.requestFailurePattern = "1";
  ReviewService service(failRequest);
  ReviewRun run = runReviewFlow(service);
  ASSERT_TRUE(run.request->isDone());
  EXPECT_TRUE(run.request->hasError());
  // A failed request still has a result that can be read, with id 0.
  EXPECT_EQ(run.request->result().id, 0u);
  EXPECT_EQ(run.launch, nullptr);

  // A flow that was never granted, or is launched a second time, is refused.
  auto invalid = service.launchReviewFlow(ReviewInfo{});
  service.pump(0);
  EXPECT_TRUE(invalid->hasError());

  ReviewConfig failLaunch = fastReview();
  failLaunch.launchFailurePattern = "1";
  // Reuses the same service with a new configuration: requests are granted again and the launch is
  // now the step that fails.
  service.reset(failLaunch);
  run = runReviewFlow(service);
  ASSERT_TRUE(run.launch && run.launch->isDone());
  EXPECT_TRUE(run.launch->hasError());
  EXPECT_FALSE(service.dialog().visible);
  // Hands in the same granted result again after its launch has already run.
  auto again = service.launchReviewFlow(run.request->result());
  service.pump(0);
  EXPECT_TRUE(again->hasError());
}

TEST(ReviewService, DialogCanDismissItself) {
  ReviewConfig c = fastReview();
  c.dialogAutoDismissSeconds = 2;
  ReviewService service(c);
  ReviewRun run = runReviewFlow(service);
  ASSERT_TRUE(service.dialog().visible);
  // 130 frames are about 2.17 s, just past the two-second dismissal.
  for (int i = 0; i < 130; ++i) service.pump(1.0f / 60);
  EXPECT_FALSE(service.dialog().visible);
  EXPECT_TRUE(run.launch->isDone());
  EXPECT_FALSE(run.launch->hasError());
  // A dialog that closes itself leaves the rating at 0, while the launch still counts as a
  // success.
  EXPECT_EQ(service.lastRating(), 0);
}

TEST(UrlOpener, OpensOnlyConfiguredHttpsLinks) {
  std::vector<std::string> opened;
  UrlOpener opener({{"privacyPolicy", "https://zoyaskitchen.example.com/privacy"},
                    {"plainHttp", "http://zoyaskitchen.example.com/terms"},
                    {"script", "javascript:alert(1)"}},
                   [&](const std::string& url) {
                     // Stands in for the browser and records what gets through, so a refused link
                     // can be recognised by its absence from the list.
                     opened.push_back(url);
                     return true;
                   });
  EXPECT_TRUE(opener.openLink("privacyPolicy"));
  EXPECT_TRUE(opener.open("https://zoyaskitchen.example.com/privacy"));
  EXPECT_FALSE(opener.openLink("plainHttp"));  // dropped when configured
  EXPECT_FALSE(opener.openLink("script"));
  EXPECT_FALSE(opener.openLink("unknown"));
  EXPECT_FALSE(opener.open("https://elsewhere.example.com/"));  // https, but not configured
  // Two copies of one address: the first was opened by its link name, the second by passing the
  // full address.
  EXPECT_EQ(opened, (std::vector<std::string>(2, "https://zoyaskitchen.example.com/privacy")));
  EXPECT_EQ(opener.links().size(), 1u);
}

TEST(UrlOpener, SafeHttpsUrlShape) {
  // Covers a bare host, a port with query and fragment, and a space written as a percent escape.
  for (const char* good : {"https://example.com", "https://a.example.com:8443/x?y=1#z", "https://example.com/p%20q"})
    EXPECT_TRUE(UrlOpener::isSafeHttpsUrl(good)) << good;
  // The scheme must be lower case and come first, a host must follow it, and user names, blanks,
  // line breaks, quotes and backticks are refused.
  for (const char* bad : {"http://example.com/", "HTTPS://example.com/", "https://", "https:///path",
                          "https://user@example.com/", "https://example.com/a b", "https://example.com/\n",
                          "https://exa\"mple.com/", "https://example.com/`id`", "file:///etc/passwd",
                          " https://example.com/"})
    EXPECT_FALSE(UrlOpener::isSafeHttpsUrl(bad)) << bad;
}

TEST(SystemQueries, ReportTheRealSystemUnlessOverridden) {
  utsname u{};
  ASSERT_EQ(uname(&u), 0);
  // Only the start is compared, so the reported name may carry more detail after the kernel's
  // system name.
  EXPECT_EQ(SystemInfo::operatingSystem().rfind(u.sysname, 0), 0u);
  SystemInfo::setOperatingSystemOverride("Android OS 4.4 / API-19");
  EXPECT_EQ(SystemInfo::operatingSystem(), "Android OS 4.4 / API-19");
  SystemInfo::setOperatingSystemOverride(std::nullopt);
  EXPECT_EQ(SystemInfo::operatingSystem(), SystemInfo::systemOperatingSystem());

  const bool system = NetworkReachability::systemReachable();
  EXPECT_EQ(NetworkReachability::isReachable(), system);
  // Overrides with the opposite of the real answer, so the check below cannot pass by reading the
  // system.
  NetworkReachability::setOverride(!system);
  EXPECT_EQ(NetworkReachability::isReachable(), !system);
  // Passing nullopt lifts the override, which would otherwise stay set for later tests in the same
  // process.
  NetworkReachability::setOverride(std::nullopt);
}

}  // namespace
}  // namespace zk
