/*
 * Ties the shared ability logic to the soul crystals: their change event is subscribed to on
 * creation, and each lock or unlock rewrites the optional label.
 */
#include "prestige/sublimation_ability.h"

#include "core/digital_conversion_tool.h"

namespace lunhui {

std::string SublimationAbility::LockedText() const {
  return "需灵魂结晶" + DigitalConversionTool::FormatNumberWithEquip(NeedSoulSPAR);
}

void SublimationAbility::OnUnlock() {
  Ability::OnUnlock();
  if (NeedText != nullptr) NeedText->setText("已解锁");
}

void SublimationAbility::Onlock() {
  Ability::Onlock();
  if (NeedText != nullptr) NeedText->setText(LockedText());
}

void SublimationAbility::create() {
  // The controller must be linked before this step, which subscribes to its event.
  subscribeTo(&sublimationSystem->OnSoulSPARChange);
  if (Icon != nullptr) iconPress_ = Icon->onClick().subscribe([this] { ShowInf(); });
}

void SublimationAbility::destroy() {
  Ability::destroy();
  iconPress_.reset();
}

}  // namespace lunhui
