#include "prestige/ability.h"

namespace lunhui {

Ability::~Ability() = default;

void Ability::CheckUnlock() {
  if (IsUnlock()) {
    OnUnlock();
  } else {
    Onlock();
  }
}

void Ability::OnUnlock() {
  if (image != nullptr) image->setColour(UnlockColor);
}

void Ability::Onlock() {
  if (image != nullptr) image->setColour(LockColor);
}

void Ability::ShowInf() {
  if (InfText != nullptr) InfText->setText(InfString);
}

void Ability::subscribeTo(Notification* change) {
  change_ = change;
  if (change_ != nullptr) token_ = change_->add([this] { CheckUnlock(); });
}

void Ability::destroy() {
  if (change_ != nullptr) change_->remove(token_);
  change_ = nullptr;
}

}  // namespace lunhui
