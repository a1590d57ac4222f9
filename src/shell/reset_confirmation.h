#pragma once
// The confirmation of one reset (轮回, 献祭 or 升华), switched on and off on the settings page.
// While it is on, the player's press of the reset's button opens a question that says what the
// reset gives now and what it resets; 确认 does what the press would have done, 取消 (or the
// back key, through the dismiss role) nothing. While it is off (the default) the press acts at
// once. It guards only the press: an automation that performs the reset never waits for it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/component.h"
#include "core/press_gate.h"
#include "platform/save_store.h"
#include "platform/subscription.h"
#include "platform/widgets.h"

namespace lunhui {

class ResetConfirmation : public Component {
 public:
  // key: the stored switch ("IsConfirmImmo"); switchText: the switch's text before 开 or 关.
  ResetConfirmation(SaveStore& store, std::string key, std::string switchText)
      : store_(store), key_(std::move(key)), switchText_(std::move(switchText)) {}

  // Widgets: the switch of the settings page, and the question on the page of the reset's button.
  Button* SwitchBtn = nullptr;
  Label* SwitchBtnText = nullptr;
  Panel* ConfirmPanel = nullptr;
  Label* ConfirmText = nullptr;
  Button* ConfirmBtn = nullptr;
  Button* CancelBtn = nullptr;

  // What it guards: the gate of the reset's button, the button itself, and the question's text
  // as it stands at the moment of the press.
  void guard(PressGate& gate, Button& pressed, std::function<std::string()> question) {
    gate_ = &gate;
    pressed_ = &pressed;
    question_ = std::move(question);
  }

  bool IsOn() const { return isOn_; }

  void create() override;
  void activate() override;
  void destroy() override;

 private:
  void Toggle();
  void ShowSwitch();
  void Ask(const PressGate::Action& action);
  void Confirm();
  void Cancel();

  SaveStore& store_;
  std::string key_;
  std::string switchText_;
  PressGate* gate_ = nullptr;
  Button* pressed_ = nullptr;
  std::function<std::string()> question_;
  bool isOn_ = false;
  PressGate::Action pending_;  // the press the question holds
  std::vector<Subscription> subscriptions_;
};

}  // namespace lunhui
