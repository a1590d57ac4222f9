/*
 * Paces the enemy's attacks: after a delay of two fixed steps it broadcasts its attack event,
 * reading both speeds afresh before each wait.
 */
#include "combat/enemy.h"

namespace lunhui {

void Enemy::create() { startDelay_ = 2 * loop().fixedStep(); }

Routine Enemy::WaitToAttack() { return EnemyAttackLoop(this); }

Routine Enemy::EnemyAttackLoop(Enemy* self) {
  co_await GameSeconds{self->startDelay_};
  self->CombatCtl = true;
  while (self->CombatCtl) {
    co_await RealSeconds{1.0f / self->AttackSpeed / self->CombatSpeed()};
    if (self->CombatCtl) self->combatant().attackEvent->Broadcast();
  }
}

}  // namespace lunhui
