#pragma once
// The enemy kind table of ordinary battles: mostly ordinary enemies, sometimes a multi-reward
// enemy with half the stats and a far larger experience factor.
#include <utility>

#include "combat/ability_links.h"

namespace lunhui {

class Random;

struct BattleAreaEnemyDate {
  int EnemyType = 1;  // 1 ordinary, 2 multi-reward, 3 elite
  double CombatEffRange = 1;
  float ExpRange = 1;
};

struct BattleAreaDate {
  explicit BattleAreaDate(Peer<const AbilityLink> awardEnemyUpAbility) : awardEnemyUp(awardEnemyUpAbility) {}

  float NormalWeight = 60;
  float WelfareWeight = 5;
  float EliteWeight = 0;
  double WelfareCombatEffRange = 0.5;
  double EliteCombatEffRange = 1.5;
  std::pair<float, float> NormalExpRange{0.9f, 1.25f};
  std::pair<float, float> WelfareExpRange{3.0f, 5.0f};
  Peer<const AbilityLink> awardEnemyUp;

  BattleAreaEnemyDate ReturnEnemyDate(Random& random) const;
};

}  // namespace lunhui
