#include "platform/frame_loop.h"

#include <gtest/gtest.h>

#include <vector>

namespace lunhui {
namespace {

constexpr double kFrame = 1.0 / 60.0;

Routine countFrames(int* counter) {
  for (;;) {
    ++*counter;
    co_await NextFrame{};
  }
}

Routine waitReal(double seconds, bool* done) {
  co_await RealSeconds{seconds};
  *done = true;
}

Routine waitGame(double seconds, bool* done) {
  co_await GameSeconds{seconds};
  *done = true;
}

TEST(FrameLoop, RoutineRunsToItsFirstWaitWhenStartedThenOncePerFrame) {
  FrameLoop loop;
  int counter = 0;
  loop.start(nullptr, countFrames(&counter));
  EXPECT_EQ(counter, 1);
  loop.tick(kFrame);
  loop.tick(kFrame);
  EXPECT_EQ(counter, 3);
}

TEST(FrameLoop, RealSecondsWaitRunsWhileTheGameClockIsPaused) {
  FrameLoop loop;
  bool real = false, game = false;
  loop.start(nullptr, waitReal(0.5, &real));
  loop.start(nullptr, waitGame(0.5, &game));
  loop.setGamePaused(true);
  loop.advance(1.0);
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
  EXPECT_DOUBLE_EQ(loop.gameTime(), 0.0);
  loop.setGamePaused(false);
  loop.advance(0.6);
  EXPECT_TRUE(game);
}

TEST(FrameLoop, WaitEndsInTheFirstFrameAtOrAfterItsTime) {
  FrameLoop loop;
  bool done = false;
  loop.start(nullptr, waitGame(0.1, &done));
  loop.tick(0.05);
  EXPECT_FALSE(done);
  loop.tick(0.05);
  EXPECT_TRUE(done);
}

struct Tracker {
  static inline int alive = 0;
  Tracker() { ++alive; }
  ~Tracker() { --alive; }
};

Routine holdsTracker(bool* resumed) {
  Tracker tracker;
  co_await NextFrame{};
  *resumed = true;
}

TEST(FrameLoop, StopAllCancelsWithoutResumingAndFreesTheRoutine) {
  FrameLoop loop;
  int owner = 0;
  bool a = false, b = false;
  loop.start(&owner, holdsTracker(&a));
  loop.start(&owner, holdsTracker(&b));
  EXPECT_EQ(Tracker::alive, 2);
  loop.stopAll(&owner);
  EXPECT_EQ(Tracker::alive, 0);
  loop.tick(kFrame);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(loop.routineCount(), 0u);
}

struct SelfStopper {
  FrameLoop* loop = nullptr;
  RoutineHandle self;
  int steps = 0;
  bool stopOwner = false;
};

Routine stopsItself(SelfStopper* s) {
  for (;;) {
    ++s->steps;
    if (s->steps == 2) {
      if (s->stopOwner) {
        s->loop->stopAll(s);
      } else {
        s->loop->stop(s->self);
      }
    }
    co_await NextFrame{};
  }
}

TEST(FrameLoop, RoutineThatStopsItselfOrItsOwnerFromInsideAStepIsSafe) {
  for (bool stopOwner : {false, true}) {
    FrameLoop loop;
    SelfStopper s{&loop, {}, 0, stopOwner};
    s.self = loop.start(&s, stopsItself(&s));
    for (int i = 0; i < 5; ++i) loop.tick(kFrame);
    EXPECT_EQ(s.steps, 2) << "stopOwner=" << stopOwner;
    EXPECT_FALSE(loop.isRunning(s.self));
  }
}

TEST(FrameLoop, DelayedCallsRunOnTheirClockAndCanBeCancelled) {
  FrameLoop loop;
  std::vector<int> order;
  loop.after(0.2, Clock::Game, [&] { order.push_back(2); });
  loop.after(0.1, Clock::Real, [&] { order.push_back(1); });
  DelayedCall cancelled = loop.after(0.15, Clock::Game, [&] { order.push_back(99); });
  loop.cancel(cancelled);
  loop.setGamePaused(true);
  loop.advance(0.5);
  EXPECT_EQ(order, std::vector<int>{1});
  loop.setGamePaused(false);
  loop.advance(0.5);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_FALSE(loop.isPending(cancelled));
}

TEST(FrameLoop, BehaviourEndsItsRoutinesAndCallsWithIt) {
  FrameLoop loop;
  int counter = 0;
  bool called = false;
  {
    struct Owner : Behaviour {
      using Behaviour::after;
      using Behaviour::Behaviour;
      using Behaviour::startRoutine;
    } owner(loop);
    owner.startRoutine(countFrames(&counter));
    owner.after(0.1, Clock::Real, [&] { called = true; });
  }
  loop.advance(0.5);
  EXPECT_EQ(counter, 1);
  EXPECT_FALSE(called);
}

TEST(FrameLoop, FrameOrderIsInputUpdatesRoutinesCallsEndOfFrame) {
  FrameLoop loop;
  std::vector<std::string> order;
  loop.after(0, Clock::Game, [&] { order.push_back("call"); });
  loop.onUpdate(nullptr, [&] { order.push_back("update"); });
  loop.post([&] { order.push_back("input"); });
  loop.atEndOfFrame([&] { order.push_back("end"); });
  loop.tick(kFrame);
  EXPECT_EQ(order, (std::vector<std::string>{"input", "update", "call", "end"}));
}

}  // namespace
}  // namespace lunhui
