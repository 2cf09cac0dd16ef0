// Gift_items: one gift of the reward sequence, a small data object under the restaurant's
// gift list: the picture the reward panel shows, and the texture that the restaurant
// object `giftObject` wears once the gift is taken.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace zk {

class MeshRenderer;

class Gift_items : public Component {
 public:
  std::string giftImages;   // sprite name
  std::string giftTexture;  // texture name
  MeshRenderer* giftObject = nullptr;

  // Puts the texture on the object's material (the main texture).
  void apply() const;
};

}  // namespace zk
