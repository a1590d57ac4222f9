#include "prestige/immo_abilities.h"

#include "prestige/recurrent_system.h"

namespace lunhui {

void ImmoAbility_RecurrentPower::OnUnlock() {
  ImmoAbility::OnUnlock();
  RefreshPanel();
}

void ImmoAbility_RecurrentPower::Onlock() {
  ImmoAbility::Onlock();
  RefreshPanel();
}

void ImmoAbility_RecurrentPower::RefreshPanel() {
  if (recurrentSystem == nullptr) return;
  recurrentSystem->UpdateRecurrentPowerCureffectText();
  recurrentSystem->UpdateRecurrentUI();
}

}  // namespace lunhui
