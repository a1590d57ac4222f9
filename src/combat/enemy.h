#pragma once
// The opposing combatant: its stats are its level times the factors that the combat
// controller or a boss controller sets before each battle.
#include "core/peer.h"
#include "combat/character.h"

namespace lunhui {

class Enemy : public Character {
 public:
  explicit Enemy(FrameLoop& loop) : Character(loop) {}

  using Links = CombatantLinks;
  void link(const Links& l) { links_ = l; }
  const CombatantLinks& combatant() const override { return links_; }

  double CombatEffRange = 1;
  double BOSSHealthEffRange = 1;
  double BOSSAttackEffRange = 1;
  double BOSSDefenseEffRange = 1;
  float ExpRange = 1;

  double BasicHealth() const { return 5 * Rank() * CombatEffRange * BOSSHealthEffRange; }
  double BasicAttack() const { return 2 * Rank() * CombatEffRange * BOSSAttackEffRange; }
  double BasicDefense() const { return Rank() * CombatEffRange * BOSSDefenseEffRange; }
  double Health() const override { return BasicHealth(); }
  double Attack() const override { return BasicAttack(); }
  double Defense() const override { return BasicDefense(); }

  void create() override;
  void start() override { SetCurHealth(Health()); }

 protected:
  Routine WaitToAttack() override;

 private:
  static Routine EnemyAttackLoop(Enemy* self);
  double startDelay_ = 0;
  Links links_;
};

}  // namespace lunhui
