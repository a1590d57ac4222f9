#pragma once
// The sublimation abilities. Most add nothing to the base: the controller that owns the mechanic
// asks IsUnlock (the combat controller, the combatant, the boss ladder); some make a toggle
// button clickable, and a few have a rule of their own.
#include <cstdint>

#include "combat/ability_links.h"
#include "platform/frame_loop.h"
#include "platform/routine.h"
#include "prestige/immo_abilities.h"
#include "prestige/immo_ablity_on_btn_set_rank.h"
#include "prestige/sublimation_ability.h"
#include "prestige/toggle_button_ability.h"

namespace lunhui {

using SublimationAbilityWithButton = ToggleButtonAbility<SublimationAbility>;

class SublimationAbility_50PerCombo : public SublimationAbility {};
class SublimationAbility_AheadRecurrent : public SublimationAbility {};
class SublimationAbility_AutoSetRankLimit : public SublimationAbilityWithButton {
 public:
  Button* SelectRankLimit = nullptr;  // the combat controller's 选择上限 toggle

 protected:
  Button* ToggleButton() const override { return SelectRankLimit; }
};
class SublimationAbility_AutoSublimation : public SublimationAbilityWithButton {
 public:
  Button* AutoSublimationBtn = nullptr;  // the combat controller's 自动升华 toggle

 protected:
  Button* ToggleButton() const override { return AutoSublimationBtn; }
};
class SublimationAbility_AwardEnemyUp : public SublimationAbility {};
class SublimationAbility_CountUpLimitWithBloodLock : public SublimationAbility {};
// Each sublimation grows the boss ladder's life-level addition.
class SublimationAbility_LifelevelAddition : public SublimationAbility {};

// Passive soul-prototype income: every second of real time, while unlocked, the soul crystals
// are added to the soul prototype. The routine runs from the start step for the life of the
// component, whatever the game speed and whether or not the ability is unlocked.
class SublimationAbility_AutoIncreaseImmo : public SublimationAbility, public Behaviour {
 public:
  explicit SublimationAbility_AutoIncreaseImmo(FrameLoop& loop) : Behaviour(loop) {}

  struct Links {
    Peer<ImmoLink> immoSystem;  // whose soul prototype grows
  };
  using SublimationAbility::link;
  void link(const Links& l) { links_ = l; }

  void start() override { startRoutine(IncreaseImmoCor(this)); }
  void destroy() override;

 private:
  Links links_;
  static constexpr RealSeconds waitFor1s{1.0};
  void IncreaseImmo();
  static Routine IncreaseImmoCor(SublimationAbility_AutoIncreaseImmo* self);
};

// Unlocking sets a sacrifice ability's requirement to 0, so that it stays unlocked with no
// soul prototype. The lowered requirement is not restored when this ability locks again; it
// returns to its configured value only with a new screen.
class SublimationAbility_ClearsImmoNeed : public SublimationAbility {
 protected:
  static void ClearNeedOf(ImmoAbility& ability);
};

class SublimationAbility_UnlockFourSpeed : public SublimationAbility_ClearsImmoNeed {
 public:
  struct Links {
    Peer<ImmoAbility_FourCombatSpeed> fourCombatSpeed;
  };
  using SublimationAbility::link;
  void link(const Links& l) { links_ = l; }
  void OnUnlock() override;

 private:
  Links links_;
};

class SublimationAbility_UnlockImmoOneBtnSetRank : public SublimationAbility_ClearsImmoNeed {
 public:
  struct Links {
    Peer<ImmoAblity_OnBtnSetRank> onBtnSetRank;
  };
  using SublimationAbility::link;
  void link(const Links& l) { links_ = l; }
  void OnUnlock() override;

 private:
  Links links_;
};

// Survives lethal hits: once per battle, twice from 100 crystals on.
class SublimationAbility_BloodLock : public SublimationAbility, public BloodLockLink {
 public:
  std::int32_t CanBloodLockCount() const override {
    if (!IsUnlock()) return 0;
    return sublimationSystem->SoulSPAR() >= 100 ? 2 : 1;
  }
  void ResetHasBloodLockCount() override { hasBloodLockCount = 0; }
  bool CanBloodLock() override {
    if (!IsUnlock() || hasBloodLockCount >= CanBloodLockCount()) return false;
    ++hasBloodLockCount;
    return true;
  }

 private:
  std::int32_t hasBloodLockCount = 0;
};

// The step by which stone effects grow.
class SublimationAbility_StoneEffectMult : public SublimationAbility, public StoneEffectMultLink {
 public:
  double StoneEffect() const override { return IsUnlock() ? sublimationSystem->SoulSPAR() + 1 : 1.0; }
};

}  // namespace lunhui
