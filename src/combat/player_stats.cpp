// The player's stat formulas, written once for the numbers and for the breakdown panel.
#include "combat/player.h"

namespace lunhui {

namespace {
// Grouped so that the panel shows the total level as one factor with its two parts beneath.
template <class V>
V TotalLevelOf(double rank, double soulRank) {
  return group<V>("总等级", named<V>("当前等级", rank) + named<V>("灵魂等级", soulRank));
}
}  // namespace

template <class V>
V Player::BasicHealthOf() const {
  // The soul rank counts twice, in the total level and in the soul growth. Level 100, soul rank
  // 200, a growth bonus of 10% and a soul growth of 50 give 300 × 5 × 1.1 = 1650 plus 200 × 5 × 50
  // / 100 = 500, so 2150.
  return group<V>("基础生命",
                  group<V>("等级生命", TotalLevelOf<V>(Rank(), SoulRank()) * named<V>("每级生命", 5) *
                                           named<V>("BOSS成长倍率", GrowthFactor())) +
                      group<V>("灵魂成长生命", named<V>("灵魂等级", SoulRank()) * named<V>("每级生命", 5) *
                                                   named<V>("灵魂成长(%)", SoulGrowth()) / named<V>("百分比", 100)));
}

template <class V>
V Player::BasicAttackOf() const {
  // The order of the factors sets both the rounding of the doubles and the order of the panel's
  // lines.
  return group<V>("基础攻击",
                  group<V>("等级攻击", TotalLevelOf<V>(Rank(), SoulRank()) * named<V>("每级攻击", 2) *
                                           named<V>("BOSS成长倍率", GrowthFactor())) +
                      group<V>("灵魂成长攻击", named<V>("每级攻击", 2) * named<V>("灵魂等级", SoulRank()) *
                                                   named<V>("灵魂成长(%)", SoulGrowth()) / named<V>("百分比", 100)));
}

template <class V>
V Player::BasicDefenseOf() const {
  // A level is worth 1 defense, so no per-level factor appears.
  return group<V>("基础防御",
                  group<V>("等级防御", TotalLevelOf<V>(Rank(), SoulRank()) * named<V>("BOSS成长倍率", GrowthFactor())) +
                      group<V>("灵魂成长防御", named<V>("灵魂等级", SoulRank()) * named<V>("灵魂成长(%)", SoulGrowth()) /
                                                   named<V>("百分比", 100)));
}

template <class V>
V Player::HealthOf() const {
  // The 1 keeps health unchanged without crystals; 3 crystals multiply it by 4.
  return group<V>("生命", group<V>("装备后生命", HealthElement.FinalValue<V>(BasicHealthOf<V>())) *
                              group<V>("灵魂结晶倍率", named<V>("本身", 1) + named<V>("灵魂结晶", links_.sublimation->SoulSPAR())));
}

template <class V>
V Player::AttackOf() const {
  return group<V>("攻击", AttackElement.FinalValue<V>(BasicAttackOf<V>()));
}

template <class V>
V Player::DefenseOf() const {
  return group<V>("防御", DefenseElement.FinalValue<V>(BasicDefenseOf<V>()));
}

// The template bodies are visible only here, so other sources link against these instances. The
// basic stats need no Term line, as the full formulas below instantiate them in this file.
template double Player::BasicHealthOf<double>() const;
template double Player::BasicAttackOf<double>() const;
template double Player::BasicDefenseOf<double>() const;
template double Player::HealthOf<double>() const;
template double Player::AttackOf<double>() const;
template double Player::DefenseOf<double>() const;
template Term Player::HealthOf<Term>() const;
template Term Player::AttackOf<Term>() const;
template Term Player::DefenseOf<Term>() const;

}  // namespace lunhui
