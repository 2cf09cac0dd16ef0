/*
 * Opens an SDL window with a GL context, trying the ES and desktop profiles in turn, and owns the
 * window, the context and a renderer made on demand. The current context is tracked in a static
 * pointer that makeCurrent() updates, so switching contexts directly through SDL would leave it
 * out of date. Both the shared hidden context and the renderer are attempted once, and the error
 * of a failed attempt is kept for later callers.
 */
#include "engine/render/GlContext.h"

#include <cstdlib>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"

namespace zk {

namespace {
// SDL reads these attributes when it creates the context, so they must be set before that call. On
// failure out is null and the window still belongs to the caller.
bool tryContext(SDL_Window* w, bool es, SDL_GLContext& out) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  out = SDL_GL_CreateContext(w);
  return out != nullptr;
}
}  // namespace

std::unique_ptr<GlContext> GlContext::create(const Options& o, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<GlContext> {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  // Video may already be running, for instance for an earlier context, and is then left as it is.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no video");
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= o.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // ZK_GL=desktop asks for the desktop profile first (to check the fallback).
  const char* pref = std::getenv("ZK_GL");
  // ES comes first unless the variable is exactly "desktop"; the other profile remains the
  // fallback either way.
  bool esFirst = !(pref && std::string(pref) == "desktop");
  std::unique_ptr<GlContext> c(new GlContext());
  SDL_GLContext ctx = nullptr;
  for (bool es : {esFirst, !esFirst}) {
    // The window's pixel format may depend on the profile: make a window per attempt.
    SDL_GL_ResetAttributes();
    // The reset above also clears the depth and double-buffer settings, so they are set again for
    // each attempt, before the window is made.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                     o.height, flags);
    // A window that cannot be opened ends the whole attempt; only a failed context moves on to the
    // other profile.
    if (!w) return fail("cannot open a window");
    if (tryContext(w, es, ctx)) {
      c->window_ = w;
      c->es_ = es;
      break;
    }
    spdlog::info("no {} context: {}", es ? "OpenGL ES 3.0" : "OpenGL 3.3 core", SDL_GetError());
    SDL_DestroyWindow(w);
  }
  // Windows of failed attempts are already destroyed and c holds neither window nor context, so
  // its destructor has nothing to release.
  if (!ctx) return fail("no OpenGL ES 3.0 or OpenGL 3.3 context");
  c->context_ = ctx;
  // The context must be current before the next calls: the swap interval and the GL strings both
  // belong to the current context.
  c->makeCurrent();
  c->setVsync(o.vsync);
  spdlog::info("GL: {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return c;
}

GlContext* GlContext::headless(std::string* error) {
  static std::unique_ptr<GlContext> ctx;
  static bool tried = false;
  static std::string why;
  if (!tried) {
    // Set before the attempt, so a failure is final for the process and later calls only report
    // the saved reason.
    tried = true;
    Options o;
    o.visible = false;
    o.resizable = false;
    o.vsync = false;
    o.width = 64;
    o.height = 64;
    ctx = create(o, &why);
  }
  if (!ctx && error) *error = why;
  // Done on every call, because another context may have become current in between.
  if (ctx) ctx->makeCurrent();
  return ctx.get();
}

Renderer* GlContext::renderer(std::string* error) {
  if (!rendererTried_) {
    rendererTried_ = true;
    // The renderer is built with this context current, so that its GL objects belong here.
    makeCurrent();
    renderer_ = Renderer::create(*this, &rendererError_);
    if (!renderer_) spdlog::error("renderer: {}", rendererError_);
  }
  if (!renderer_ && error) *error = rendererError_;
  return renderer_.get();
}

GlContext::~GlContext() {
  // The renderer goes first, while its context still exists and is current, so that GL calls made
  // during its destruction reach the right context. The context is then deleted before its window.
  if (renderer_) {
    makeCurrent();
    renderer_.reset();
  }
  // Keeps current() from returning a pointer to a destroyed object.
  if (current_ == this) current_ = nullptr;
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
}

const char* GlContext::shaderHeader() const {
  // GLSL wants the version directive ahead of any other code. ES fragment shaders have no default
  // precision for floats, hence the extra lines there.
  return es_ ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

void GlContext::makeCurrent() {
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  current_ = this;
}

void GlContext::swap() { SDL_GL_SwapWindow(window_); }

void GlContext::drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

void GlContext::setVsync(bool on) {
  // Adaptive vsync first where the driver has it, then plain vsync.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  // Reached when vsync is off, or when the driver refused the adaptive interval of -1.
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

}  // namespace zk
