/*
 * Registers the image's scene fields, with a check on the fill method's name.
 */
#include "engine/ui/Image.h"

#include "engine/core/Registry.h"

using zk::Image;

// Returns nullopt for an accepted name, otherwise the error text. The match is case-sensitive, so
// "Radial" is refused.
static std::optional<std::string> checkFillMethod(const std::string& m) {
  if (m == "none" || m == "horizontal" || m == "vertical" || m == "radial") return std::nullopt;
  return "fill method '" + m + "' is not one of none, horizontal, vertical, radial";
}

ZK_REGISTER_COMPONENT(Image) {
  schema.field("color", &Image::color)
      .field("sprite", &Image::sprite)
      .field("fillAmount", &Image::fillAmount)
      .field("fillMethod", &Image::fillMethod, &checkFillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("preserveAspect", &Image::preserveAspect)
      .field("raycastTarget", &Image::raycastTarget);
}
