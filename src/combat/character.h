#pragma once
// Base of the two combatants: a level (rank), a current health drawn on a health bar, and an
// attack timer that broadcasts the combatant's attack channel at its rhythm. Combatants never
// compute damage; the combat controller listens to the channels and applies the hits.
#include "core/component.h"
#include <cstdint>

#include "combat/controller_links.h"
#include "core/event_channel.h"
#include "core/peer.h"
#include "platform/frame_loop.h"
#include "platform/widgets.h"

namespace lunhui {

// Rounds to `digits` decimals with halves to even, as the engine's rounding of doubles does.
double RoundHalfEven(double value, int digits);

class Character : public Behaviour, public Component {
 public:
  explicit Character(FrameLoop& loop) : Behaviour(loop) {}
  ~Character() override;

  // What both combatants reach: the channel their attacks broadcast on, the sacrifice and the ad
  // boost. Each combatant keeps them in its own Links.
  struct CombatantLinks {
    Peer<VoidEventChannel> attackEvent;
    Peer<ImmoLink> immo;
    Peer<AdsLink> ads;
  };
  virtual const CombatantLinks& combatant() const = 0;

  // Tunables, set by the main screen.
  float AttackSpeed = 1;
  std::int32_t LeechRate = 0;
  double LifeIncrement = 1;
  bool CombatCtl = false;
  ProgressBar* HealthBar = nullptr;
  std::int32_t 除数位数 = 30;
  double 除数 = 1e30;

  double Rank() const { return RoundHalfEven(rank, 1); }
  virtual double Health() const { return 5 * Rank(); }
  virtual double Attack() const { return 2 * Rank(); }
  virtual double Defense() const { return Rank(); }
  // The enemy's life level: counts only once a sacrifice has been made.
  virtual double LifeLevel() const { return combatant().immo->HasImmo() ? LifeIncrement : 0; }

  double CurHealth() const { return curHealth; }
  void SetCurHealth(double value);

  // The player's form also stores the level, so that a restart goes on with it.
  virtual void SetCharacterRank(double setRank) { rank = setRank; }
  double RawRank() const { return rank; }

  virtual void ReFillHealth() { SetCurHealth(Health()); }
  virtual void StartAttack();
  virtual void StopAttack();
  bool Attacking() const { return loop().isRunning(attackTimer_); }

 protected:
  virtual Routine WaitToAttack();
  // Scales a health value for the bar, so that it stays within single precision.
  double CalHealth(double value, double MaxValue) const;
  void RedrawHealthBar(double max);
  float CombatSpeed() const { return combatant().ads->CombatSpeed(); }

  double rank = 0;
  double curHealth = 0;

 private:
  static Routine BaseAttackLoop(Character* self);
  RoutineHandle attackTimer_;
};

}  // namespace lunhui
