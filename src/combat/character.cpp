#include "combat/character.h"

#include <cmath>

namespace lunhui {

double RoundHalfEven(double value, int digits) {
  const double scale = std::pow(10.0, digits);
  if (!std::isfinite(value) || std::fabs(value) >= 1e16) return value;  // no decimals left to round
  return std::nearbyint(value * scale) / scale;
}

Character::~Character() = default;

void Character::SetCurHealth(double value) {
  curHealth = value;
  RedrawHealthBar(Health());
}

double Character::CalHealth(double value, double MaxValue) const {
  if (MaxValue <= 除数) return RoundHalfEven(value, 2);
  // An overflowed maximum would never shrink below the divisor: draw the bar full or empty.
  if (!std::isfinite(MaxValue)) return value == MaxValue ? 1.0 : 0.0;
  int c = -4;
  do {
    MaxValue /= 除数;
    c += 除数位数;
  } while (MaxValue > 除数);
  return std::trunc(value / std::pow(10.0, c));
}

void Character::RedrawHealthBar(double max) {
  if (HealthBar == nullptr) return;
  HealthBar->set(static_cast<float>(CalHealth(curHealth, max)), 0.0f, static_cast<float>(CalHealth(max, max)));
}

void Character::StartAttack() {
  if (attackTimer_) loop().stop(attackTimer_);
  attackTimer_ = startRoutine(WaitToAttack());
}

void Character::StopAttack() {
  if (attackTimer_) loop().stop(attackTimer_);
  attackTimer_ = {};
  stopAllRoutines();
  CombatCtl = false;
}

Routine Character::WaitToAttack() { return BaseAttackLoop(this); }

Routine Character::BaseAttackLoop(Character* self) {
  self->CombatCtl = true;
  while (self->CombatCtl) {
    co_await RealSeconds{1.0f / self->AttackSpeed / self->CombatSpeed()};
    if (self->AttackEvent != nullptr) self->AttackEvent->Broadcast();
  }
}

}  // namespace lunhui
