#pragma once
// One sub-tab button of the soul page's row. Like the bottom row it behaves as a radio button
// over a shared channel, but it only changes its own look: the sub-pages are shown and hidden
// by listeners the screen wires to the button's click.
#include "core/event_channel.h"
#include "platform/widgets.h"

namespace lunhui {

class SoulUIBottonBtn {
 public:
  // channel: the row's channel (灵魂栏底部按键按下), the same object for every button of the row.
  SoulUIBottonBtn(VoidEventChannel& channel, Button& button);
  SoulUIBottonBtn(const SoulUIBottonBtn&) = delete;
  SoulUIBottonBtn& operator=(const SoulUIBottonBtn&) = delete;

  // Tunables, set with the screen.
  bool DefaultCanvasEnable = false;
  Colour NormalColor{0.55f, 0.56f, 0.62f, 1};
  Colour SelectedColor{1, 1, 1, 1};

  // Creation step: listens to the row channel and to its button's click. The default button
  // selects itself and submits its button, so that the screen's listeners show its sub-page.
  void create();
  // Destruction step: stops listening to the channel and to the click; the screen's own click
  // listeners stay.
  void destroy();

  Button& button() const { return button_; }

 private:
  void OnClick();
  void closeCanvas();
  void ChangeButtonNormalColor(const Colour& colour);

  VoidEventChannel& 灵魂栏底部按键按下;
  Button& button_;
  Subscription closeOnOtherTab_;
  Subscription click_;
};

}  // namespace lunhui
