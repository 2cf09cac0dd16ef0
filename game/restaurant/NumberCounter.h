// NumberCounter: the money label that counts from its old value to a new one in about
// `Duration` seconds, `CountFPS` label updates a second, whatever the size of the change,
// ending exactly on the new value. On the restaurant object "Numbercounter".
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace zk {

class Text;

class NumberCounter : public Component {
 public:
  ::zk::Text* Text = nullptr;  // the member keeps the game's own name; hence the qualified type
  int CountFPS = 30;
  float Duration = 1.0f;
  std::string NumberFormat = "N0";  // "N0": thousands separated by ","; anything else: plain
  int _value = 0;

  int Value() const { return _value; }
  // Counts from the current target to `v` and takes `v` as the target at once, so a
  // second call right after starts from the first target, not from the label.
  void setValue(int v);
  // Stops the running count and starts a new one toward `newValue`.
  void UpdateText(int newValue);

  // A whole number in a format: "N0" groups thousands with "," (-1,234); others are plain.
  static std::string format(int value, const std::string& numberFormat);

 private:
  Routine CountText(int newValue);
  RoutineHandle count_;
};

}  // namespace zk
