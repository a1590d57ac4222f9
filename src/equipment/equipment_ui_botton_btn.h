#pragma once
// One tab of the equipment page's row (武器, 防具). Like the bottom row it behaves as a radio
// button over a shared channel, but it switches whole groups of widgets (its lists of shop
// entries) on and off, and 0.3 s of real time after activation the configured default tab
// takes over: its groups are shown and every other tab's hidden.
#include "core/component.h"
#include <vector>

#include "core/event_channel.h"
#include "platform/frame_loop.h"
#include "platform/notification.h"
#include "platform/widgets.h"

namespace lunhui {

class EquipmentUIBottonBtn : public Behaviour, public Component {
 public:
  static constexpr double kDefaultDelay = 0.3;  // seconds of real time after activation

  // channel: the row's channel (装备栏底部按键按下), the same object for every tab of the row.
  EquipmentUIBottonBtn(FrameLoop& loop, VoidEventChannel& channel, Button& button);

  // Tunables, set with the screen.
  bool DefaultCanvasEnable = false;
  std::vector<Widget*> EuipmentList;  // the groups this tab shows
  Colour NormalColor{0.55f, 0.56f, 0.62f, 1};
  Colour SelectedColor{1, 1, 1, 1};

  // Creation step: listens to the row channel and to its button's click.
  void create() override;
  // Activation step: schedules the default state.
  void activate() override;
  // Destruction step: stops listening to both.
  void destroy() override;

  Button& button() const { return button_; }

 private:
  void OnClick();
  void closeScreenObject();
  void ApplyDefault();
  void ShowList(bool shown);
  void ChangeButtonNormalColor(const Colour& colour);

  VoidEventChannel& 装备栏底部按键按下;
  Button& button_;
  Subscription channel_, click_;
};

}  // namespace lunhui
