#pragma once
// Stands between a button and what its press does. Unguarded, a press acts at once; a guard
// (a confirmation the player switched on) receives the action instead and runs it later, or
// drops it. Only the player's press goes through the gate: whatever performs the same action
// by itself (an automation) calls it directly and never waits.
//
//   ImmoBtn->onClick().subscribe([this] { ImmoPress.press([this] { ExecuteImmo(); }); });
#include <functional>
#include <utility>

namespace lunhui {

class PressGate {
 public:
  using Action = std::function<void()>;
  using Guard = std::function<void(Action)>;

  void press(const Action& action) const {
    if (guard_) {
      guard_(action);
    } else {
      action();
    }
  }
  // An empty guard opens the gate again.
  void guard(Guard g) { guard_ = std::move(g); }
  bool guarded() const { return static_cast<bool>(guard_); }

 private:
  Guard guard_;
};

}  // namespace lunhui
