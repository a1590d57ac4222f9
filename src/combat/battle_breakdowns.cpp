// The formulas of what a victory brings, written once for the settlement's numbers and for the
// breakdown panel's factors.
#include <cmath>

#include "combat/battle_system.h"
#include "combat/enemy.h"

namespace lunhui {

namespace {
constexpr double kTwoThirdsAsFloat = 0.6666666865348816;   // 2/3 in single precision
constexpr double kFiveSeventhsAsFloat = 0.7142857313156128;  // 5/7 in single precision
}  // namespace

// Damps the enemy rank into its power: at rank 1,000,000 the exponent 0.5 gives 1,000, and two
// thirds gives about 10,000.
double BattleSystem::PowerExponent() const { return links_.others.soulLampBoss->IsLastGame() ? kTwoThirdsAsFloat : 0.5; }

// With V = double this is a number, with Term the tree of named factors. Power 100, experience
// factor 1, 5 extra ad ranks, ad factor 1, boss bonus 0.5 and soul factor 2 give (5 + 100) * 1.5 *
// 2 = 315.
template <class V>
V BattleSystem::LevelGain(double power) const {
  const double bossExp = static_cast<double>(links_.others.ladderBoss->ExpAddition());
  const V experience = group<V>("基础经验", named<V>("广告额外等级", links_.others.ads->ExtraRankPerVictory()) +
                                                group<V>("敌人经验", named<V>("敌人威力", power) *
                                                                         named<V>("敌人经验系数", static_cast<double>(links_.enemy->ExpRange))));
  return group<V>("每场胜利等级",
                  experience * group<V>("经验倍率", named<V>("广告经验倍率", links_.others.ads->ExpAddition()) + named<V>("BOSS经验加成", bossExp)) *
                      named<V>("灵魂原型加成", links_.others.immo->TotalExpBonus()));
}

template <class V>
V BattleSystem::StoneDrawTop() const {
  // At raw rank 500 the ratio is 1 and the top is 1 + 1 = 2; the added 1 keeps the top from
  // falling below 1 at low ranks.
  const V ratio = group<V>("等级比", named<V>("敌人等级", links_.enemy->RawRank()) / named<V>("等级基数", 500));
  return group<V>("随机上限", group<V>("等级掉落", power(ratio, named<V>("掉落指数", kFiveSeventhsAsFloat))) + named<V>("保底", 1));
}

template <class V>
V BattleSystem::StoneDrop(V draw) const {
  // The state is tested too, so a curEnemyType of 2 multiplies nothing outside an ordinary battle.
  const double factor = SystemState == BattleStates::BattleState && curEnemyType == 2 ? 10 : 1;
  // Truncation comes last: a draw of 1.5 from a multi-reward enemy at rate 1 yields 15, not 10.
  return truncated(group<V>("取整前", named<V>("多宝怪倍率", factor) *
                                         group<V>("随机取值乘掉率", std::move(draw) * named<V>("广告掉率", links_.others.ads->StoneDropRate()))));
}

// The template bodies stand only in this source file, so callers of the double versions elsewhere
// link against these instantiations.
template double BattleSystem::LevelGain<double>(double) const;
template double BattleSystem::StoneDrawTop<double>() const;
template double BattleSystem::StoneDrop<double>(double) const;

Term BattleSystem::LevelGainBreakdown() const {
  const double rank = links_.enemy->Rank();
  const auto cached = rankPowDic.find(rank);
  // A rank missing from the cache is computed but not added, since this method is const.
  return LevelGain<Term>(cached != rankPowDic.end() ? cached->second : std::pow(rank, PowerExponent()));
}

Term BattleSystem::StoneDropBreakdown() const {
  return group<Term>("每种属性石最多", StoneDrop<Term>(group<Term>("随机取值(最多)", StoneDrawTop<Term>())));
}

}  // namespace lunhui
