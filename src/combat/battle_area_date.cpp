/*
 * Picks the enemy kind by where one random number falls on stretches as long as the weights, then
 * rolls the experience factor from that kind's range.
 */
#include "combat/battle_area_date.h"

#include "platform/random.h"

namespace lunhui {

BattleAreaEnemyDate BattleAreaDate::ReturnEnemyDate(Random& random) const {
  const float w = awardEnemyUp->IsUnlock() ? 2.0f : 1.0f;
  const float welfare = w * WelfareWeight;
  // At the default weights the multi-reward chance is 5 in 65, or 10 in 70 once awardEnemyUp is
  // unlocked.
  const float r = random.range(0, EliteWeight + (NormalWeight + welfare));
  BattleAreaEnemyDate d;
  if (r < NormalWeight) {
    d.EnemyType = 1;
    d.CombatEffRange = 1;
    d.ExpRange = random.range(NormalExpRange.first, NormalExpRange.second);
  } else if (r < NormalWeight + welfare) {
    d.EnemyType = 2;
    d.CombatEffRange = WelfareCombatEffRange;
    d.ExpRange = random.range(WelfareExpRange.first, WelfareExpRange.second);
  } else {
    d.EnemyType = 3;
    d.CombatEffRange = EliteCombatEffRange;
    d.ExpRange = random.range(NormalExpRange.first, NormalExpRange.second) + 1;
  }
  return d;
}

}  // namespace lunhui
