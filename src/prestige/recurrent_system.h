#pragma once
// Reincarnation (轮回): converts the level gained beyond the best earlier life into points,
// which buy upgrade levels; every reincarnation adds the bought level's bonus to two running
// totals, a final-damage bonus and a soul-rank growth bonus, both in percent.
#include "core/peer.h"
#include "core/component.h"
#include <cstdint>
#include <vector>

#include "combat/controller_links.h"
#include "platform/frame_loop.h"
#include "platform/save_store.h"
#include "platform/widgets.h"
#include "prestige/ability.h"

namespace lunhui {

class Player;
class CombatUISystem;

class RecurrentSystem : public Behaviour, public Component, public RecurrentLink {
 public:
  RecurrentSystem(FrameLoop& loop, SaveStore& store) : Behaviour(loop), store_(store) {}

  struct Links {
    Peer<Player> player;
    Peer<CombatUISystem> combatUI;
    Peer<ImmoLink> immo;
    Peer<SublimationLink> sublimation;
    Peer<const Ability> recurrentPower;
  };
  void link(const Links& l) { links_ = l; }

  // Tunables and widgets (the two steps per upgrade level are RecurrentLink's).
  double UpgradeBasicPrice = 30.0;
  float PriceGrouthRate = 1.5f;
  Label* RecurrentNumberText = nullptr;
  Label* RecurrentedAdditionText = nullptr;
  Label* CurPriceText = nullptr;
  Label* CurEffectText = nullptr;
  Label* RecurrentPowerCurEffectText = nullptr;
  Label* LVText = nullptr;
  Button* UpgradeBtn = nullptr;

  double TotalFinalDamageAddition() const override { return totalFinalDamageAddition; }
  void SetTotalFinalDamageAddition(double value) override;
  double TotalSoulRankGrouth() const override { return totalSoulRankGrouth; }
  void SetTotalSoulRankGrouth(double value) override;
  std::int32_t UpgradeCount() const override { return upgradeCount; }
  void SetUpgradeCount(std::int32_t value);
  double CurPrice() const { return curPrice; }
  double RecurrentNumber() const { return recurrentNumber; }

  // Raised at the end of every reincarnation, once its points are counted.
  Notification OnRecurrent;

  void UpgradeRecurrentSystem();
  void UpgradeMaxRecurrentSystem() override;
  void ProcessRecurrent() override;
  void UpdateRecurrentPowerCureffectText();
  void UpdateCurEffectText();
  void UpdateRecurrentUI() override;
  void OnImmo();
  void OnSublimation();

  // Raised at the start of every reincarnation, before any of its writes (the backup of the
  // save before it).
  Notification BeforeRecurrent;

  double RecurrentPowerFactor() const override;

  void create() override;
  void activate() override;
  void start() override;
  void destroy() override;

  // Whether the points exceed the price of the next level.
  bool CanBuyNextLevel() const;

 private:
  void SetRecurrentNumber(double value);
  void RecountPrice();
  void BuyOneLevel();
  void ShowUpgradeEffects();

  SaveStore& store_;
  Links links_;
  double totalFinalDamageAddition = 0;
  double totalSoulRankGrouth = 0;
  std::int32_t upgradeCount = 0;
  double recurrentNumber = 0;
  double curPrice = 30.0;
  std::vector<Subscription> subscriptions_;  // the upgrade button and the two prestige notifications
};

}  // namespace lunhui
