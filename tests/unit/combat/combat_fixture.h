#pragma once
// The game's own main screen assembly (MainAssembly, linked and ordered as the player runs it)
// over a virtual clock and an in-memory save, for the tests of the battle: the sublimation and
// ad controllers are tiny fakes whose values a test sets; so are the sacrifice controller and
// the three boss controllers (which write the hooks the combat controller calls into one log),
// unless a fixture asks for the real ones. Every ability is present but locked until a test
// unlocks it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/rewarded_ad_tool.h"
#include "bosses/bosses_module.h"
#include "combat/battle_system.h"
#include "combat/combat_module.h"
#include "combat/combat_ui_system.h"
#include "combat/controller_links.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "core/event_channel.h"
#include "platform/frame_loop.h"
#include "platform/random.h"
#include "platform/save_store.h"
#include "platform/widgets.h"
#include "prestige/immo_abilities.h"
#include "prestige/immo_ability_seckiller.h"
#include "prestige/immo_ablity_on_btn_set_rank.h"
#include "prestige/immo_system.h"
#include "prestige/prestige_module.h"
#include "prestige/recurrent_system.h"
#include "prestige/sublimation_abilities.h"
#include "shell/main_assembly.h"
#include "shell/shell_module.h"
#include "shell/stat_panels.h"
#include "support/test_platform.h"
#include "unit/game_screen.h"

namespace lunhui::testing {

class FakeImmo : public ImmoLink {
 public:
  bool hasImmo = false;
  double soulPrototype = 0;
  double totalExpBonus = 1;
  Button* button = nullptr;
  int immoCount = 0;

  bool HasImmo() const override { return hasImmo; }
  double SoulPrototype() const override { return soulPrototype; }
  double TotalExpBonus() const override { return totalExpBonus; }
  Button* SacrificeButton() override { return button; }
  // A sacrifice as far as the combat layer sees it: the flag, then the notification.
  void ExecuteImmo() override {
    ++immoCount;
    hasImmo = true;
    OnImmo.invoke();
  }
  // The sublimation's sacrifice: the soul prototype goes first, so the resets see 0.
  void ExecuteRetroImmo() override {
    ++retroImmoCount;
    hasImmo = true;
    SetSoulPrototype(0);
    OnImmo.invoke();
  }
  void SetSoulPrototype(double value) override {
    soulPrototype = value;
    OnSoulPrototypeChange.invoke();
  }
  int retroImmoCount = 0;
};

class FakeSublimation : public SublimationLink {
 public:
  double soulSPAR = 0;
  bool hasSublimation = false;
  Button* button = nullptr;
  int sublimations = 0;
  double SoulSPAR() const override { return soulSPAR; }
  bool HasSublimation() const override { return hasSublimation; }
  Button* SublimationButton() override { return button; }
  // A sublimation as far as the combat layer sees it: one more crystal, then the notification.
  void ExecuteSublimation() override {
    ++sublimations;
    soulSPAR += 1;
    if (button != nullptr) button->setInteractable(false);
    OnSublimation.invoke();
  }
  void SetSoulSPAR(double value) override {
    soulSPAR = value;
    OnSoulSPARChange.invoke();
  }
};

class FakeAds : public AdsLink {
 public:
  std::int32_t extraRankPerVictory = 0;
  double expAddition = 1;
  double stoneDropRate = 1;
  float combatSpeed = 1;

  std::int32_t ExtraRankPerVictory() const override { return extraRankPerVictory; }
  double ExpAddition() const override { return expAddition; }
  double StoneDropRate() const override { return stoneDropRate; }
  float CombatSpeed() const override { return combatSpeed; }
  std::int32_t additionDuration = 0;
  std::int32_t AdditionDuration() const override { return additionDuration; }
  void SetAdditionDuration(std::int32_t seconds) override { additionDuration = seconds; }
};

// A boss controller that writes each hook the combat controller calls into a shared log.
template <class Link>
class FakeBoss : public Link {
 public:
  FakeBoss(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log), button_(name_ + ".BattleBtn") {}
  void OtherBattleStart() override { log_.push_back(name_ + ".start"); }
  void OtherBattleEnd() override { log_.push_back(name_ + ".end"); }
  void BattleVictory() override { log_.push_back(name_ + ".victory"); }
  Button* BattleBtn() override { return &button_; }

 protected:
  std::string name_;
  std::vector<std::string>& log_;

 private:
  Button button_;
};

class FakeLadderBoss : public FakeBoss<LadderBossLink> {
 public:
  using FakeBoss::FakeBoss;
  float expAddition = 0;
  float ExpAddition() const override { return expAddition; }
  double lifeLevelAddition = 0;
  double LifeLevelAddition() const override { return lifeLevelAddition; }
  void SetLifeLevelAddition(double value) override { log_.push_back(name_ + ".lifeLevelAddition " + std::to_string(value)); }
  void ResetWhenRecurrent() override { log_.push_back(name_ + ".resetWhenRecurrent"); }
  void CheckAllBOSS() override { log_.push_back(name_ + ".checkAll"); }
};

class FakeVoidBoss : public FakeBoss<VoidBossLink> {
 public:
  using FakeBoss::FakeBoss;
  void BattleFail() override { log_.push_back(name_ + ".fail"); }
  void CheckAllBOSS(double rank) override { log_.push_back(name_ + ".checkAll " + std::to_string(rank)); }
  std::array<bool, 5> live{true, true, true, true, true};  // which void bosses still stand
  bool BOSSLive(int number) const override { return live.at(static_cast<std::size_t>(number - 1)); }
  void OnImmo() override { log_.push_back(name_ + ".onImmo"); }
  bool PrototypeProtectionEnabled() const override { return false; }
};

class FakeSoulLampBoss : public FakeBoss<SoulLampBossLink> {
 public:
  using FakeBoss::FakeBoss;
  bool isLastGame = false;
  double curLevel = 1;
  bool IsLastGame() const override { return isLastGame; }
  double CurLevel() const override { return curLevel; }
};

// Abilities are unlocked by lowering their requirement to what the fakes hold (0).
inline void unlock(ImmoAbility& ability) { ability.needSoulPrototype = 0; }
inline void unlock(SublimationAbility& ability) { ability.NeedSoulSPAR = 0; }

class CombatFixture : public ::testing::Test, protected TestPlatform {
 protected:
  // Which sacrifice controller the game answers to: the fake, whose values a test sets, or the
  // real one, for tests of the sacrifice layer.
  enum class Sacrifice { Fake, Real };
  // Which boss controllers: the fakes that log the combat controller's hooks, or the real ones.
  enum class Bosses { Fake, Real };
  explicit CombatFixture(Sacrifice sacrifice = Sacrifice::Fake, Bosses bosses = Bosses::Fake, GameData gameData = {});

  // Creation and activation of every object in screen order, then every start step.
  void build() { screen.build(); }
  // Another screen over the same platform and save, answering to the same fakes, every ability
  // locked as here; made, not built. A restart, or a screen a test ends while this one stays.
  std::unique_ptr<GameScreen> secondScreen();

  // Sets the battle rank past its cap (the cap itself is tested on its own).
  void setRankUncapped(double rank);
  // Only ordinary enemies (kind 1) or only multi-reward enemies (kind 2) are drawn.
  void drawOnly(int enemyType);
  // Starts an ordinary battle and lets the enemy die at the next beat of the enemy's channel,
  // which draws no random number of its own.
  void startAndWinByEnemyBeat();
  void winByEnemyBeat();
  // Runs the settlement of a finished battle to its end step (display, then end).
  void runSettlement();
  // Opens a page through the bottom row and, where given, a tab of its own row (GameScreen::openPage).
  void openPage(const char* bottomTab, const char* subTab = nullptr) { screen.openPage(bottomTab, subTab); }

  // A widget of a test's own (outside the modules' pages).
  template <class W>
  W& add(const char* id) {
    return widgets.add<W>(id, nullptr);
  }

  GameData data;
  FakeImmo immo;
  FakeSublimation sublimation;
  FakeAds ads;
  std::vector<std::string> bossLog;  // the fake boss controllers' hooks, in the order called
  FakeLadderBoss fakeLadder{"BOSS", bossLog};
  FakeVoidBoss fakeVoid{"Void", bossLog};
  FakeSoulLampBoss fakeLamp{"Lamp", bossLog};
  RewardedAdTool noVideos{nullptr, {}};
  MainAssembly::Fakes fakes_;
  GameScreen screen;
  WidgetTree& widgets = screen.widgets;
  MainAssembly& assembly = screen.assembly;

  CombatModule& combat = assembly.combat();
  ShellModule& shell = assembly.shell();
  PrestigeModule& prestige = assembly.prestige();
  BossesModule& bosses = assembly.bosses();
  ImmoSystem& immoSystem = prestige.immoSystem;
  RecurrentSystem& recurrent = prestige.recurrentSystem;

  ImmoAbility_StoneEffectPlus1& stoneEffectPlus1 = prestige.stoneEffectPlus1;
  ImmoAbility_AutoUseStone& autoUseStone = prestige.autoUseStone;
  ImmoAbility_AutoSetBattleRank& autoSetBattleRank = prestige.autoSetBattleRank;
  ImmoAbility_AutoImmo& autoImmo = prestige.autoImmo;
  ImmoAbility_SoulMove_AttackSpeed& soulMove = prestige.soulMoveAttackSpeed;
  ImmoAbilty_Seckiller& seckiller = prestige.seckiller;
  ImmoAblity_OnBtnSetRank& oneButton = prestige.onBtnSetRank;
  SublimationAbility_AutoSublimation& autoSublimationForSeckill = prestige.sublimationAbilities.autoSublimation;
  SublimationAbility_BloodLock& bloodLock = prestige.sublimationAbilities.bloodLock;
  SublimationAbility_50PerCombo& combo = prestige.sublimationAbilities.perCombo50;
  SublimationAbility_AheadRecurrent& aheadRecurrent = prestige.sublimationAbilities.aheadRecurrent;
  SublimationAbility_StoneEffectMult& stoneEffectMult = prestige.sublimationAbilities.stoneEffectMult;
  SublimationAbility_AutoSetRankLimit& autoSetRankLimit = prestige.sublimationAbilities.autoSetRankLimit;

  Player& player = combat.player;
  Enemy& enemy = combat.enemy;
  CombatUISystem& combatUI = combat.combatUI;
  BattleSystem& battle = combat.battleSystem;
  VoidEventChannel& playerAttackEvent = combat.playerAttackEvent;
  VoidEventChannel& enemyAttackEvent = combat.enemyAttackEvent;
  EnemyPropertyShow& enemyPanel = shell.enemyPropertyShow;
  PlayerPorpertyShow& playerPanel = shell.playerPorpertyShow;
  RankTipsText& rankTips = shell.rankTipsText;

 private:
  MainAssembly::Fakes fakes(Sacrifice sacrifice, Bosses bosses);
};

}  // namespace lunhui::testing
