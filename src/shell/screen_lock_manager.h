#pragma once
// Keeps the device's screen on while the game runs (in the web host the client holds the
// browser's wake lock where the browser allows one).
#include "platform/app.h"

namespace lunhui {

class ScreenLockManager {
 public:
  explicit ScreenLockManager(App& app) : app_(app) {}
  // Start step: the screen never sleeps.
  void start() { app_.setScreenNeverSleeps(true); }

 private:
  App& app_;
};

}  // namespace lunhui
