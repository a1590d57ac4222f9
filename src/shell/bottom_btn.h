#pragma once
// One tab button of the bottom row of the main screen. The buttons of a row share one channel
// and behave like radio buttons: a press broadcasts the channel, so that every button of the row
// hides its page and shows itself unselected, and then the pressed button shows its page and
// itself selected. Pressing the selected button again therefore hides and re-shows its page in
// the same call and leaves it selected.
#include "core/event_channel.h"
#include "platform/widgets.h"

namespace lunhui {

class BottomBtn {
 public:
  static constexpr float kSelectedHeight = 95.5f;
  static constexpr float kNormalHeight = 90.0f;

  // channel: the row's channel (底部按钮按下), the same object for every button of the row;
  // button: the tab itself (its height is the rectangle the row sizes); canvas: its page.
  BottomBtn(VoidEventChannel& channel, Button& button, Panel& canvas);
  BottomBtn(const BottomBtn&) = delete;
  BottomBtn& operator=(const BottomBtn&) = delete;

  // Tunables, set with the screen.
  bool DefaultCanvasEnable = false;
  Colour NormalColor{0.55f, 0.56f, 0.62f, 1};
  Colour SelectedColor{1, 1, 1, 1};

  // Creation step: listens to the row channel; the default button selects itself.
  void create();
  // Destruction step: stops listening.
  void destroy();
  // Wired to the button's click with the screen.
  void OnClick();

  Button& button() const { return button_; }
  Panel& canvas() const { return canvas_; }

 private:
  void closeCanvas();
  void ChangeButtonNormalColor(const Colour& colour);

  VoidEventChannel& 底部按钮按下;
  Button& button_;
  Panel& canvas_;
  Subscription closeOnOtherTab_;
};

}  // namespace lunhui
