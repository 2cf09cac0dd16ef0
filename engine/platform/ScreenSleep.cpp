#include "engine/platform/ScreenSleep.h"

#include <SDL.h>

namespace zk {

namespace {
bool g_neverSleep = false;
}  // namespace

void ScreenSleep::setNeverSleep(bool neverSleep) {
  g_neverSleep = neverSleep;
  // The hint covers a video system that starts later; the call one that is up already.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, neverSleep ? "0" : "1");
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (neverSleep) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

bool ScreenSleep::neverSleep() { return g_neverSleep; }

}  // namespace zk
