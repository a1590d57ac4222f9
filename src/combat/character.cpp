#include "combat/character.h"

#include <cmath>
#include <iterator>

namespace lunhui {

namespace {

// 10^0 to 10^22, every one of them a double exactly (as pow gives them): the stat texts round
// several values after every change of a stat, and pow is the larger part of their cost.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

double powerOfTen(int exponent) {
  if (exponent >= 0 && exponent < static_cast<int>(std::size(kPowersOfTen))) return kPowersOfTen[exponent];
  return std::pow(10.0, exponent);
}

}  // namespace

double RoundHalfEven(double value, int digits) {
  const double scale = powerOfTen(digits);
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
    self->combatant().attackEvent->Broadcast();
  }
}

}  // namespace lunhui
