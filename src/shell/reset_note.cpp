#include "shell/reset_note.h"

#include "prestige/immo_system.h"
#include "prestige/recurrent_system.h"
#include "prestige/sublimation_system.h"
#include "shell/reset_gains.h"

namespace lunhui {

void ResetNote::Show(const std::string& text) {
  if (Notice == nullptr || Text == nullptr) return;
  Text->setText(text);
  Notice->setVisible(true);
  loop().cancel(hide_);
  hide_ = after(kShownSeconds, Clock::Real, [this] { Hide(); });
}

void ResetNote::Hide() {
  loop().cancel(hide_);
  if (Notice != nullptr) Notice->setVisible(false);
}

// The points are counted before the reincarnation writes any, and told once it has.
void ResetNote::ListenToReincarnation() {
  subscriptions_.push_back(
      links_.recurrent->BeforeRecurrent.subscribe([this] { gain_ = RecurrentGainText(*links_.recurrent); }));
  subscriptions_.push_back(links_.recurrent->OnRecurrent.subscribe([this] { Show("轮回完成：" + gain_); }));
}

// Every reset of a sacrifice has run when its notification reaches this late subscriber; the
// soul prototype it grants comes next, from what those resets left.
void ResetNote::ListenToSacrifice() {
  subscriptions_.push_back(links_.immo->OnImmo.subscribe([this] {
    if (!sublimating_) Show("献祭完成：" + SacrificeGainText(*links_.immo));
  }));
}

void ResetNote::ListenToSublimation() {
  subscriptions_.push_back(links_.sublimation->BeforeSublimation.subscribe([this] {
    gain_ = SublimationGainText(*links_.sublimation);
    sublimating_ = true;
  }));
  subscriptions_.push_back(links_.sublimation->OnSublimation.subscribe([this] {
    sublimating_ = false;
    Show("升华完成：" + gain_);
  }));
}

// The pointer going down on a button comes before its press, so the press of a reset closes the
// note before the reset tells its own.
void ResetNote::HideOnEveryPress() {
  for (const auto& widget : Widgets->all())
    if (auto* button = dynamic_cast<Button*>(widget.get()))
      subscriptions_.push_back(button->onPointerDown().subscribe([this] { Hide(); }));
}

void ResetNote::create() {
  if (Widgets != nullptr) HideOnEveryPress();
  ListenToReincarnation();
  ListenToSacrifice();
  ListenToSublimation();
}

void ResetNote::destroy() {
  subscriptions_.clear();
  loop().forget(this);
}

}  // namespace lunhui
