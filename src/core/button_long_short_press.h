#pragma once
// Turns one button into a short press (tap and release quickly) and a repeating long press
// that starts after a hold threshold and speeds up the longer the button is held. A press is
// one or the other, never both: the first long-press step comes only once the hold has passed
// the threshold, and a release is a short press unless a step came. All times are real time,
// so pausing the game does not slow the repeat.
#include "core/component.h"
#include "platform/frame_loop.h"
#include "platform/notification.h"
#include "platform/widgets.h"

namespace lunhui {

class ButtonLongShortPress : public Behaviour, public Component {
 public:
  explicit ButtonLongShortPress(FrameLoop& loop) : Behaviour(loop) {}

  Notification OnShortPress;
  Notification OnLongPress;
  float KeyDurationThreshold = 0.5f;
  float ContinuousOneSwitchTwoThreshold = 3.5f;
  float ContinuousInterval = 0.1f;
  float ContinuousInterval2 = 0.01f;
  // The real clock at the last press, exact: the hold timer measures the slow start from it.
  Ticks DownTime{0};
  bool IsDown = false;

  // Listens to the button's pointer down and up (the screen's wiring of the press events) for
  // as long as this component lives.
  void bind(Button& button);
  void create() override;
  void BtnDown();
  void BtnUp();

 private:
  static Routine HoldTimer(ButtonLongShortPress* self);
  // Real time since the last press.
  Ticks heldFor() const;
  void RaiseLongPress();
  // The waits keep the interval lengths of the creation step (later changes to the intervals
  // still advance the hold timer by the new values).
  float waitForContinuousInterval_ = 0.1f;
  float waitForContinuousInterval2_ = 0.01f;
  Subscription pointerDown_, pointerUp_;  // of the bound button
  // Whether the press under way has raised a long-press step.
  bool longPressRaised_ = false;
};

}  // namespace lunhui
