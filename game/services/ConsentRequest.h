// ConsentRequest: how the player's privacy answers reach the ads network. A refused GDPR
// answer asks for non-personalised ads ("npa" = "1"), a refused CCPA answer for restricted
// data processing ("rdp" = "1"), both on every load; a refused COPPA answer tags every
// request as child-directed and under the age of consent.
// Depends on: engine/platform (ads SDK types, preference store).
#pragma once

#include <optional>

#include "engine/platform/AdTypes.h"

namespace zk {

class ConsentRequest {
 public:
  static AdRequest request(bool gdprConsent, bool ccpaConsent);
  static RequestConfiguration configuration(bool coppaConsent);

  // From the answers stored by the consent dialog; an answer not given yet counts as
  // consent, as the dialog's own defaults do.
  static AdRequest fromStoredAnswers();
  // The stored COPPA answer's configuration, if the player has given one.
  static std::optional<RequestConfiguration> storedConfiguration();
};

}  // namespace zk
