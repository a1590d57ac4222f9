#pragma once
// The frame loop: the only source of time and of deferred work in the game.
//
// tick(realDt) runs one frame in this order: advance the clocks, queued input, per-frame
// updates, due routines, due delayed calls, end-of-frame work (destruction). The real clock
// always advances by realDt; the game clock advances by the same amount unless the game is
// paused (the app in the background). The web host ticks at a real 60 Hz with measured frame
// lengths; tests and the headless host tick a virtual clock as fast as they like.
//
// Both clocks count exact ticks (platform/ticks.h), so sums of frames do not drift: a wait of
// s seconds ends in the first frame at which at least s seconds have passed on its clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/delayed_call.h"
#include "platform/routine.h"
#include "platform/subscription.h"
#include "platform/ticks.h"

namespace lunhui {

class Behaviour;

class FrameLoop {
 public:
  explicit FrameLoop(double fixedStep = 0.02);
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // Runs one frame whose real duration is realDt seconds (rounded as toTicks does).
  void tick(double realDt);
  // Ticks frames of `frame` seconds until `seconds` of real time have passed.
  void advance(double seconds, double frame = 1.0 / 60.0);

  // The clocks, exact. Measure an interval as a difference of two readings.
  Ticks gameTicks() const { return gameTicks_; }
  Ticks realTicks() const { return realTicks_; }
  // The same in seconds, for display and for values kept in seconds.
  double gameTime() const { return toSeconds(gameTicks_); }
  double realTime() const { return toSeconds(realTicks_); }
  // The real duration of the last frame.
  double realDeltaTime() const { return toSeconds(realDt_); }
  // The fixed physics step of the host (a setting; 0.02 s by default).
  double fixedStep() const { return fixedStep_; }
  std::uint64_t frameCount() const { return frameCount_; }

  void setGamePaused(bool paused) { paused_ = paused; }
  bool gamePaused() const { return paused_; }

  // Input: runs at the start of the next frame.
  void post(std::function<void()> fn);
  // Runs fn once per frame for as long as the returned handle lives.
  Subscription onUpdate(std::function<void()> fn);
  // Runs fn at the end of the current frame (or of the next one, outside a frame), unless the
  // returned handle is dropped first: the owner keeps it, so fn never reaches a dead owner.
  Subscription atEndOfFrame(std::function<void()> fn);

  // Routines, each owned by a Behaviour (or by nobody: nullptr) that ends them with it.
  RoutineHandle start(Behaviour* owner, Routine routine);
  void stop(RoutineHandle handle);
  void stopAll(const Behaviour* owner);
  bool isRunning(RoutineHandle handle) const;
  std::size_t routineCount() const;
  // How many per-frame updates are registered.
  std::size_t updateCount() const;

  // Delayed calls: fn runs in the first frame at which `seconds` have passed on `clock`.
  DelayedCall after(double seconds, Clock clock, std::function<void()> fn, Behaviour* owner = nullptr);
  void cancel(DelayedCall call);
  void cancelAll(const Behaviour* owner);
  bool isPending(DelayedCall call) const;

  // Stops the routines and cancels the delayed calls of an owner.
  void forget(const Behaviour* owner);

 private:
  friend void detail::suspendRoutine(Routine::promise_type&, WakeKind, double);
  struct RoutineRecord;
  struct CallRecord;
  struct UpdateRecord;
  struct EndOfFrameRecord;

  void step(Ticks realDt);
  Ticks now(Clock clock) const { return clock == Clock::Game ? gameTicks_ : realTicks_; }
  RoutineRecord* findRoutine(std::uint64_t id) const;
  void suspendCurrent(std::uint64_t id, WakeKind kind, double seconds);
  void resume(RoutineRecord& record);
  void destroyRoutine(RoutineRecord& record);
  void removeUpdate(std::uint64_t id);
  void cancelEndOfFrame(std::uint64_t id);
  void runUpdates();
  void runRoutines();
  void runDelayedCalls();
  void runEndOfFrame();
  void sweep();

  double fixedStep_;
  Ticks gameTicks_{0};
  Ticks realTicks_{0};
  Ticks realDt_{0};
  bool paused_ = false;
  std::uint64_t frameCount_ = 0;
  std::uint64_t nextId_ = 1;
  // Held weakly by the update and end-of-frame handles, which may outlive the loop.
  std::shared_ptr<FrameLoop*> self_ = std::make_shared<FrameLoop*>(this);

  std::vector<std::function<void()>> input_;
  std::vector<std::unique_ptr<UpdateRecord>> updates_;
  std::vector<std::unique_ptr<EndOfFrameRecord>> endOfFrame_;
  std::vector<std::unique_ptr<RoutineRecord>> routines_;
  std::vector<std::unique_ptr<CallRecord>> calls_;
};

// Base of the components that own routines and delayed calls: they end with it. The owner is
// this base itself, so a class whose Behaviour base is not its first base is covered too.
class Behaviour {
 public:
  explicit Behaviour(FrameLoop& loop) : loop_(loop) {}
  virtual ~Behaviour() { loop_.forget(this); }
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  FrameLoop& loop() const { return loop_; }

 protected:
  RoutineHandle startRoutine(Routine routine) { return loop_.start(this, std::move(routine)); }
  void stopAllRoutines() { loop_.stopAll(this); }
  DelayedCall after(double seconds, Clock clock, std::function<void()> fn) {
    return loop_.after(seconds, clock, std::move(fn), this);
  }

 private:
  FrameLoop& loop_;
};

}  // namespace lunhui
