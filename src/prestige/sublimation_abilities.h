#pragma once
// The sublimation abilities whose effect the combat controller applies.
#include <cstdint>

#include "prestige/sublimation_ability.h"
#include "prestige/toggle_button_ability.h"

namespace lunhui {

using SublimationAbilityWithButton = ToggleButtonAbility<SublimationAbility>;

class SublimationAbility_50PerCombo : public SublimationAbility {};
class SublimationAbility_AheadRecurrent : public SublimationAbility {};
class SublimationAbility_AutoSetRankLimit : public SublimationAbilityWithButton {};
class SublimationAbility_AutoSublimation : public SublimationAbilityWithButton {};
class SublimationAbility_AwardEnemyUp : public SublimationAbility {};
class SublimationAbility_CountUpLimitWithBloodLock : public SublimationAbility {};

// Survives lethal hits: once per battle, twice from 100 crystals on.
class SublimationAbility_BloodLock : public SublimationAbility {
 public:
  std::int32_t CanBloodLockCount() const {
    if (!IsUnlock()) return 0;
    return SoulSPAROf(sublimationSystem) >= 100 ? 2 : 1;
  }
  void ResetHasBloodLockCount() { hasBloodLockCount = 0; }
  bool CanBloodLock() {
    if (!IsUnlock() || hasBloodLockCount >= CanBloodLockCount()) return false;
    ++hasBloodLockCount;
    return true;
  }

 private:
  std::int32_t hasBloodLockCount = 0;
};

// The step by which stone effects grow.
class SublimationAbility_StoneEffectMult : public SublimationAbility {
 public:
  double StoneEffect() const { return IsUnlock() ? SoulSPAROf(sublimationSystem) + 1 : 1.0; }
};

}  // namespace lunhui
