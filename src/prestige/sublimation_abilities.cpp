/*
 * Gives the abilities with rules of their own their behaviour: a once-a-second income and two
 * unlocks that zero a sacrifice ability's requirement.
 */
#include "prestige/sublimation_abilities.h"

namespace lunhui {

void SublimationAbility_AutoIncreaseImmo::IncreaseImmo() {
  // Tested on every tick, so locking only pauses the income; with 250 crystals, 1000 soul
  // prototype becomes 1250.
  if (IsUnlock()) links_.immoSystem->SetSoulPrototype(links_.immoSystem->SoulPrototype() + sublimationSystem->SoulSPAR());
}

Routine SublimationAbility_AutoIncreaseImmo::IncreaseImmoCor(SublimationAbility_AutoIncreaseImmo* self) {
  for (;;) {
    co_await waitFor1s;
    self->IncreaseImmo();
  }
}

void SublimationAbility_AutoIncreaseImmo::destroy() {
  SublimationAbility::destroy();
  // The routine holds a raw pointer to this object.
  stopAllRoutines();
}

void SublimationAbility_ClearsImmoNeed::ClearNeedOf(ImmoAbility& ability) {
  ability.needSoulPrototype = 0;
  ability.CheckUnlock();
}

void SublimationAbility_UnlockFourSpeed::OnUnlock() {
  SublimationAbility::OnUnlock();
  ClearNeedOf(*links_.fourCombatSpeed);
}

void SublimationAbility_UnlockImmoOneBtnSetRank::OnUnlock() {
  SublimationAbility::OnUnlock();
  ClearNeedOf(*links_.onBtnSetRank);
}

}  // namespace lunhui
