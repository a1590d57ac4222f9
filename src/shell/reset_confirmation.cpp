#include "shell/reset_confirmation.h"

#include <utility>

namespace lunhui {

void ResetConfirmation::Toggle() {
  isOn_ = !isOn_;
  store_.writeBool(key_, isOn_);
  ShowSwitch();
}

void ResetConfirmation::ShowSwitch() {
  if (SwitchBtnText != nullptr) SwitchBtnText->setText(switchText_ + (isOn_ ? "开" : "关"));
}

void ResetConfirmation::Ask(const PressGate::Action& action) {
  if (!isOn_ || ConfirmPanel == nullptr) {
    action();
    return;
  }
  pending_ = action;
  if (ConfirmText != nullptr && question_) ConfirmText->setText(question_());
  ConfirmPanel->setVisible(true);
}

// The game goes on while the question is open: if the reset has happened meanwhile (an
// automation) or its button has closed, the held press would no longer be taken, so it is dropped.
void ResetConfirmation::Confirm() {
  PressGate::Action action = std::exchange(pending_, nullptr);
  if (ConfirmPanel != nullptr) ConfirmPanel->setVisible(false);
  if (action && pressed_ != nullptr && pressed_->interactable()) action();
}

void ResetConfirmation::Cancel() {
  pending_ = nullptr;
  if (ConfirmPanel != nullptr) ConfirmPanel->setVisible(false);
}

void ResetConfirmation::create() {
  isOn_ = false;
  if (SwitchBtn != nullptr) subscriptions_.push_back(SwitchBtn->onClick().subscribe([this] { Toggle(); }));
  if (ConfirmBtn != nullptr) subscriptions_.push_back(ConfirmBtn->onClick().subscribe([this] { Confirm(); }));
  if (CancelBtn != nullptr) subscriptions_.push_back(CancelBtn->onClick().subscribe([this] { Cancel(); }));
  if (gate_ != nullptr) gate_->guard([this](const PressGate::Action& action) { Ask(action); });
}

void ResetConfirmation::activate() {
  if (auto stored = store_.readBool(key_)) isOn_ = *stored;
  ShowSwitch();
}

void ResetConfirmation::destroy() {
  if (gate_ != nullptr) gate_->guard(nullptr);
  subscriptions_.clear();
  pending_ = nullptr;
}

}  // namespace lunhui
