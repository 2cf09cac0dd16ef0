// GlContext: an SDL window with an OpenGL ES 3.0 context, or a desktop GL 3.3 core context
// where no ES driver is found. A hidden window serves headless rendering (screenshots,
// tests, benchmarks): with SDL_VIDEODRIVER=offscreen it needs no X server.
// Depends on: SDL2.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace zk {

class Renderer;

class GlContext {
 public:
  struct Options {
    int width = 1280, height = 720;
    bool visible = true;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Zoya's Kitchen";
  };
  // nullptr (with the reason in `error`) when no window or context can be had.
  static std::unique_ptr<GlContext> create(const Options& o, std::string* error = nullptr);
  // The process-wide hidden context for off-screen renders, made on first use.
  static GlContext* headless(std::string* error = nullptr);
  ~GlContext();

  SDL_Window* window() const { return window_; }
  bool isEs() const { return es_; }
  // "#version 300 es" or "#version 330 core", with the precision line ES needs.
  const char* shaderHeader() const;
  void makeCurrent();
  void swap();
  // The drawable size in pixels (high-DPI aware).
  void drawableSize(int& w, int& h) const;
  void setVsync(bool on);
  static GlContext* current() { return current_; }
  // This context's renderer, made on first use; nullptr when the shaders fail to build.
  Renderer* renderer(std::string* error = nullptr);

 private:
  GlContext() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool es_ = true;
  std::unique_ptr<Renderer> renderer_;
  bool rendererTried_ = false;
  std::string rendererError_;
  static inline GlContext* current_ = nullptr;
};

}  // namespace zk
