/*
 * Registers Text's fields by name and pairs the two alignment strings with checks, which return
 * nothing for a known word and otherwise a message quoting the bad one.
 */
#include "engine/ui/Text.h"

#include "engine/core/Registry.h"

using zk::Text;

// The match is exact and case-sensitive, so "Left" or an empty string gets the message.
static std::optional<std::string> checkAlign(const std::string& a) {
  if (a == "left" || a == "center" || a == "right") return std::nullopt;
  return "alignment '" + a + "' is not one of left, center, right";
}
static std::optional<std::string> checkVAlign(const std::string& a) {
  if (a == "top" || a == "middle" || a == "bottom") return std::nullopt;
  return "vertical alignment '" + a + "' is not one of top, middle, bottom";
}

ZK_REGISTER_COMPONENT(Text) {
  schema.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment, &checkAlign)
      .field("verticalAlignment", &Text::verticalAlignment, &checkVAlign)
      .field("color", &Text::color)
      .field("wrap", &Text::wrap)
      .field("bold", &Text::bold)
      .field("lineSpacing", &Text::lineSpacing)
      .field("raycastTarget", &Text::raycastTarget);
}
