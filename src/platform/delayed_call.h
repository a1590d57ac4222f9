#pragma once
// Handles of delayed calls: FrameLoop::after(seconds, clock, fn) returns one; cancel it with
// FrameLoop::cancel. A handle of a call that already ran or was cancelled is harmless.
#include <cstdint>

namespace lunhui {

enum class Clock { Game, Real };

struct DelayedCall {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(DelayedCall, DelayedCall) = default;
};

}  // namespace lunhui
