/*
 * Adds a requirement label and an icon press to the base's recolouring; create sets up both
 * subscriptions and destroy drops both.
 */
#include "prestige/immo_ability.h"

#include "core/digital_conversion_tool.h"

namespace lunhui {

std::string ImmoAbility::LockedText() const {
  return "需灵魂原型" + DigitalConversionTool::FormatNumberWithEquip(needSoulPrototype);
}

void ImmoAbility::OnUnlock() {
  Ability::OnUnlock();
  if (NeedText != nullptr) NeedText->setText("已解锁");
}

void ImmoAbility::Onlock() {
  Ability::Onlock();
  if (NeedText != nullptr) NeedText->setText(LockedText());
}

void ImmoAbility::create() {
  // ImmoSystem::start raises this even without a saved value, so colour and label are set before
  // any change.
  subscribeTo(&immoSystem->OnSoulPrototypeChange);
  if (Icon != nullptr) iconPress_ = Icon->onClick().subscribe([this] { ShowInf(); });
}

void ImmoAbility::destroy() {
  Ability::destroy();
  iconPress_.reset();
}

}  // namespace lunhui
