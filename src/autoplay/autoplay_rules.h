#pragma once
// The habits of a sensible player, one rule each, in the order they are asked at every look:
//
//   milestones     writes down what has opened (abilities, bosses, equipment, the soul rank)
//   video boost    watches a video whenever the boost is about to run out; nothing else is
//                  tapped while the video plays
//   unstick        resets a battle that no longer ends
//   life's end     spends the life's level in the shop, reincarnates, buys reincarnation upgrades
//   sacrifice      sacrifices as soon as the button takes a tap
//   sublimation    sublimates as soon as the button takes a tap
//   crystal tracks buys soul prayer levels and soul lamp steps with the crystals
//   furnace        strengthens with the soul prototype above what the abilities need
//   ladder boss    fights the next ladder boss once its power looks sufficient
//   void boss      fights the next void boss likewise (never the hammer-stone boss)
//   soul lamp      climbs the soul lamp floors as the life level passes them
//   automations    switches every automation on as it unlocks, starts battles
//   stones         uses the attribute stones
//   battle rank    aims the battle rank at what the player's power clears
//
// A later layer adds its own rules to addSensibleRules at their place in this order; the rules
// share nothing but the screen and the pace log.
#include "autoplay/autoplay.h"

namespace lunhui {

// What sets one player apart from another.
struct Habits {
  // Videos watched in one session at most; none: whenever the boost is about to run out.
  std::optional<int> videosPerSession;
};

void addSensibleRules(AutoPlayer& player, const Habits& habits = {});

// Widgets that the rules and the sessions (autoplay_schedule.h) both touch.
namespace screen_ids {
inline constexpr const char* kBattleTab = "BottomBtn[Battle].button";
inline constexpr const char* kBattleCount = "BattleSystem.BattleCountText";
}  // namespace screen_ids

// The names under which the milestones are written down.
namespace milestone {
inline constexpr const char* kFirstReincarnation = "第一次轮回";
inline constexpr const char* kFirstSacrifice = "第一次献祭";
inline constexpr const char* kFirstSublimation = "第一次升华";
inline constexpr const char* kFinalSublimation = "最终的升华";
inline std::string bossDefeated(const std::string& name) { return "击败 " + name; }
inline std::string firstBought(const std::string& name) { return "首次购买 " + name; }
inline std::string unlocked(const std::string& ability) { return "解锁 " + ability; }
inline std::string furnaceOpened(const std::string& entry) { return "开启熔炉 " + entry; }
inline std::string soulLampFloor(int floor) { return "魂灯 第" + std::to_string(floor) + "层"; }
inline std::string soulRankDecade(int decade) { return "灵魂等级 1e" + std::to_string(decade); }
}  // namespace milestone

}  // namespace lunhui
