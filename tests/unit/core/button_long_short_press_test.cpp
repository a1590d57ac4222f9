#include "core/button_long_short_press.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/widgets.h"

namespace lunhui {
namespace {

// 1/64 s frames keep every clock reading exact, so the frame of each step can be worked out
// by hand: the hold timer reaches 0.5 after 32 frames and passes it in the 33rd, and a 0.1 s
// wait ends 7 frames after it began.
constexpr double kExactFrame = 1.0 / 64.0;
constexpr double kDisplayFrame = 1.0 / 60.0;
constexpr std::uint64_t kFirstStep = 33;
constexpr std::uint64_t kSlowGap = 7;

// One press-and-hold button on its own frame loop, counting what it raises.
struct Rig {
  Rig() {
    press.create();
    press.bind(button);
    shortPress = press.OnShortPress.subscribe([this] { ++shortPresses; });
    longPress = press.OnLongPress.subscribe([this] { longPressFrames.push_back(loop.frameCount() - downFrame); });
  }

  // The pointer goes down at the start of the next frame, as the host delivers input.
  void pointerDown(double frame) {
    loop.post([this] { button.pointerDown(); });
    loop.tick(frame);
    downFrame = loop.frameCount();
  }
  void pointerUp(double frame) {
    loop.post([this] { button.pointerUp(); });
    loop.tick(frame);
  }
  void ticks(std::uint64_t count, double frame) {
    for (std::uint64_t i = 0; i < count; ++i) loop.tick(frame);
  }
  // Press, hold for `seconds` (press to release), release.
  void hold(double seconds, double frame) {
    const auto frames = static_cast<std::uint64_t>(std::lround(seconds / frame));
    pointerDown(frame);
    ticks(frames - 1, frame);
    pointerUp(frame);
  }

  FrameLoop loop;
  WidgetTree tree;
  Button& button = tree.add<Button>("BattleSystem.PlusOneButton");
  ButtonLongShortPress press{loop};
  int shortPresses = 0;
  std::vector<std::uint64_t> longPressFrames;  // frames after the press frame
  std::uint64_t downFrame = 0;
  Subscription shortPress, longPress;
};

TEST(ButtonLongShortPress, HoldLengthDecidesBetweenOneTapAndRepeatedSteps) {
  struct Case {
    const char* name;
    double frame;
    double seconds;
    bool gamePaused;
    std::size_t minSteps, maxSteps;
    int shortPresses;
  };
  const std::vector<Case> cases = {
      {"a 0.3 s tap", kDisplayFrame, 0.3, false, 0, 0, 1},
      {"a hold of exactly the threshold is still a tap", kExactFrame, 0.5, false, 0, 0, 1},
      // The release reaches the button at the start of the frame in which the step would come.
      {"a release in the first frame past the threshold is still a tap", kExactFrame, 0.5 + kExactFrame, false, 0, 0, 1},
      {"a hold into the frame after it is one step", kExactFrame, 0.5 + 2 * kExactFrame, false, 1, 1, 0},
      // Steps at about 0.5, 0.6, 0.7, 0.8, 0.9 s; a sixth depends on how frames fall.
      {"a 1 s hold at the display rate", kDisplayFrame, 1.0, false, 5, 6, 0},
      // Steps at frames 33 + 7n before the release at frame 128: n = 0 to 13.
      {"a 2 s hold", kExactFrame, 2.0, false, 14, 14, 0},
      // Steps at frames 30 + 6n before the release at frame 120: n = 0 to 14.
      {"a 2 s hold at the display rate", kDisplayFrame, 2.0, false, 15, 15, 0},
      {"a 2 s hold at 50 Hz", 1.0 / 50.0, 2.0, false, 15, 15, 0},
      {"a 2 s hold while the game is paused", kExactFrame, 2.0, true, 14, 14, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.loop.setGamePaused(c.gamePaused);
    rig.hold(c.seconds, c.frame);
    EXPECT_EQ(rig.loop.routineCount(), 0u) << "the release stops the hold timer at once";
    rig.loop.advance(1.0, c.frame);  // nothing may follow the release
    EXPECT_GE(rig.longPressFrames.size(), c.minSteps);
    EXPECT_LE(rig.longPressFrames.size(), c.maxSteps);
    EXPECT_EQ(rig.shortPresses, c.shortPresses);
    EXPECT_FALSE(rig.press.IsDown);
  }
}

TEST(ButtonLongShortPress, RepeatStepsEverySlowIntervalThenEveryFrame) {
  Rig rig;
  // The timer counts 33/64 + n × 0.1f in single precision; 33/64 + 29 × 0.1f is below 3.5 and
  // 33/64 + 30 × 0.1f above, so 30 slow steps come before the fast phase. A 0.01 s wait ends in
  // the very next frame.
  rig.hold(5.0, kExactFrame);
  std::vector<std::uint64_t> expected;
  constexpr std::uint64_t kSlowSteps = 30;
  for (std::uint64_t n = 0; n < kSlowSteps; ++n) expected.push_back(kFirstStep + kSlowGap * n);
  for (std::uint64_t frame = kFirstStep + kSlowGap * kSlowSteps; frame < 320; ++frame) expected.push_back(frame);
  EXPECT_EQ(rig.longPressFrames, expected);
  EXPECT_EQ(rig.shortPresses, 0);
}

TEST(ButtonLongShortPress, WaitsKeepTheCreationIntervalsWhileTheTimerUsesTheCurrentOnes) {
  Rig rig;
  rig.press.ContinuousInterval = 0.5f;  // after creation: the timer now gains 0.5 per slow step
  rig.hold(1.5, kExactFrame);
  // Six slow steps (33/64 + 6 × 0.5 is past 3.5), still 7 frames apart, then one step per frame.
  std::vector<std::uint64_t> expected;
  for (std::uint64_t n = 0; n < 6; ++n) expected.push_back(kFirstStep + kSlowGap * n);
  for (std::uint64_t frame = kFirstStep + kSlowGap * 6; frame < 96; ++frame) expected.push_back(frame);
  EXPECT_EQ(rig.longPressFrames, expected);
}

TEST(ButtonLongShortPress, DroppingTheListenersDuringAHoldSilencesTheStepsButTheTimerRunsOn) {
  Rig rig;
  rig.pointerDown(kExactFrame);
  rig.ticks(44, kExactFrame);  // steps at frames 33 and 40
  ASSERT_EQ(rig.longPressFrames.size(), 2u);
  rig.shortPress.reset();
  rig.longPress.reset();
  int laterSteps = 0;
  Subscription later = rig.press.OnLongPress.subscribe([&] { ++laterSteps; });
  rig.ticks(19, kExactFrame);  // frames 45 to 63: steps at 47, 54 and 61 reach only the new listener
  rig.pointerUp(kExactFrame);
  EXPECT_EQ(rig.longPressFrames.size(), 2u);
  EXPECT_EQ(laterSteps, 3);
  EXPECT_EQ(rig.shortPresses, 0);
  EXPECT_TRUE(rig.press.OnShortPress.empty());
}

// The headless host presses and releases between frames, so a release can follow the frame in
// which the hold reached the threshold exactly.
TEST(ButtonLongShortPress, AHoldOfExactlyTheThresholdIsATapAlsoWhenTheReleaseFollowsItsFrame) {
  Rig rig;
  rig.button.pointerDown();
  rig.ticks(32, kExactFrame);  // 0.5 s to the tick
  rig.button.pointerUp();
  EXPECT_TRUE(rig.longPressFrames.empty());
  EXPECT_EQ(rig.shortPresses, 1);
}

// Whatever its length, the rate of the frames and how input reaches the button, a press is a
// tap or a hold, never both and never neither; and the first step comes only after the
// threshold (checked where the frames add up exactly: a float timer that sums 1/60 s frames
// overshoots 0.5 a hair at the 30th).
TEST(ButtonLongShortPress, APressIsATapOrAHoldNeverBoth) {
  for (double frame : {kExactFrame, 1.0 / 32.0, kDisplayFrame, 1.0 / 30.0}) {
    const bool exactFrames = frame == kExactFrame || frame == 1.0 / 32.0;
    for (bool betweenFrames : {false, true}) {
      for (std::uint64_t frames = 1; frames <= 45; ++frames) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame << ", " << frames << " frames, "
                                          << (betweenFrames ? "between frames" : "posted"));
        Rig rig;
        if (betweenFrames) {
          rig.button.pointerDown();
          rig.ticks(frames, frame);
          rig.button.pointerUp();
        } else {
          rig.pointerDown(frame);
          rig.ticks(frames - 1, frame);
          rig.pointerUp(frame);
        }
        const std::vector<std::uint64_t>& steps = rig.longPressFrames;  // frames after the press
        const bool tap = rig.shortPresses == 1 && steps.empty();
        const bool hold = rig.shortPresses == 0 && !steps.empty();
        EXPECT_TRUE(tap || hold) << rig.shortPresses << " taps, " << steps.size() << " steps";
        if (exactFrames && !steps.empty()) {
          EXPECT_GT(static_cast<double>(steps.front()) * frame, 0.5) << "the first step comes only after the threshold";
        }
      }
    }
  }
}

TEST(ButtonLongShortPress, ReleaseWithoutAPressIsNoTap) {
  Rig rig;
  rig.pointerUp(kDisplayFrame);
  EXPECT_EQ(rig.shortPresses, 0);
  rig.hold(0.2, kDisplayFrame);
  rig.pointerUp(kDisplayFrame);  // a second release of the same tap
  EXPECT_EQ(rig.shortPresses, 1);
}

TEST(ButtonLongShortPress, ASecondPressRestartsTheHold) {
  Rig rig;
  rig.pointerDown(kExactFrame);
  rig.ticks(12, kExactFrame);
  rig.pointerDown(kExactFrame);  // frame 13 of the first press
  rig.ticks(25, kExactFrame);    // to frame 38 of the first hold, whose timer would have stepped at 33
  rig.pointerUp(kExactFrame);    // 26 frames (0.41 s) after the second press
  rig.loop.advance(1.0, kExactFrame);
  EXPECT_TRUE(rig.longPressFrames.empty());
  EXPECT_EQ(rig.shortPresses, 1);
}

TEST(ButtonLongShortPress, AComponentThatEndsBeforeItsButtonHearsItNoMore) {
  FrameLoop loop;
  WidgetTree tree;
  Button& button = tree.add<Button>("BattleSystem.PlusOneButton");
  auto press = std::make_unique<ButtonLongShortPress>(loop);
  press->bind(button);
  EXPECT_EQ(button.onPointerDown().size(), 1u);
  press.reset();
  EXPECT_TRUE(button.onPointerDown().empty());
  EXPECT_TRUE(button.onPointerUp().empty());
  button.pointerDown();  // reaches no destroyed component
  button.pointerUp();
  EXPECT_EQ(loop.routineCount(), 0u);
}

}  // namespace
}  // namespace lunhui
