// Renderer: draws the loaded scenes each frame with GLES 3.0 features only.
//   - The main camera (Camera::main(): a close-up camera outranks the player's) clears to
//     a sky gradient and draws the layers of its culling mask; overlay cameras
//     (clearDepthOnly, such as the hand camera for layer 8) with a higher depth then clear
//     depth and draw theirs on top, so carried items never sink into counters.
//   - Opaque renderers are grouped by mesh and material (texture, lit/unlit) and drawn
//     instanced, one draw per group, with a per-instance matrix and colour; transparent
//     ones follow, back to front; then particles as soft billboards.
//   - One directional Light (the object's forward) and an ambient term light the shapes.
//   - The UI of every canvas goes on top in one batch (UiRenderer).
// Depends on: GL (Gl.h), engine/core, engine/ui.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace zk {

class GlContext;
class UiRenderer;

class Renderer {
 public:
  // nullptr (with the reason) when the shaders do not build.
  static std::unique_ptr<Renderer> create(const GlContext& ctx, std::string* error = nullptr);
  ~Renderer();

  // Draws into the bound framebuffer (w x h pixels).
  void render(int w, int h);

  struct Stats {
    int drawCalls = 0;
    int instances = 0;
    int cameras = 0;
    int particles = 0;
    int uiVertices = 0;
  };
  const Stats& stats() const { return stats_; }

  // Benchmark baseline: the world geometry the main camera sees, merged into one buffer at
  // prepare time and drawn as one draw with the same shader, no UI, no state changes.
  void prepareBaseline();
  void renderBaseline(int w, int h);

 private:
  Renderer() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Stats stats_;
};

// A framebuffer of w x h (colour and depth) in the current context, bound while drawing
// off screen.
class OffscreenTarget {
 public:
  OffscreenTarget(int w, int h);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  bool ok() const { return ok_; }
  void bind() const;
  // The pixels as RGBA rows, top to bottom.
  void read(std::vector<uint8_t>& rgba) const;

 private:
  unsigned fbo_ = 0, rb_[2] = {0, 0};
  int w_, h_;
  bool ok_ = false;
};

// Renders the active scene off screen at w x h into RGBA (rows top to bottom), using the
// current GL context or the process's hidden one. False (with the reason) when no GL.
bool renderToRgba(int w, int h, std::vector<uint8_t>& rgba, std::string* error = nullptr);
// Reads the bound framebuffer as RGBA rows, top to bottom.
void readFramebuffer(int w, int h, std::vector<uint8_t>& rgba);
// Writes RGBA rows (top to bottom) as a PNG.
bool writePng(const std::string& file, int w, int h, const std::vector<uint8_t>& rgba);

}  // namespace zk
