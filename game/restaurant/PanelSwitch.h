// PanelSwitch: lets a button show or hide a panel, for the panels that are pure scene
// wiring (the pause panel, the settings panel, the gift panel's close button). Put it on
// the panel and bind the button to its Show, Hide or Toggle.
#pragma once

#include "engine/core/Component.h"

namespace zk {

class PanelSwitch : public Component {
 public:
  void Show();
  void Hide();
  void Toggle();
};

}  // namespace zk
