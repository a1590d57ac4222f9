#pragma once
// Put on a screen object that must stay when another screen is loaded; it does nothing else.
// Kept for the game's rules, which name it; nothing in the game uses it yet (docs/architecture.md,
// "Kept for the rules").
#include "platform/widgets.h"

namespace lunhui {

class PersistentSingletonComponent {
 public:
  explicit PersistentSingletonComponent(ScreenObject& object) : object_(object) {}

  void create() { object_.setSurvivesScreenLoad(true); }

 private:
  ScreenObject& object_;
};

}  // namespace lunhui
