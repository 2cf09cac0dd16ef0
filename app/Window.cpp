// The game window: an SDL window with a GLES 3.0 (or GL 3.3) context, the run loop, and
// the mapping of keyboard, mouse, gamepad and touch onto the one input state.
//   keyboard/mouse: WASD or arrows walk, the mouse looks while the pointer is captured,
//     E / Space / left click act, Esc pauses, Tab frees or recaptures the pointer,
//     F11 toggles full screen, F12 saves a screenshot in the save folder;
//   gamepad: left stick walks, right stick looks, A acts, Start pauses;
//   touch: fingers go to the UI (joystick, look area, action button, buttons).
// The pointer is captured while playing and free while the game is paused (time scale 0)
// or a dialog button is up (UiSystem::wantsFreePointer). Registers AppHooks::runWindowed
// and AppHooks::screenshot.
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveDir.h"
#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"
#include "engine/input/WindowEvents.h"
#include "engine/time/Clock.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace zk {
namespace {

// Settings (x100 in the preference store) and their defaults.
float setting(const char* key) { return static_cast<float>(PreferenceStore::GetInt(key, 100)) / 100.0f; }

constexpr float kMouseLookPerPixel = 0.5f;  // "Mouse X" units per pixel, before the setting: 0.07 degrees
constexpr float kStickLookPerSecond = 12.0f;
constexpr float kStickDeadZone = 0.18f;

float stickAxis(SDL_GameController* c, SDL_GameControllerAxis a) {
  float v = SDL_GameControllerGetAxis(c, a) / 32767.0f;
  if (std::abs(v) < kStickDeadZone) return 0;
  return std::clamp((v - std::copysign(kStickDeadZone, v)) / (1 - kStickDeadZone), -1.0f, 1.0f);
}

std::string screenshotPath(const AppOptions& o) {
  std::filesystem::path dir = resolveSaveDir(o.saveDir);
  if (dir.empty()) dir = std::filesystem::current_path();
  dir /= "screenshots";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::time_t t = std::time(nullptr);
  char name[64];
  std::strftime(name, sizeof name, "zoya-%Y%m%d-%H%M%S.png", std::localtime(&t));
  return (dir / name).string();
}

class Window {
 public:
  Window(const AppOptions& o, std::unique_ptr<GlContext> ctx) : o_(o), ctx_(std::move(ctx)) {}

  int run(std::vector<std::unique_ptr<InputSource>>& sources) {
    Renderer* renderer = ctx_->renderer();
    if (!renderer) return 1;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    std::unique_ptr<InputRecorder> rec;
    if (!o_.recordFile.empty()) rec = std::make_unique<InputRecorder>(o_.recordFile);
    auto last = std::chrono::steady_clock::now();
    const auto wallStart = last;
    int frames = 0;
    while (running_) {
      InputFrame f;
      poll(f);
      bool any = false;
      for (auto& s : sources) any |= s->fill(f);
      // An autopilot demo ends with the autopilot, as a headless run does (unless --frames
      // says how long to run).
      if (o_.autoplay && !sources.empty() && !any && o_.frames < 0) running_ = false;
      if (rec) rec->write(f);
      Input::setState(f);
      auto now = std::chrono::steady_clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      Engine::instance().frame(dt);
      ++frames;
      if (WindowEvents::quitRequested()) running_ = false;
      int w, h;
      ctx_->drawableSize(w, h);
      if (w <= 0 || h <= 0) {  // minimised: keep the game running, draw nothing
        SDL_Delay(16);
        if (o_.frames > 0 && frames >= o_.frames) running_ = false;
        continue;
      }
      Screen::setSize(Vec2(w, h));
      renderer->render(w, h);
      bool lastFrame = o_.frames > 0 && frames >= o_.frames;
      if (screenshotNow_ || (lastFrame && !o_.screenshotFile.empty())) {
        std::string file = lastFrame && !o_.screenshotFile.empty() ? o_.screenshotFile : screenshotPath(o_);
        std::vector<uint8_t> px;
        readFramebuffer(w, h, px);
        if (writePng(file, w, h, px))
          spdlog::info("screenshot saved to {}", file);
        else
          spdlog::error("could not save the screenshot {}", file);
        screenshotNow_ = false;
      }
      ctx_->swap();
      if (frames == 1) noteFirstFrameShown();
      updatePointerCapture();
      if (lastFrame) running_ = false;
    }
    SDL_SetRelativeMouseMode(SDL_FALSE);
    for (auto* c : controllers_) SDL_GameControllerClose(c);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    spdlog::info("ran {} frames, {:.2f} s of game time, {:.2f} s of wall time", frames, Time::timeExact(),
                 wall.count());
    return 0;
  }

 private:
  Vec2 toPixels(int x, int y) const {
    // Window points to drawable pixels (high-DPI), origin bottom-left.
    int ww, wh, dw, dh;
    SDL_GetWindowSize(ctx_->window(), &ww, &wh);
    ctx_->drawableSize(dw, dh);
    float sx = ww > 0 ? static_cast<float>(dw) / ww : 1, sy = wh > 0 ? static_cast<float>(dh) / wh : 1;
    return {x * sx, dh - y * sy};
  }

  void key(const SDL_KeyboardEvent& k, InputFrame& f) {
    if (k.repeat) return;
    SDL_Keycode c = k.keysym.sym;
    f.keysDown.push_back(SDL_GetKeyName(c));
    switch (c) {
      case SDLK_e:
      case SDLK_SPACE: f.action = true; break;
      case SDLK_ESCAPE: f.pause = true; break;
      case SDLK_TAB: pointerFreed_ = !pointerFreed_; break;
      case SDLK_F11: {
        bool full = SDL_GetWindowFlags(ctx_->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(ctx_->window(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        break;
      }
      case SDLK_F12: screenshotNow_ = true; break;
      default: break;
    }
  }

  void poll(InputFrame& f) {
    SDL_Event e;
    Vec2 look{0};
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: running_ = false; break;
        case SDL_KEYDOWN: key(e.key, f); break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID) break;
          if (captured_) look += Vec2(e.motion.xrel, -e.motion.yrel);
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          if (captured_) {
            f.action = true;
          } else {
            f.pointerDown = true;
            f.pointer = toPixels(e.button.x, e.button.y);
          }
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          Vec2 s = Screen::size();
          int phase = e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2;
          f.touches.push_back({static_cast<int>(e.tfinger.fingerId), {e.tfinger.x * s.x, (1 - e.tfinger.y) * s.y}, phase});
          break;
        }
        case SDL_CONTROLLERDEVICEADDED:
          if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
          break;
        case SDL_CONTROLLERDEVICEREMOVED:
          for (size_t i = 0; i < controllers_.size(); ++i)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controllers_[i])) == e.cdevice.which) {
              SDL_GameControllerClose(controllers_[i]);
              controllers_.erase(controllers_.begin() + static_cast<std::ptrdiff_t>(i));
              break;
            }
          break;
        case SDL_CONTROLLERBUTTONDOWN:
          if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) f.action = true;
          if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) f.pause = true;
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) WindowEvents::focusLost();
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) WindowEvents::focusGained();
          break;
        default: break;
      }
    }
    if (f.pause) f.keysDown.push_back("Escape");
    std::sort(f.keysDown.begin(), f.keysDown.end());
    f.keysDown.erase(std::unique(f.keysDown.begin(), f.keysDown.end()), f.keysDown.end());
    // Held state: walking keys, the mouse button for UI drags, the sticks.
    const Uint8* ks = SDL_GetKeyboardState(nullptr);
    f.joyX = static_cast<float>((ks[SDL_SCANCODE_D] || ks[SDL_SCANCODE_RIGHT]) - (ks[SDL_SCANCODE_A] || ks[SDL_SCANCODE_LEFT]));
    f.joyY = static_cast<float>((ks[SDL_SCANCODE_W] || ks[SDL_SCANCODE_UP]) - (ks[SDL_SCANCODE_S] || ks[SDL_SCANCODE_DOWN]));
    int mx, my;
    Uint32 buttons = SDL_GetMouseState(&mx, &my);
    // A free pointer is always where the mouse is (the UI shows what it hovers); a captured
    // one is nowhere on screen.
    if (!captured_) {
      f.pointerHeld = (buttons & SDL_BUTTON_LMASK) != 0;
      if (!f.pointerDown) f.pointer = toPixels(mx, my);
    } else {
      f.pointer = Vec2(-1);
    }
    float m = kMouseLookPerPixel * setting("mouseSensitivity");
    f.lookX = look.x * m;
    f.lookY = look.y * m;
    float dt = std::min(Time::unscaledDeltaTime(), 0.1f);
    float stick = kStickLookPerSecond * setting("stickSensitivity") * dt;
    for (auto* c : controllers_) {
      float lx = stickAxis(c, SDL_CONTROLLER_AXIS_LEFTX), ly = -stickAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
      if (std::abs(lx) > std::abs(f.joyX)) f.joyX = lx;
      if (std::abs(ly) > std::abs(f.joyY)) f.joyY = ly;
      f.lookX += stickAxis(c, SDL_CONTROLLER_AXIS_RIGHTX) * stick;
      f.lookY -= stickAxis(c, SDL_CONTROLLER_AXIS_RIGHTY) * stick;
    }
  }

  void updatePointerCapture() {
    bool want = WindowEvents::focused() && !pointerFreed_ && Time::timeScale() > 0 &&
                !UiSystem::instance().wantsFreePointer();
    if (want == captured_) return;
    captured_ = want;
    SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
    if (!want) {  // back in the middle, where the player was looking
      int w, h;
      SDL_GetWindowSize(ctx_->window(), &w, &h);
      SDL_WarpMouseInWindow(ctx_->window(), w / 2, h / 2);
    }
  }

  AppOptions o_;
  std::unique_ptr<GlContext> ctx_;
  std::vector<SDL_GameController*> controllers_;
  bool running_ = true;
  bool captured_ = false;
  bool pointerFreed_ = false;
  bool screenshotNow_ = false;
};

int runWindowed(const AppOptions& o, std::vector<std::unique_ptr<InputSource>>& sources) {
  // Touches come as fingers only: no pretend mouse clicks on top of them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  GlContext::Options wo;
  wo.width = o.width;
  wo.height = o.height;
  wo.fullscreen = o.fullscreen;
  std::string err;
  auto ctx = GlContext::create(wo, &err);
  if (!ctx) {
    spdlog::error("cannot open the game window ({}); try --headless", err);
    return 1;
  }
  Window w(o, std::move(ctx));
  return w.run(sources);
}

bool headlessScreenshot(const AppOptions& o, const std::string& file) {
  std::vector<uint8_t> px;
  std::string err;
  if (!renderToRgba(o.width, o.height, px, &err)) {
    spdlog::error("screenshot: {}", err);
    return false;
  }
  return writePng(file, o.width, o.height, px);
}

const bool kRegistered = [] {
  AppHooks& hooks = AppHooks::instance();
  hooks.runWindowed = runWindowed;
  hooks.screenshot = headlessScreenshot;
  // Headless runs lay the UI out (and route taps) for the size a screenshot would have.
  hooks.onStart(5, [](const AppOptions& o) { Screen::setSize(Vec2(o.width, o.height)); });
  return true;
}();

}  // namespace
}  // namespace zk
