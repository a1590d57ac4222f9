#include "shell/soul_ui_botton_btn.h"

namespace lunhui {

SoulUIBottonBtn::SoulUIBottonBtn(VoidEventChannel& channel, Button& button)
    : 灵魂栏底部按键按下(channel), button_(button) {}

void SoulUIBottonBtn::create() {
  closeOnOtherTab_ = 灵魂栏底部按键按下.subscribe(this, &SoulUIBottonBtn::closeCanvas);
  click_ = button_.onClick().subscribe([this] { OnClick(); });
  if (DefaultCanvasEnable) {
    灵魂栏底部按键按下.Broadcast();
    ChangeButtonNormalColor(SelectedColor);
    // Runs every click listener: OnClick once more, and the screen's listeners that show the
    // default sub-page. Like a tap, a submit is refused while the button is off screen.
    button_.submit();
  }
}

void SoulUIBottonBtn::destroy() {
  closeOnOtherTab_.reset();
  click_.reset();
}

void SoulUIBottonBtn::OnClick() {
  灵魂栏底部按键按下.Broadcast();
  ChangeButtonNormalColor(SelectedColor);
}

void SoulUIBottonBtn::closeCanvas() { ChangeButtonNormalColor(NormalColor); }

// Only the idle colour changes; the other states, the multiplier and the fade stay as set.
void SoulUIBottonBtn::ChangeButtonNormalColor(const Colour& colour) {
  ColourBlock colours = button_.colours();
  colours.normal = colour;
  button_.setColours(colours);
}

}  // namespace lunhui
