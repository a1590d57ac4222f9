#pragma once
// Timer routines as C++20 coroutines.
//
//   Routine blink(Label* label) {           // parameters by value: the frame outlives the call
//     for (;;) {
//       label->setVisible(!label->visible());
//       co_await RealSeconds{0.5};
//     }
//   }
//   RoutineHandle h = startRoutine(blink(label));   // in a Behaviour, which owns it
//
// A routine runs synchronously up to its first co_await when started; the frame loop resumes
// it later. stop() and stopAll() destroy it without resuming it, and are safe from inside the
// routine's own step (the frame is destroyed once the step returns).
#include "platform/coroutine.h"
#include <cstdint>
#include <exception>
#include <utility>

namespace lunhui {

class FrameLoop;

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

enum class WakeKind { NextFrame, GameTime, RealTime };

class Routine {
 public:
  struct promise_type {
    FrameLoop* loop = nullptr;
    std::uint64_t id = 0;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to its new owner (the frame loop).
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace detail {
void suspendRoutine(Routine::promise_type& promise, WakeKind kind, double seconds);
}

// co_await NextFrame{}: resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::suspendRoutine(h.promise(), WakeKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

// co_await GameSeconds{s}: resume in the first frame at which s seconds of game time have
// passed. Game time stands still while the game is paused.
struct GameSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::suspendRoutine(h.promise(), WakeKind::GameTime, seconds); }
  void await_resume() const noexcept {}
};

// co_await RealSeconds{s}: the same on the real clock, which runs while the game is paused.
struct RealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::suspendRoutine(h.promise(), WakeKind::RealTime, seconds); }
  void await_resume() const noexcept {}
};

}  // namespace lunhui
