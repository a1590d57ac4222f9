#include "prestige/immo_abilities.h"

#include "prestige/recurrent_system.h"

namespace lunhui {

void ImmoAbility_RecurrentPower::OnUnlock() {
  ImmoAbility::OnUnlock();
  if (recurrentSystem != nullptr) recurrentSystem->UpdateRecurrentPowerCureffectText();
}

}  // namespace lunhui
