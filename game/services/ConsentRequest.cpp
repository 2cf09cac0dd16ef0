/*
 * Turns privacy answers into ads SDK values: extras on each request for GDPR and CCPA, and a
 * separate configuration for COPPA. The stored variants read the preferences afresh on each call,
 * so a changed answer shows in the next request built.
 */
#include "game/services/ConsentRequest.h"

#include "engine/platform/PreferenceStore.h"
#include "game/core/SaveKeys.h"

namespace zk {

namespace {
// A missing key counts as consent, but a stored value other than 1 is a refusal.
bool storedAnswer(std::string_view key) {
  return !PreferenceStore::HasKey(key) || PreferenceStore::GetInt(key) == 1;
}
}  // namespace

AdRequest ConsentRequest::request(bool gdprConsent, bool ccpaConsent) {
  AdRequest r;
  if (!gdprConsent) r.addExtra("npa", "1");
  if (!ccpaConsent) r.addExtra("rdp", "1");
  return r;
}

RequestConfiguration ConsentRequest::configuration(bool coppaConsent) {
  // The tag states that the restriction applies, so it is the inverse of consent: a stored 0 gives
  // Yes twice.
  const RequestTag tag = coppaConsent ? RequestTag::No : RequestTag::Yes;
  return RequestConfiguration{tag, tag};
}

AdRequest ConsentRequest::fromStoredAnswers() {
  return request(storedAnswer(prefkey::kGdprConsent), storedAnswer(prefkey::kCcpaConsent));
}

std::optional<RequestConfiguration> ConsentRequest::storedConfiguration() {
  if (!PreferenceStore::HasKey(prefkey::kCoppaConsent)) return std::nullopt;
  return configuration(PreferenceStore::GetInt(prefkey::kCoppaConsent) == 1);
}

}  // namespace zk
