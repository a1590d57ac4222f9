#pragma once
// The habits of a sensible player, one rule each, in the order they are asked at every look:
//
//   milestones     writes down what has opened (abilities, bosses, equipment, the soul rank)
//   unstick        resets a battle that no longer ends
//   life's end     spends the life's level in the shop, reincarnates, buys reincarnation upgrades
//   sacrifice      sacrifices as soon as the button takes a tap
//   ladder boss    fights the next ladder boss once its power looks sufficient
//   automations    switches every automation on as it unlocks, starts battles
//   stones         uses the attribute stones
//   battle rank    aims the battle rank at what the player's power clears
//
// A later layer (sublimation, void bosses, the soul lamp, the video boost) adds its own rules
// to addSensibleRules at their place in this order; the rules share nothing but the screen and
// the pace log.
#include "host/autoplay.h"

namespace lunhui {

void addSensibleRules(AutoPlayer& player);

// The names under which the milestones are written down.
namespace milestone {
inline constexpr const char* kFirstReincarnation = "第一次轮回";
inline constexpr const char* kFirstSacrifice = "第一次献祭";
inline std::string bossDefeated(const std::string& name) { return "击败 " + name; }
inline std::string firstBought(const std::string& name) { return "首次购买 " + name; }
inline std::string unlocked(const std::string& ability) { return "解锁 " + ability; }
inline std::string soulRankDecade(int decade) { return "灵魂等级 1e" + std::to_string(decade); }
}  // namespace milestone

}  // namespace lunhui
