#pragma once
// What the combat controller and the combatants ask of controllers that live beside them:
// the sacrifice, sublimation and reincarnation controllers, the ad boost, the three boss
// controllers and the equipment shop, and what the sacrifice controller asks of soul
// strengthening. Each of those controllers implements its link; the main screen wires them.
// A link that is not wired (its controller is not on the screen) is absent: it points at a
// do-nothing controller that gives the neutral value (false, 0 for an addition, 1 for a factor,
// no button) and whose hooks do nothing.
#include <cstdint>

#include "core/peer.h"
#include "core/phased_notification.h"
#include "platform/notification.h"
#include "platform/widgets.h"

namespace lunhui {

// The phases of the reactions to a sacrifice (OnImmo), in the order they run.
enum class ImmoPhase {
  // Each layer back to its start: the combatant's equipment, soul rank and level; the ladder's
  // bosses and rewards (with the void bosses' life length); the shop's counts; reincarnation's
  // totals; the combat controller's rank, battle count and stones.
  Reset,
  // The combat controller counts the rank caps from the power just reset, chooses the next rank
  // and starts the first battle of the new life.
  Choose,
  // Texts that describe the settled state (the rank tip).
  Show,
  Count
};

// The phases of the reactions to a sublimation (OnSublimation), in the order they run; the
// sacrifice it performs has run its own phases before.
enum class SublimationPhase {
  // Each layer back to its start: the combatant's life level, the void bosses and the life
  // length, reincarnation's upgrades and points, the strengthening levels, the stone effects.
  Reset,
  // What the grown crystal count raises: the ladder's life-level addition, the soul prayer's limit.
  Grow,
  // The combat controller's rank caps, counted from the power just reset (with automatic
  // sublimation on, the void bosses just revived fall to them).
  Recount,
  Count
};

// The sacrifice controller (献祭).
class ImmoLink {
 public:
  virtual ~ImmoLink() = default;
  virtual bool HasImmo() const = 0;
  virtual double SoulPrototype() const = 0;
  virtual double TotalExpBonus() const = 0;
  virtual Button* SacrificeButton() = 0;
  virtual void ExecuteImmo() = 0;
  // The sacrifice a sublimation performs: soul prototype back to 0, then the sacrifice's resets.
  virtual void ExecuteRetroImmo() = 0;
  // Stores, relabels and tells every sacrifice ability (the soul-prototype income adds through it).
  virtual void SetSoulPrototype(double value) = 0;

  PhasedNotification<ImmoPhase> OnImmo;
  Notification OnSoulPrototypeChange;
};

// The sublimation controller (升华).
class SublimationLink {
 public:
  virtual ~SublimationLink() = default;
  virtual double SoulSPAR() const = 0;
  // At least one sublimation has been performed (it never goes back to false).
  virtual bool HasSublimation() const = 0;
  // The sublimation button: the fall of the fifth void boss makes it clickable.
  virtual Button* SublimationButton() = 0;
  virtual void ExecuteSublimation() = 0;
  // Stores, writes and raises OnSoulSPARChange: the soul prayer and the soul lamp spend
  // crystals through it.
  virtual void SetSoulSPAR(double value) = 0;

  // Raised as a sublimation begins, before its own sacrifice raises the sacrifice's OnImmo.
  Notification BeforeSublimation;
  PhasedNotification<SublimationPhase> OnSublimation;
  Notification OnSoulSPARChange;
};

// The reincarnation controller (轮回): the two running totals that the combatant and the combat
// controller read, which offline combat adds to by its tunable steps; the reincarnation at the
// end of a life and the upgrades bought after it.
class RecurrentLink {
 public:
  virtual ~RecurrentLink() = default;
  double FinalDamageAdditionPerCount = 1.0;
  double SoulRankGrouthPerCount = 1.0;
  virtual double TotalFinalDamageAddition() const = 0;
  virtual void SetTotalFinalDamageAddition(double value) = 0;
  virtual double TotalSoulRankGrouth() const = 0;
  virtual void SetTotalSoulRankGrouth(double value) = 0;
  virtual std::int32_t UpgradeCount() const = 0;
  // The amplification of the RecurrentPower ability: 1 + level / 100 while it is unlocked.
  virtual double RecurrentPowerFactor() const = 0;
  virtual void ProcessRecurrent() = 0;
  virtual void UpgradeMaxRecurrentSystem() = 0;
  virtual void UpdateRecurrentUI() = 0;
};

// The ad boost controller: its factors, read at the moment of use.
class AdsLink {
 public:
  virtual ~AdsLink() = default;
  virtual std::int32_t ExtraRankPerVictory() const = 0;
  virtual double ExpAddition() const = 0;
  virtual double StoneDropRate() const = 0;
  virtual float CombatSpeed() const = 0;
  // The boost time left in seconds (0 to 86400), which offline combat spends and writes back.
  virtual std::int32_t AdditionDuration() const = 0;
  virtual void SetAdditionDuration(std::int32_t seconds) = 0;
};

// What every boss controller offers the combat controller at the start, victory and end of
// every battle.
class BossLink {
 public:
  virtual ~BossLink() = default;
  virtual void OtherBattleStart() = 0;
  virtual void OtherBattleEnd() = 0;
  virtual void BattleVictory() = 0;
  virtual Button* BattleBtn() = 0;
  // The combat controller switches the battle buttons of all three controllers together; a
  // controller with a reason to keep its button off (the soul lamp's last floor) says so here.
  virtual void SetBattleBtnInteractable(bool enable) {
    if (Button* button = BattleBtn()) button->setInteractable(enable);
  }
};

// The boss ladder.
class LadderBossLink : public BossLink {
 public:
  virtual float ExpAddition() const = 0;
  // The efficiency of life-level gains, shown by the sublimation.
  virtual double LifeLevelAddition() const = 0;
  // Written by the soul prayer's load-time correction.
  virtual void SetLifeLevelAddition(double value) = 0;
  virtual void ResetWhenRecurrent() = 0;
  virtual void CheckAllBOSS() = 0;
};

// The void bosses.
class VoidBossLink : public BossLink {
 public:
  virtual void BattleFail() = 0;
  virtual void CheckAllBOSS(double rank) = 0;
  virtual bool BOSSLive(int number) const = 0;  // 1 to 5
  // The ladder's sacrifice reaction hands the life length over to the void bosses.
  virtual void OnImmo() = 0;
  // Whether a loss to the hammer-stone boss has switched the soul-prototype protection on.
  virtual bool PrototypeProtectionEnabled() const = 0;

  // Raised after each won void boss battle and at each sublimation's reset.
  Notification OnAfterVictory;
};

// The soul lamp boss.
class SoulLampBossLink : public BossLink {
 public:
  virtual bool IsLastGame() const = 0;
  // The floor to fight next (1 at the start): it gates the soul lamp's steps and sets the soul
  // prayer's level limit and a soul strengthening entry's limit.
  virtual double CurLevel() const = 0;

  // Raised after each won floor.
  Notification OnAfterVictory;
};

// A soul strengthening entry, as the prestige layers see it: the soul prototype that its current
// level cost, which raises the yield of every sacrifice; and its re-check of whether it is open,
// which the sublimation asks for once its flag is loaded.
class SoulStrengtheningLink {
 public:
  virtual ~SoulStrengtheningLink() = default;
  virtual double P花费灵魂数() const = 0;
  virtual void CheckUnlock() = 0;
  // Rewrites its limit text; the soul lamp boss asks for it whenever its floor changes (the
  // limit of one entry counts floors).
  virtual void Reset强化上限Text() = 0;
};

// The equipment shop list.
class EquipmentShopLink {
 public:
  virtual ~EquipmentShopLink() = default;
  virtual void AutoBugEquipment() = 0;
};

// A soul upgrade track (the soul prayer, the soul lamp) as the sublimation sees it: its effect
// multiplies the crystals of every sublimation.
class SoulTrackLink {
 public:
  virtual ~SoulTrackLink() = default;
  virtual double CurEffect() const = 0;
};

// The do-nothing controllers that an absent link points at (controller_links.cpp).
template <> struct AbsentPeer<ImmoLink> { static ImmoLink& instance(); };
template <> struct AbsentPeer<SublimationLink> { static SublimationLink& instance(); };
template <> struct AbsentPeer<AdsLink> { static AdsLink& instance(); };
template <> struct AbsentPeer<LadderBossLink> { static LadderBossLink& instance(); };
template <> struct AbsentPeer<VoidBossLink> { static VoidBossLink& instance(); };
template <> struct AbsentPeer<SoulLampBossLink> { static SoulLampBossLink& instance(); };
template <> struct AbsentPeer<SoulStrengtheningLink> { static SoulStrengtheningLink& instance(); };
template <> struct AbsentPeer<EquipmentShopLink> { static EquipmentShopLink& instance(); };
template <> struct AbsentPeer<SoulTrackLink> { static SoulTrackLink& instance(); };

}  // namespace lunhui
