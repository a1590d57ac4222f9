#pragma once
// The data of one boss: its strength, its rewards and its texts. The same record serves the
// boss ladder, the void bosses and the soul lamp boss; only the last two apply the powers of ten
// (the 增幅位数 fields). Filled in from the game data; 战胜次数 is the only field that changes in
// play (the defeats of the current cycle, stored by the boss's controller). The record lives with
// the game data, which reads it, below the boss controllers that hold it.
#include <cstdint>
#include <string>

namespace lunhui {

struct BOSSDate {
  std::int32_t 序号 = 0;  // 1 to 5; links a ladder boss with the void boss of the same number
  std::int32_t 战胜次数 = 0;
  std::int32_t Award1_寿命 = 1;     // battles per life
  std::int32_t Award1_吸血率 = 0;   // declared with the record; no rule reads it
  float Award2_攻速 = 0.5f;         // attack speed
  double Award2_每级成长增幅 = 5;   // per-level growth, percent
  float Award2_等级获取效率 = 1;    // rank-gain efficiency; 1 is +100 %
  std::string 个体奖励文本;
  std::string 挑战极限建议;
  double SoulRank = 0;  // soul rank requirement, and the boss's rank
  double BOSSSoul增幅位数 = 0;
  std::string NameOrType;  // shown on the combat display while the boss fights
  double CombatEffRange = 1;
  double BOSSHealthEffRange = 1;
  double BOSSAttackEffRange = 1;
  double BOSSDefenseEffRange = 1;
  double BOSSAllProperty增幅位数 = 0;
  double LifeLevel = 1;
  double BOSSLevellife增幅位数 = 0;
  std::int32_t LeechRate = 0;  // percent of the damage it deals that it heals
  float ExpRange = 1;          // experience factor of the victory
  float AttackSpeed = 1;

  friend bool operator==(const BOSSDate&, const BOSSDate&) = default;
};

}  // namespace lunhui
