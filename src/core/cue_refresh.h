#pragma once
// The refresh of the cues that read the controllers' state (hints, cost cues, the BOSS page's
// status): ten times a second of real time, not every frame. A tenth of a second is nothing to a
// person, and a headless run of many hours plays its frames at full speed.
#include <functional>
#include <utility>

#include "platform/frame_loop.h"

namespace lunhui {

class CueRefresh : public Behaviour {
 public:
  explicit CueRefresh(FrameLoop& loop) : Behaviour(loop) {}

  static constexpr double kSeconds = 0.1;

  // Runs refresh now and then every kSeconds until stop() or the end of this object.
  void start(std::function<void()> refresh) {
    refresh_ = std::move(refresh);
    refresh_();
    schedule();
  }
  void stop() {
    loop().cancel(next_);
    next_ = {};
  }

 private:
  void schedule() {
    next_ = after(kSeconds, Clock::Real, [this] {
      refresh_();
      schedule();
    });
  }

  std::function<void()> refresh_;
  DelayedCall next_;
};

}  // namespace lunhui
