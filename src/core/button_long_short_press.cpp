#include "core/button_long_short_press.h"

namespace lunhui {

void ButtonLongShortPress::bind(Button& button) {
  pointerDown_ = button.onPointerDown().subscribe([this] { BtnDown(); });
  pointerUp_ = button.onPointerUp().subscribe([this] { BtnUp(); });
}

void ButtonLongShortPress::create() {
  waitForContinuousInterval_ = ContinuousInterval;
  waitForContinuousInterval2_ = ContinuousInterval2;
}

void ButtonLongShortPress::BtnDown() {
  // A second press without a release in between restarts the hold rather than running two
  // timers side by side, which would double every long-press step.
  stopAllRoutines();
  IsDown = true;
  longPressRaised_ = false;
  DownTime = loop().realTicks();
  startRoutine(HoldTimer(this));
}

void ButtonLongShortPress::BtnUp() {
  // A release only means something after a press; a stray one must not count as a tap.
  if (!IsDown) return;
  IsDown = false;
  // Short unless a step came: the step's frame and the release may fall either way around the
  // threshold (a release between frames, a clock read at another moment), and a press must
  // not count as both or as neither.
  if (!longPressRaised_) OnShortPress.invoke();
  // The hold timer ends here, so no long-press step follows the release.
  stopAllRoutines();
}

Ticks ButtonLongShortPress::heldFor() const { return loop().realTicks() - DownTime; }

void ButtonLongShortPress::RaiseLongPress() {
  longPressRaised_ = true;
  OnLongPress.invoke();
}

Routine ButtonLongShortPress::HoldTimer(ButtonLongShortPress* self) {
  // Slow start: nothing is raised until the hold has passed the short-press threshold (a hold
  // of exactly the threshold is still a tap). The held time is read exactly from the real
  // clock (a float sum of frame lengths ends a frame early or late).
  while (self->IsDown && self->heldFor() <= toTicks(self->KeyDurationThreshold)) co_await NextFrame{};

  // From here the timer is single precision, as are the intervals it adds: the number of slow
  // steps before the fast phase (about 30 with the defaults) follows from that arithmetic.
  float timer = static_cast<float>(toSeconds(self->heldFor()));

  // Slow repeat. The timer advances by the nominal interval, not by the time measured.
  while (self->IsDown && timer < self->ContinuousOneSwitchTwoThreshold) {
    self->RaiseLongPress();
    co_await RealSeconds{self->waitForContinuousInterval_};
    timer += self->ContinuousInterval;
  }

  // Fast repeat, in practice one step per frame: a wait lasts at least until the next frame.
  while (self->IsDown && timer >= self->ContinuousOneSwitchTwoThreshold) {
    self->RaiseLongPress();
    co_await RealSeconds{self->waitForContinuousInterval2_};
    timer += self->ContinuousInterval2;
  }
}

}  // namespace lunhui
