#include "shell/bottom_btn.h"

namespace lunhui {

BottomBtn::BottomBtn(VoidEventChannel& channel, Button& button, Panel& canvas)
    : 底部按钮按下(channel), button_(button), canvas_(canvas) {}

void BottomBtn::create() {
  closeOnOtherTab_ = 底部按钮按下.subscribe(this, &BottomBtn::closeCanvas);
  if (DefaultCanvasEnable) OnClick();
}

void BottomBtn::destroy() { closeOnOtherTab_.reset(); }

void BottomBtn::OnClick() {
  底部按钮按下.Broadcast();  // every button of the row, this one included, closes its page
  canvas_.setVisible(true);
  ChangeButtonNormalColor(SelectedColor);
  button_.setHeight(kSelectedHeight);
}

void BottomBtn::closeCanvas() {
  canvas_.setVisible(false);
  ChangeButtonNormalColor(NormalColor);
  button_.setHeight(kNormalHeight);
}

// Only the idle colour changes; the other states, the multiplier and the fade stay as set.
void BottomBtn::ChangeButtonNormalColor(const Colour& colour) {
  ColourBlock colours = button_.colours();
  colours.normal = colour;
  button_.setColours(colours);
}

}  // namespace lunhui
