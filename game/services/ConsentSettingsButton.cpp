/*
 * Passes the button press on to the current AdsManager with InitializeConsent(true); a run without
 * that manager logs a warning and otherwise leaves the press without effect.
 */
#include "game/services/ConsentSettingsButton.h"

#include <spdlog/spdlog.h>

#include "engine/core/Registry.h"
#include "game/services/AdsManager.h"

namespace zk {

void ConsentSettingsButton::ChangeConsent() {
  if (!AdsManager::instance) {
    spdlog::warn("privacy choices: no consent dialog in this run");
    return;
  }
  AdsManager::instance->InitializeConsent(true);
}

}  // namespace zk

using zk::ConsentSettingsButton;

ZK_REGISTER_COMPONENT(ConsentSettingsButton) {
  schema.handler("ChangeConsent", &ConsentSettingsButton::ChangeConsent);
}
