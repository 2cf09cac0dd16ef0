// UiRenderer: draws every canvas's images and texts in one batch. Glyphs (at the exact
// pixel size they show at) and sprites share one atlas texture with a white corner for
// plain colour, so a whole UI is one draw call unless the atlas overflows.
#pragma once

#include <memory>
#include <string>

namespace zk {

class GlContext;

class UiRenderer {
 public:
  static std::unique_ptr<UiRenderer> create(const GlContext& ctx, std::string* error);
  ~UiRenderer();
  // Lays the UI out for w x h and draws it; returns the vertex count.
  int render(int w, int h);

 private:
  UiRenderer() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zk
