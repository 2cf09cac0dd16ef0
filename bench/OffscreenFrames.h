// Whole frames drawn headless into an off-screen target, GPU work included (glFinish):
// the GL context, the renderer and the target of a render benchmark, and the timing loop.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>

#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"

namespace zk::bench {

struct OffscreenFrames {
  GlContext* ctx = nullptr;
  Renderer* renderer = nullptr;
  std::unique_ptr<OffscreenTarget> target;

  // `build` puts the scene to draw in place once the context is there.
  template <class Build>
  OffscreenFrames(int w, int h, Build build) {
    std::string err;
    ctx = GlContext::headless(&err);
    if (!ctx) return;
    renderer = ctx->renderer(&err);
    build();
    target = std::make_unique<OffscreenTarget>(w, h);
    target->bind();
    renderer->prepareBaseline();
  }

  template <class Draw>
  void time(benchmark::State& state, Draw draw) {
    if (!renderer) {
      state.SkipWithError("no GL context");
      return;
    }
    target->bind();
    for (auto _ : state) {
      draw(*renderer);
      glFinish();
    }
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
  }
};

}  // namespace zk::bench
