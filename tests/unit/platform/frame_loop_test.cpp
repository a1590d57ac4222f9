/*
 * Drives a FrameLoop by hand to pin down when coroutines, delayed calls, updates and end-of-frame
 * work run, and when they stop. A test registers work, then moves time on with tick, which runs
 * one frame of the given length, or advance, which covers a longer span in several frames. Real
 * and game time are separate clocks, and pausing stops the game clock alone. Lifetimes are tested
 * too: work ends with its owner or its Subscription, and a Subscription may outlive the loop.
 */
#include "platform/frame_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace lunhui {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Counts before it waits, so starting it already gives 1 and each later frame adds one. It has no
// end of its own and runs until it is stopped or its loop goes.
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
  // Both waits are 0.5 s long. This second passes on the real clock alone, so the game wait still
  // has its full 0.5 s ahead and needs the 0.6 s advanced after the pause.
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
  // Two frames of 0.05 s add up to exactly the wait of 0.1 s; reaching the time is enough, it need
  // not be passed.
  loop.tick(0.05);
  EXPECT_TRUE(done);
}

// A Behaviour whose routines and calls a test starts from outside.
struct Owner : Behaviour {
  using Behaviour::after;
  using Behaviour::Behaviour;
  using Behaviour::startRoutine;
};

// Counts live instances. As a local of a coroutine it lives in the coroutine's frame, so alive
// falls back only when that frame is destroyed, whether or not the routine was resumed.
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
  Owner owner(loop);
  bool a = false, b = false;
  loop.start(&owner, holdsTracker(&a));
  loop.start(&owner, holdsTracker(&b));
  // Each routine ran to its first wait inside start, so both trackers already exist before any
  // tick.
  EXPECT_EQ(Tracker::alive, 2);
  loop.stopAll(&owner);
  EXPECT_EQ(Tracker::alive, 0);
  loop.tick(kFrame);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(loop.routineCount(), 0u);
}

struct SelfStopper : Behaviour {
  SelfStopper(FrameLoop& loop, bool stopOwner) : Behaviour(loop), stopOwner(stopOwner) {}
  // Set from what start returns, which is after the routine's first step has run. The routine
  // therefore stops itself in its second step, when the handle is valid.
  RoutineHandle self;
  int steps = 0;
  bool stopOwner;
};

Routine stopsItself(SelfStopper* s) {
  for (;;) {
    ++s->steps;
    if (s->steps == 2) {
      if (s->stopOwner) {
        s->loop().stopAll(s);
      } else {
        s->loop().stop(s->self);
      }
    }
    // The step goes on after the stop call and still reaches this wait, so the coroutine must stay
    // alive until it suspends; after that it is not resumed and steps stays at 2.
    co_await NextFrame{};
  }
}

TEST(FrameLoop, RoutineThatStopsItselfOrItsOwnerFromInsideAStepIsSafe) {
  for (bool stopOwner : {false, true}) {
    FrameLoop loop;
    SelfStopper s(loop, stopOwner);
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
  // Due before the 0.2 s call on the same clock, so without the cancel 99 would appear ahead of 2
  // in the final order.
  DelayedCall cancelled = loop.after(0.15, Clock::Game, [&] { order.push_back(99); });
  loop.cancel(cancelled);
  loop.setGamePaused(true);
  loop.advance(0.5);
  // The game clock is paused, so of the calls still pending only the one on the real clock has
  // come due.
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
    Owner owner(loop);
    owner.startRoutine(countFrames(&counter));
    owner.after(0.1, Clock::Real, [&] { called = true; });
  }
  loop.advance(0.5);
  // The single count comes from the first step inside startRoutine. The owner is gone before any
  // frame runs, so neither the routine nor the 0.1 s call may act during the 0.5 s that follow.
  EXPECT_EQ(counter, 1);
  EXPECT_FALSE(called);
}

TEST(FrameLoop, FrameOrderIsInputUpdatesRoutinesCallsEndOfFrame) {
  FrameLoop loop;
  std::vector<std::string> order;
  // The work is registered in a different order from the one expected, so the result reflects the
  // phases of the frame and not the order of registration. A delay of 0 makes the call due in this
  // very tick.
  loop.after(0, Clock::Game, [&] { order.push_back("call"); });
  Subscription update = loop.onUpdate([&] { order.push_back("update"); });
  loop.post([&] { order.push_back("input"); });
  Subscription end = loop.atEndOfFrame([&] { order.push_back("end"); });
  loop.tick(kFrame);
  EXPECT_EQ(order, (std::vector<std::string>{"input", "update", "call", "end"}));
}

// --- exact clocks ---------------------------------------------------------------------------

struct WaitCase {
  const char* name;
  double seconds;
  double rate;           // frames per second
  std::uint64_t frames;  // the frame, counted from the wait's start, in which it ends
};

// How the four kinds of waits end; each starts in frame 0 (outside a frame, like a wait started
// by input), after `warmUp` frames have already run.
std::vector<std::uint64_t> framesToEnd(const WaitCase& c, std::uint64_t warmUp) {
  FrameLoop loop;
  const double frame = 1.0 / c.rate;
  for (std::uint64_t i = 0; i < warmUp; ++i) loop.tick(frame);
  bool game = false, real = false, gameCall = false, realCall = false;
  loop.start(nullptr, waitGame(c.seconds, &game));
  loop.start(nullptr, waitReal(c.seconds, &real));
  loop.after(c.seconds, Clock::Game, [&] { gameCall = true; });
  loop.after(c.seconds, Clock::Real, [&] { realCall = true; });
  // Frames are counted from 1, so 0 means not ended yet and also guards the first recorded frame
  // from being overwritten.
  std::vector<std::uint64_t> ended(4, 0);
  // Runs five frames past the expected one, so a wait that ends late reports its actual frame
  // instead of just 0.
  for (std::uint64_t n = 1; n <= c.frames + 5; ++n) {
    loop.tick(frame);
    const bool done[] = {game, real, gameCall, realCall};
    for (std::size_t k = 0; k < 4; ++k)
      if (done[k] && ended[k] == 0) ended[k] = n;
  }
  return ended;
}

TEST(FrameLoop, AWaitOfSSecondsEndsInTheFirstFrameAtOrAfterS) {
  const std::vector<WaitCase> cases = {
      {"0.1 s at 60 Hz", 0.1, 60, 6},
      {"0.1f (a hair above 0.1) at 60 Hz", 0.1f, 60, 6},
      {"the 1 s attack interval at 60 Hz", 1.0f / 1.0f / 1.0f, 60, 60},
      {"the 1.8 s end-step delay at 60 Hz", 1.8, 60, 108},
      {"the 0.6 s settlement display at 60 Hz", 0.6, 60, 36},
      {"a third of a second (attack speed 3) at 60 Hz", 1.0f / 3.0f, 60, 20},
      {"0.01f ends in the next frame at 60 Hz", 0.01f, 60, 1},
      {"a wait of one frame at 60 Hz", 1.0 / 60.0, 60, 1},
      {"a wait of no time ends in the next frame", 0, 60, 1},
      {"a negative wait ends in the next frame", -1, 60, 1},
      {"0.1 s at 50 Hz", 0.1, 50, 5},
      {"0.1f at 50 Hz", 0.1f, 50, 5},
      {"1 s at 50 Hz", 1.0, 50, 50},
      {"1.8 s at 50 Hz", 1.8, 50, 90},
      {"a third of a second at 50 Hz ends in the frame after it", 1.0f / 3.0f, 50, 17},
      {"0.03 s at 50 Hz ends in the frame after it", 0.03, 50, 2},
      {"0.1 s at 30 Hz ends in the frame after it", 0.1, 30, 3},
  };
  for (const WaitCase& c : cases) {
    // The warm-up moves the clocks away from zero, up to 36000 frames, so that rounding which
    // builds up over a long session would shift the frame in which a wait ends.
    for (std::uint64_t warmUp : {std::uint64_t{0}, std::uint64_t{7}, std::uint64_t{60 * 60 * 10}}) {
      const std::vector<std::uint64_t> expected(4, c.frames);
      EXPECT_EQ(framesToEnd(c, warmUp), expected)
          << c.name << ", after " << warmUp << " frames (game wait, real wait, game call, real call)";
    }
  }
}

TEST(FrameLoop, ClocksAddFramesExactly) {
  FrameLoop loop;
  loop.advance(3600.0);
  // advance splits the hour into frames of a sixtieth of a second: 3600 * 60 = 216000.
  EXPECT_EQ(loop.frameCount(), 216000u);
  EXPECT_EQ(loop.realTicks(), toTicks(3600.0));
  EXPECT_EQ(loop.gameTicks(), toTicks(3600.0));
  EXPECT_EQ(loop.realTime(), 3600.0);
  for (int i = 0; i < 7; ++i) loop.tick(0.1);
  // Each 0.1 s frame adds 705,600,000 ticks, so seven add 4,939,200,000, the same as 0.7 s
  // converted at once. Integer ticks leave no remainder to drift.
  EXPECT_EQ(loop.realTicks() - toTicks(3600.0), toTicks(0.7));
}

TEST(FrameLoop, MeasuredRealFramesOfUnevenLengthEndAWaitAtOrAfterItsTime) {
  // The web host hands the measured length of each frame.
  struct Case {
    const char* name;
    std::vector<double> frames;
    std::size_t endsInFrame;
  };
  // The wait is 0.05 s. The first row sums to 0.0500 in three frames; the second reaches 0.0499999
  // after three, so it must take the fourth.
  const std::vector<Case> cases = {
      {"frames that add up to the wait exactly", {0.0166, 0.0167, 0.0167}, 3},
      {"frames a hair short of the wait", {0.0166, 0.0167, 0.0166999, 0.001}, 4},
      {"one long frame after a stall covers the whole wait", {0.25}, 1},
  };
  for (const Case& c : cases) {
    FrameLoop loop;
    bool done = false;
    loop.start(nullptr, waitReal(0.05, &done));
    std::size_t ended = 0;
    for (std::size_t i = 0; i < c.frames.size() && ended == 0; ++i) {
      loop.tick(c.frames[i]);
      if (done) ended = i + 1;
    }
    EXPECT_EQ(ended, c.endsInFrame) << c.name;
  }
}

TEST(FrameLoop, LengthsBecomeTicksWithoutTheErrorOfSinglePrecision) {
  // 0.1f is about 1.5e-9 s above 0.1, roughly 10 ticks, yet both must give the same count.
  // Otherwise a 0.1f wait would miss its sixth frame at 60 Hz and end in the seventh.
  EXPECT_EQ(toTicks(0.1f), toTicks(0.1));
  EXPECT_EQ(toTicks(0.1) * 10, toTicks(1.0));
  EXPECT_EQ(toTicks(1.0 / 60.0) * 60, toTicks(1.0));
  EXPECT_EQ(toTicks(1.0f / 3.0f) * 3, toTicks(1.0));
  // This rate divides evenly into the lengths used above: a sixtieth of a second is 117,600,000
  // ticks and a third is 2,352,000,000.
  EXPECT_EQ(toTicks(1.0), Ticks{7'056'000'000});
  // Negative and NaN lengths become no time at all, while an infinite one must still become a very
  // large count and not wrap.
  EXPECT_EQ(toTicks(-0.5), Ticks{0});
  EXPECT_EQ(toTicks(std::numeric_limits<double>::quiet_NaN()), Ticks{0});
  EXPECT_GT(toTicks(std::numeric_limits<double>::infinity()), toTicks(1e8));
  // A length off the grid keeps its own value to the tick.
  EXPECT_EQ(toTicks(1e-9), Ticks{7});
  EXPECT_EQ(toSeconds(toTicks(0.25)), 0.25);
}

// --- owners ---------------------------------------------------------------------------------

// A class whose Behaviour base is its second base: its address differs from its Behaviour's.
struct Named {
  virtual ~Named() = default;
  std::string name = "second base";
};
// Registers work under its owner in two ways: through the helpers of Behaviour, and directly on
// the loop with the derived pointer. Passing this must convert to the Behaviour address; if the
// loop kept the Ticker address instead, the work would not be found when the Behaviour ends.
struct Ticker : Named, Behaviour {
  explicit Ticker(FrameLoop& loop, int* steps) : Behaviour(loop), steps(steps) {}
  void begin() {
    startRoutine(count(this));
    after(0.1, Clock::Game, [this] { ++*steps; });
    loop().after(0.1, Clock::Real, [this] { ++*steps; }, this);  // owned through the derived pointer
    loop().start(this, count(this));
  }
  static Routine count(Ticker* self) {
    for (;;) {
      co_await NextFrame{};
      ++*self->steps;
      self->name += ".";  // touches the object: a routine that outlived it is a use after free
    }
  }
  int* steps;
};

TEST(FrameLoop, ABehaviourThatIsASecondBaseStillEndsItsRoutinesAndCalls) {
  FrameLoop loop;
  int steps = 0;
  {
    Ticker ticker(loop, &steps);
    // Makes sure the two addresses really differ; with equal ones the test would pass without
    // checking the conversion.
    ASSERT_NE(static_cast<void*>(&ticker), static_cast<void*>(static_cast<Behaviour*>(&ticker)));
    ticker.begin();
    loop.tick(kFrame);
    // One step from each of the two routines, which wait before they first count. The two calls
    // are due at 0.1 s and one frame is about 0.017 s, so they have not run.
    EXPECT_EQ(steps, 2);
  }
  EXPECT_EQ(loop.routineCount(), 0u);
  // Goes well past the 0.1 s of both calls, so a call that survived its owner would raise steps
  // above 2.
  loop.advance(0.5);
  EXPECT_EQ(steps, 2);
}

TEST(FrameLoop, AnUpdateRunsAsLongAsItsSubscription) {
  FrameLoop loop;
  int updates = 0;
  {
    Subscription update = loop.onUpdate([&] { ++updates; });
    loop.tick(kFrame);
    loop.tick(kFrame);
  }
  loop.tick(kFrame);
  EXPECT_EQ(updates, 2);

  // Declared before the lambda that captures it by reference, since the update resets this same
  // handle while it is running.
  Subscription self;
  self = loop.onUpdate([&] {
    ++updates;
    self.reset();  // an update may end itself
  });
  loop.tick(kFrame);
  loop.tick(kFrame);
  // Two from the first subscription and one from the second, which ended itself in its first
  // frame.
  EXPECT_EQ(updates, 3);

  Subscription outlives;
  {
    FrameLoop shortLived;
    outlives = shortLived.onUpdate([&] { ++updates; });
  }
  outlives.reset();  // the loop is gone: nothing to remove, nothing to touch
  EXPECT_FALSE(outlives);
}

// --- end-of-frame work -------------------------------------------------------------------------

TEST(FrameLoop, EndOfFrameWorkRunsOnceUnlessItsHandleIsDroppedFirst) {
  struct Case {
    const char* name;
    bool dropBeforeTheFrame;
    bool droppedByEarlierWork;  // an earlier entry of the same end-of-frame pass drops it
    int runs;
  };
  const Case cases[] = {
      {"kept", false, false, 1},
      {"dropped before the frame", true, false, 0},
      {"dropped during the pass", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameLoop loop;
    int runs = 0;
    Subscription later;
    // Registered first, so it runs before the other entry in the same pass. Dropping that handle
    // here must stop work that is already due in this frame.
    Subscription earlier = loop.atEndOfFrame([&] {
      if (c.droppedByEarlierWork) later.reset();
    });
    later = loop.atEndOfFrame([&] { ++runs; });
    if (c.dropBeforeTheFrame) later.reset();
    loop.tick(kFrame);
    // The second frame shows that kept work does not repeat: runs stays at 1 although its handle
    // is still held.
    loop.tick(kFrame);
    EXPECT_EQ(runs, c.runs);
  }
}

TEST(FrameLoop, EndOfFrameWorkAddedAtTheEndOfAFrameRunsAtTheEndOfTheNext) {
  FrameLoop loop;
  std::vector<std::uint64_t> frames;
  Subscription second;
  Subscription first = loop.atEndOfFrame([&] {
    frames.push_back(loop.frameCount());
    // Added while the pass is running, so it must wait for the next one. The handle is kept
    // outside the lambda, because a local one would be dropped on return and cancel the work.
    second = loop.atEndOfFrame([&] { frames.push_back(loop.frameCount()); });
  });
  loop.tick(kFrame);
  loop.tick(kFrame);
  loop.tick(kFrame);
  // frameCount already includes the current frame when end-of-frame work runs, so the first entry
  // sees 1 and the second 2. The third tick adds nothing, as each entry runs once.
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2}));
}

TEST(FrameLoop, AnEndOfFrameHandleMayOutliveItsLoop) {
  bool ran = false;
  Subscription outlives;
  {
    FrameLoop shortLived;
    outlives = shortLived.atEndOfFrame([&] { ran = true; });
  }
  // No frame ran while the loop existed, so the work never came due; resetting the handle now must
  // neither run it nor reach into the destroyed loop.
  outlives.reset();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace lunhui
