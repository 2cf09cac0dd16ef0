// What the window tells the game. Losing focus pauses the game as its pause button does:
// handlers registered in onFocusLost run (a scene controller hooks its pause here); with
// none registered, the time scale goes to 0 and comes back when focus returns.
#pragma once

#include <functional>
#include <vector>

namespace zk {

struct WindowEvents {
  static std::vector<std::function<void()>>& onFocusLost();
  static std::vector<std::function<void()>>& onFocusGained();
  static void focusLost();
  static void focusGained();
  static bool focused() { return focused_; }
  // The game asks to end (a Quit button); the window and the headless loop stop after the
  // frame.
  static void requestQuit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  static void reset();

 private:
  static inline bool focused_ = true;
  static inline bool quitRequested_ = false;
  static inline float savedScale_ = -1;  // time scale before the default pause, or -1
};

}  // namespace zk
