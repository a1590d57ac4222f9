#include "prestige/sublimation_abilities.h"

namespace lunhui {

void SublimationAbility_AutoIncreaseImmo::IncreaseImmo() {
  if (IsUnlock()) immoSystem->SetSoulPrototype(immoSystem->SoulPrototype() + sublimationSystem->SoulSPAR());
}

Routine SublimationAbility_AutoIncreaseImmo::IncreaseImmoCor(SublimationAbility_AutoIncreaseImmo* self) {
  for (;;) {
    co_await waitFor1s;
    self->IncreaseImmo();
  }
}

void SublimationAbility_AutoIncreaseImmo::destroy() {
  SublimationAbility::destroy();
  stopAllRoutines();
}

void SublimationAbility_ClearsImmoNeed::ClearNeedOf(ImmoAbility* ability) {
  if (ability == nullptr) return;
  ability->needSoulPrototype = 0;
  ability->CheckUnlock();
}

void SublimationAbility_UnlockFourSpeed::OnUnlock() {
  SublimationAbility::OnUnlock();
  ClearNeedOf(fourCombatSpeed);
}

void SublimationAbility_UnlockImmoOneBtnSetRank::OnUnlock() {
  SublimationAbility::OnUnlock();
  ClearNeedOf(onBtnSetRank);
}

}  // namespace lunhui
