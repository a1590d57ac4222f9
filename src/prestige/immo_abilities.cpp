#include "prestige/immo_abilities.h"

#include "combat/combat_ui_system.h"
#include "prestige/recurrent_system.h"

namespace lunhui {

void ImmoAbility_RecurrentPower::OnUnlock() {
  ImmoAbility::OnUnlock();
  RefreshPanel(true);
}

void ImmoAbility_RecurrentPower::Onlock() {
  ImmoAbility::Onlock();
  RefreshPanel(false);
}

void ImmoAbility_RecurrentPower::RefreshPanel(bool unlocked) {
  if (shown_ == unlocked) return;
  shown_ = unlocked;
  links_.recurrentSystem->UpdateRecurrentPowerCureffectText();
  links_.recurrentSystem->UpdateRecurrentUI();
}

void ImmoAbility_SoulMove_AttackSpeed::OnUnlock() {
  ImmoAbility::OnUnlock();
  links_.combatUI->UpdatePersonalDetails();
}

// Locked by a fall of soul prototype: the attack speed drops its share at once.
void ImmoAbility_SoulMove_AttackSpeed::Onlock() {
  ImmoAbility::Onlock();
  links_.combatUI->UpdatePersonalDetails();
}

}  // namespace lunhui
