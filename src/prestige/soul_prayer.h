#pragma once
// The soul prayer (灵魂祈求): a levelled upgrade bought with soul crystals. Raising the level from
// n to n + 1 costs 300 + 100n crystals (a reserve of 100 stays) and adds n + 1 to the effect, so
// the effect at level L is L(L + 1) / 2; every sublimation grants (effect + 1) times the crystals.
// A press buys up to 100 levels; above level 10000 it jumps straight to the limit for free.
// The level limit grows with the soul lamp boss's floor, and at very high levels with each
// sublimation. Neither a sacrifice nor a sublimation resets it.
#include <cstdint>
#include <string>

#include "combat/controller_links.h"
#include "core/component.h"
#include "core/peer.h"
#include "platform/save_store.h"
#include "platform/subscription.h"
#include "platform/widgets.h"

namespace lunhui {

class SublimationAbility_SoulPrayer : public SoulTrackLink, public Component {
 public:
  static constexpr const char* CurLvSave = "CurSoulPrayerLv";
  static constexpr const char* CurEffectSave = "CurSoulPrayerEffect";
  static constexpr const char* UpLimitForSublimateSave = "UpLimitForSublimate";
  static constexpr std::int32_t kLevelsPerPress = 100;
  static constexpr double kJumpAbove = 10000;  // from here a press jumps to the limit
  static constexpr double kReserve = 100;      // crystals that stay after a level

  explicit SublimationAbility_SoulPrayer(SaveStore& store) : store_(store) {}

  struct Links {
    Peer<SublimationLink> sublimation;
    Peer<LadderBossLink> ladderBoss;
    Peer<SoulLampBossLink> soulLampBoss;
  };
  // Without the sublimation there are no crystals to spend; an absent soul lamp boss stands at
  // floor 1.
  void link(const Links& l) { links_ = l; }

  // Tunable: a stored level above its limit is cut back on load only above this level (the
  // levels below the jump were bought one by one and are kept).
  double CorrectionToleranceLevel = 10000;

  // Widgets.
  Button* UpgradeBtn = nullptr;
  Label* AbiliatyLvText = nullptr;
  Label* UseEffectText = nullptr;
  Label* TotalEffectText = nullptr;
  Label* ConsumeText = nullptr;

  double UpLimitForSublimate = 0;

  double CurLv() const { return curLv; }
  double CurEffect() const override { return curEffect; }
  void SetCurEffect(double value);
  double ConsumeCount() const { return Cost(curLv); }
  double UseEffect() const { return curLv + 1; }
  double LevelLimit() const;
  double CurLevelLimit() const { return curLevelLimit; }
  std::int32_t UpCount() const { return upCount; }

  // One press of the prayer.
  void UpgradeBtnEvent();
  // Whether a press would pray: crystals for the next level with the reserve left, and the level
  // below its limit; and, when not, why, for the player.
  bool CanPray() const;
  std::string WhyNotPray() const;
  void OnSublimation();

  void create() override;
  void activate() override;
  void destroy() override;

 private:
  Links links_;
  void SetCurLv(double value);
  void ShowLevel();   // level, next effect and cost
  void ShowEffect();  // total effect
  // Levels one at a time, at most kLevelsPerPress, while the crystals and the limit allow.
  void Upgrade(double& soulSPAR);
  // A stored level above its limit (and above the tolerance) is cut back, with a penalty.
  void CorrectLoadedLevel();
  double Floor() const { return links_.soulLampBoss->CurLevel(); }
  static double Cost(double level) { return 300 + 100 * level; }

  SaveStore& store_;
  double curLv = 0;
  double curEffect = 0;
  std::int32_t upCount = 0;
  double curLevelLimit = 0;
  Subscription sublimation_;
  Subscription click_;
};

}  // namespace lunhui
