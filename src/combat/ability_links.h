#pragma once
// What the combat controller and the combatants read of the abilities that the prestige layers
// unlock: whether one is unlocked, and for the few with a rule of their own in battle, that
// rule. The sacrifice and sublimation abilities implement these; the main screen wires them.
// An absent ability reads as locked.
#include <cstdint>

#include "core/peer.h"

namespace lunhui {

// Any ability. The abilities derive from it virtually, so that one that also implements a
// contract below is still a single ability, with one IsUnlock.
class AbilityLink {
 public:
  virtual ~AbilityLink() = default;
  virtual bool IsUnlock() const = 0;
};

// An absent ability is a locked one (controller_links.cpp).
template <>
struct AbsentPeer<AbilityLink> {
  static AbilityLink& instance();
};

// Stone effects grow after victories (ImmoAbility_StoneEffectPlus1).
class StoneEffectPlus1Link : public virtual AbilityLink {
 public:
  float GetEffectRate = 5;  // the chance of growth per victory, in percent
};

// Instant kill (ImmoAbilty_Seckiller): the chance per attack that an ordinary enemy dies at once.
class SeckillerLink : public virtual AbilityLink {
 public:
  virtual double SeckillRate() const = 0;
};

// The one-button battle rank (ImmoAblity_OnBtnSetRank), which the combat controller also takes
// as one of its two rank limits.
class OnBtnSetRankLink {
 public:
  virtual ~OnBtnSetRankLink() = default;
  virtual double ReturnBattleRank() const = 0;
  virtual void SetBattleRank() = 0;
};

// Blood lock (SublimationAbility_BloodLock): lethal hits survived, counted per battle.
class BloodLockLink {
 public:
  virtual ~BloodLockLink() = default;
  virtual std::int32_t CanBloodLockCount() const = 0;
  virtual void ResetHasBloodLockCount() = 0;
  // Whether this lethal hit is survived; a survived one counts.
  virtual bool CanBloodLock() = 0;
};

// The step by which stone effects grow (SublimationAbility_StoneEffectMult).
class StoneEffectMultLink {
 public:
  virtual ~StoneEffectMultLink() = default;
  virtual double StoneEffect() const = 0;
};

}  // namespace lunhui
