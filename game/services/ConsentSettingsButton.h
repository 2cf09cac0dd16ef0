// ConsentSettingsButton: the settings panel's "Privacy choices" button. The consent
// dialog's manager lives on an object that survives scene loads, which a scene's button
// binding cannot name; this relay on the button reaches it and asks all three questions
// again (the stored answers are forgotten first).
#pragma once

#include "engine/core/Component.h"

namespace zk {

class ConsentSettingsButton : public Component {
 public:
  void ChangeConsent();
};

}  // namespace zk
