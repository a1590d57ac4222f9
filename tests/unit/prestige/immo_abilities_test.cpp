#include "prestige/immo_abilities.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "ads/rewarded_ad_tool.h"
#include "core/digital_conversion_tool.h"
#include "data/game_data.h"
#include "equipment/equipment_module.h"
#include "platform/frame_loop.h"
#include "platform/save_store.h"
#include "platform/widgets.h"
#include "prestige/immo_ability_seckiller.h"
#include "prestige/immo_ablity_on_btn_set_rank.h"
#include "prestige/immo_system.h"
#include "prestige/prestige_module.h"
#include "prestige/recurrent_system.h"
#include "shell/main_assembly.h"
#include "support/test_platform.h"
#include "unit/combat/combat_fixture.h"

namespace lunhui {
namespace {

using testing::kNever;

// The void bosses, each alive or fallen as a test sets (an absent controller answers "alive").
class FakeVoidBosses : public VoidBossLink {
 public:
  std::array<bool, 6> live{true, true, true, true, true, true};  // index 1 to 5
  void OtherBattleStart() override {}
  void OtherBattleEnd() override {}
  void BattleVictory() override {}
  Button* BattleBtn() override { return nullptr; }
  void BattleFail() override {}
  void CheckAllBOSS(double) override {}
  bool BOSSLive(int number) const override { return live.at(number); }
  void OnImmo() override {}
  bool PrototypeProtectionEnabled() const override { return false; }
};

// The boss ladder as far as the instant kill sees it: the sweeps that clear it.
class FakeLadder : public LadderBossLink {
 public:
  int instantClears = 0;
  void OtherBattleStart() override {}
  void OtherBattleEnd() override {}
  void BattleVictory() override {}
  Button* BattleBtn() override { return nullptr; }
  float ExpAddition() const override { return 0; }
  double LifeLevelAddition() const override { return 0; }
  void SetLifeLevelAddition(double) override {}
  void ResetWhenRecurrent() override {}
  void CheckAllBOSS() override { ++instantClears; }
};

// The soul panel's abilities on the game's screen, with the shipped game data, over the real
// sacrifice and reincarnation controllers; the void bosses and the ladder are fakes, and so is
// the sublimation controller. Every sublimation ability (automatic sublimation until a test
// unlocks it) and every equipment's acting ability stays locked.
class AbilityPanel : public ::testing::Test, protected TestPlatform {
 protected:
  struct Entry {
    std::string name;
    ImmoAbility* ability;
  };

  AbilityPanel() {
    screen.lockActingAbilities();
    screen.lockSublimationAbilities();
  }

  std::vector<Entry> all() {
    return {{"ImmoAblity_OnBtnSetRank", &oneButton},
            {"ImmoAbility_AutoSetBattleRank", &autoSetBattleRank},
            {"ImmoAbility_AutoUseStone", &autoUseStone},
            {"ImmoAbility_AutoBugEquipment", &autoBugEquipment},
            {"ImmoAbility_AutoUpgradeRecurrent", &autoUpgradeRecurrent},
            {"ImmoAbility_StoneEffectPlus1", &stoneEffectPlus1},
            {"ImmoAbility_AutoImmo", &autoImmo},
            {"ImmoAbility_RecurrentPower", &recurrentPower},
            {"ImmoAbility_FourCombatSpeed", &fourCombatSpeed},
            {"ImmoAbility_BOSSGetLifeLevel", &bossGetLifeLevel},
            {"ImmoAbility_SecKillBOSS", &secKillBOSS},
            {"ImmoAbility_SoulMove_AttackSpeed", &soulMove},
            {"ImmoAbilty_Seckiller", &seckiller}};
  }

  // Creation and activation of every object in screen order, then every start step.
  void build() { screen.build(); }
  // The soul page's sacrifice tab, where the icons are pressed.
  void openImmoPage() { screen.openPage("BottomBtn[Soul].button", "SoulUIBottonBtn[Immo].button"); }

  void defeatVoidBosses() { voidBosses.live.fill(false); }
  void unlockAutoSublimation() { testing::unlock(prestige.sublimationAbilities.autoSublimation); }

  GameData data = GameData::builtIn();
  FakeVoidBosses voidBosses;
  FakeLadder ladder;
  testing::FakeSublimation sublimation;
  RewardedAdTool noVideos{nullptr, {}};
  testing::GameScreen screen{platform, data, noVideos,
                             {.sublimation = &sublimation, .ladderBoss = &ladder, .voidBoss = &voidBosses}};
  WidgetTree& widgets = screen.widgets;
  MainAssembly& assembly = screen.assembly;
  PrestigeModule& prestige = assembly.prestige();
  ImmoSystem& immo = prestige.immoSystem;
  RecurrentSystem& recurrent = prestige.recurrentSystem;
  Label& infText = *prestige.immoInfText();
  Label& additions = *recurrent.RecurrentedAdditionText;

  ImmoAbility_AutoBugEquipment& autoBugEquipment = prestige.autoBugEquipment;
  ImmoAbility_AutoImmo& autoImmo = prestige.autoImmo;
  ImmoAbility_AutoSetBattleRank& autoSetBattleRank = prestige.autoSetBattleRank;
  ImmoAbility_AutoUpgradeRecurrent& autoUpgradeRecurrent = prestige.autoUpgradeRecurrent;
  ImmoAbility_AutoUseStone& autoUseStone = prestige.autoUseStone;
  ImmoAbility_BOSSGetLifeLevel& bossGetLifeLevel = prestige.bossGetLifeLevel;
  ImmoAbility_FourCombatSpeed& fourCombatSpeed = prestige.fourCombatSpeed;
  ImmoAbility_RecurrentPower& recurrentPower = prestige.recurrentPower;
  ImmoAbility_SecKillBOSS& secKillBOSS = prestige.secKillBOSS;
  ImmoAbility_SoulMove_AttackSpeed& soulMove = prestige.soulMoveAttackSpeed;
  ImmoAbility_StoneEffectPlus1& stoneEffectPlus1 = prestige.stoneEffectPlus1;
  ImmoAbilty_Seckiller& seckiller = prestige.seckiller;
  ImmoAblity_OnBtnSetRank& oneButton = prestige.onBtnSetRank;
};

TEST_F(AbilityPanel, EveryAbilityUnlocksAtExactlyItsRequirementAndLocksOneBelow) {
  defeatVoidBosses();  // the two abilities with a boss condition are judged by soul prototype here
  build();
  for (const Entry& e : all()) {
    const ImmoAbility& a = *e.ability;
    immo.SetSoulPrototype(a.needSoulPrototype);
    EXPECT_TRUE(a.IsUnlock()) << e.name;
    EXPECT_EQ(a.image->colour(), a.UnlockColor) << e.name;
    EXPECT_EQ(a.NeedText->text(), "已解锁") << e.name;
    immo.SetSoulPrototype(a.needSoulPrototype - 1);
    EXPECT_FALSE(a.IsUnlock()) << e.name;
    EXPECT_EQ(a.image->colour(), a.LockColor) << e.name;
    EXPECT_EQ(a.NeedText->text().rfind("需灵魂原型" + DigitalConversionTool::FormatNumberWithEquip(a.needSoulPrototype), 0), 0u)
        << e.name << ": " << a.NeedText->text();
  }
}

TEST_F(AbilityPanel, TheShippedRequirementsUnlockTheAbilitiesOneAfterAnother) {
  std::set<double> needs;
  for (const Entry& e : all()) {
    const AbilityData& data = GameData::builtIn().ability(e.name);
    EXPECT_FALSE(data.info.empty()) << e.name << " has no entry in the game data";
    EXPECT_GE(data.need, 1) << e.name;
    EXPECT_FALSE(data.lockColour == data.unlockColour) << e.name;
    EXPECT_TRUE(needs.insert(data.need).second) << e.name << " unlocks together with another ability";
  }
  // The automatic rank choice takes the one-button rank, which shows its reminder while locked.
  EXPECT_GT(autoSetBattleRank.needSoulPrototype, oneButton.needSoulPrototype);
}

TEST_F(AbilityPanel, TheFirstCheckComesFromTheStartStepWithNothingStored) {
  build();
  for (const Entry& e : all()) {
    EXPECT_EQ(e.ability->image->colour(), e.ability->LockColor) << e.name;
    EXPECT_NE(e.ability->NeedText->text(), "") << e.name;
  }
  EXPECT_FALSE(autoImmo.AutoImmoBtn->interactable());
  EXPECT_FALSE(autoSetBattleRank.AutoSetBattleRank->interactable());
}

TEST_F(AbilityPanel, ALoadedSoulPrototypeShowsItsUnlocksFromTheFirstFrame) {
  store.writeBool("HasImmo", true);
  store.writeDouble("SoulPrototype", autoImmo.needSoulPrototype);
  build();
  EXPECT_TRUE(autoImmo.AutoImmoBtn->interactable());
  EXPECT_EQ(autoImmo.image->colour(), autoImmo.UnlockColor);
}

TEST_F(AbilityPanel, TheToggleButtonsFollowTheirAbilityBothWays) {
  build();
  struct Case {
    ImmoAbility* ability;
    Button* button;
  };
  for (Case c : {Case{&autoImmo, autoImmo.AutoImmoBtn}, Case{&autoSetBattleRank, autoSetBattleRank.AutoSetBattleRank}}) {
    immo.SetSoulPrototype(c.ability->needSoulPrototype);
    EXPECT_TRUE(c.button->interactable()) << c.button->id();
    immo.SetSoulPrototype(c.ability->needSoulPrototype - 1);
    EXPECT_FALSE(c.button->interactable()) << c.button->id();
  }
}

TEST_F(AbilityPanel, ASublimationLocksEveryAbilityButThoseWhoseRequirementWasLifted) {
  defeatVoidBosses();
  store.writeDouble("SoulPrototype", 1e6);
  build();
  for (const Entry& e : all()) ASSERT_TRUE(e.ability->IsUnlock()) << e.name;
  // What the sublimation abilities of the four speeds and of the one-button rank do.
  fourCombatSpeed.needSoulPrototype = 0;
  oneButton.needSoulPrototype = 0;
  immo.ExecuteRetroImmo();
  for (const Entry& e : all()) {
    const bool lifted = e.ability == &fourCombatSpeed || e.ability == &oneButton;
    EXPECT_EQ(e.ability->IsUnlock(), lifted) << e.name;
    EXPECT_EQ(e.ability->image->colour(), lifted ? e.ability->UnlockColor : e.ability->LockColor) << e.name;
  }
  EXPECT_FALSE(autoImmo.AutoImmoBtn->interactable());
  EXPECT_FALSE(autoSetBattleRank.AutoSetBattleRank->interactable());
}

TEST_F(AbilityPanel, SoulMoveWaitsForTheFirstVoidBossHoweverMuchSoulPrototype) {
  store.writeDouble("SoulPrototype", 1e12);
  voidBosses.live[2] = false;  // another void boss does not count
  build();
  EXPECT_FALSE(soulMove.IsUnlock());
  EXPECT_EQ(soulMove.NeedText->text(),
            "需灵魂原型" + DigitalConversionTool::FormatNumberWithEquip(soulMove.needSoulPrototype) + "\n且击败第1个虚空BOSS");
  voidBosses.live[1] = false;
  soulMove.CheckUnlock();  // as the void boss controller calls it after its victory
  EXPECT_TRUE(soulMove.IsUnlock());
  EXPECT_EQ(soulMove.image->colour(), soulMove.UnlockColor);
}

// Every void boss alive, as a screen without the void boss controller answers.
TEST_F(AbilityPanel, SoulMoveIsLockedWhileTheVoidBossesAreNotOnTheScreen) {
  store.writeDouble("SoulPrototype", 1e12);
  build();
  EXPECT_FALSE(soulMove.IsUnlock());
}

enum class Soul { None, OneBelowNeed, AtNeed };

struct SeckillCase {
  bool autoSublimation, secondVoidBossDefeated;
  Soul soul;
  bool unlocked;
};

class SeckillerRule : public AbilityPanel, public ::testing::WithParamInterface<SeckillCase> {};

TEST_P(SeckillerRule, AutomaticSublimationOrSoulPrototypeWithTheSecondVoidBoss) {
  const SeckillCase c = GetParam();
  if (c.autoSublimation) unlockAutoSublimation();
  voidBosses.live[2] = !c.secondVoidBossDefeated;
  const double need = seckiller.needSoulPrototype;
  store.writeDouble("SoulPrototype", c.soul == Soul::None ? 0 : c.soul == Soul::AtNeed ? need : need - 1);
  build();
  EXPECT_EQ(seckiller.IsUnlock(), c.unlocked) << c.autoSublimation << c.secondVoidBossDefeated << static_cast<int>(c.soul);
  loop.advance(0.2);
  EXPECT_EQ(ladder.instantClears, c.unlocked ? 1 : 0) << "the unlock of the start step clears the ladder once";
}

INSTANTIATE_TEST_SUITE_P(Table, SeckillerRule,
                         ::testing::Values(SeckillCase{true, false, Soul::None, true},
                                           SeckillCase{false, true, Soul::AtNeed, true},
                                           SeckillCase{false, true, Soul::OneBelowNeed, false},
                                           SeckillCase{false, false, Soul::AtNeed, false},
                                           SeckillCase{true, true, Soul::None, true}));

TEST_F(AbilityPanel, SeckillersUnlockClearsTheLadderATenthOfARealSecondLater) {
  voidBosses.live[2] = false;
  build();
  immo.SetSoulPrototype(seckiller.needSoulPrototype);
  loop.advance(0.09, 0.005);
  EXPECT_EQ(ladder.instantClears, 0);
  loop.advance(0.02, 0.005);
  EXPECT_EQ(ladder.instantClears, 1);
}

// The unlock is confirmed at every change of soul prototype (once a second in the late game,
// many times a frame in a strengthening): the changes within a tenth of a second share one
// sweep of the ladder, and one after it has run brings the next.
TEST_F(AbilityPanel, SeckillersConfirmedUnlocksShareOnePendingSweepOfTheLadder) {
  voidBosses.live[2] = false;
  build();
  for (int i = 0; i < 5; ++i) {
    immo.SetSoulPrototype(seckiller.needSoulPrototype + i);
    loop.advance(0.015, 0.005);
  }
  loop.advance(0.1, 0.005);
  EXPECT_EQ(ladder.instantClears, 1);
  immo.SetSoulPrototype(seckiller.needSoulPrototype + 9);
  loop.advance(0.11, 0.005);
  EXPECT_EQ(ladder.instantClears, 2);
}

// With 轮回增幅 unlocked the totals shown count the upgrade level: a level bought changes them at
// once, though soul prototype does not move.
TEST_F(AbilityPanel, WithRecurrentPowerUnlockedABoughtLevelAmplifiesTheTotalsShown) {
  store.writeInt("UpgradeCount", 20);
  store.writeDouble("TotalSoulRankGrouth", 10);
  store.writeDouble("RecurrentNumber", 1e9);
  build();
  immo.SetSoulPrototype(recurrentPower.needSoulPrototype);
  EXPECT_EQ(additions.text(), "已获得加成:\n灵魂等级 属性成长+12.0%\n最终伤害结算+0.0%");
  recurrent.UpgradeRecurrentSystem();
  EXPECT_EQ(recurrent.UpgradeCount(), 21);
  EXPECT_EQ(additions.text(), "已获得加成:\n灵魂等级 属性成长+12.1%\n最终伤害结算+0.0%");
}

TEST_F(AbilityPanel, RecurrentPowerShowsItsAmplificationTheMomentItUnlocksAndWhenItLocks) {
  store.writeInt("UpgradeCount", 20);
  store.writeDouble("TotalSoulRankGrouth", 10);
  build();
  EXPECT_EQ(recurrent.RecurrentPowerCurEffectText->text(), "已获得加成增幅0%");
  immo.SetSoulPrototype(recurrentPower.needSoulPrototype);
  EXPECT_EQ(recurrent.RecurrentPowerCurEffectText->text(), "已获得加成增幅20%");
  EXPECT_EQ(additions.text(), "已获得加成:\n灵魂等级 属性成长+12.0%\n最终伤害结算+0.0%");
  // Soul prototype spent below the requirement: the panel no longer claims the amplification.
  immo.SetSoulPrototype(recurrentPower.needSoulPrototype - 1);
  EXPECT_EQ(recurrent.RecurrentPowerCurEffectText->text(), "已获得加成增幅0%");
  EXPECT_EQ(additions.text(), "已获得加成:\n灵魂等级 属性成长+10.0%\n最终伤害结算+0.0%");
}

TEST_F(AbilityPanel, PressingAnIconShowsItsDescription) {
  build();
  openImmoPage();
  for (const Entry& e : all()) {
    ASSERT_TRUE(e.ability->Icon->click()) << e.name;
    EXPECT_EQ(infText.text(), e.ability->InfString) << e.name;
  }
}

TEST_F(AbilityPanel, DestroyEndsTheSubscriptionAndTheIconPress) {
  build();
  openImmoPage();
  autoImmo.destroy();
  immo.SetSoulPrototype(1e9);
  EXPECT_EQ(autoImmo.image->colour(), autoImmo.LockColor);
  infText.setText("");
  autoImmo.Icon->click();
  EXPECT_EQ(infText.text(), "");
}

// --- The one-button rank and the instant-kill rate, on the small battle screen ---------------

using lunhui::testing::CombatFixture;

class OneButtonRank : public CombatFixture {
 protected:
  OneButtonRank() {
    reminder.setVisible(false);
  }
  Panel& reminder = *oneButton.未解锁提醒;
};

struct RankCase {
  float bossAttackSpeed;  // the attack speed is this + 1
  double finalDamageAddition;
  double rank;
};

class OneButtonRankFormula : public OneButtonRank, public ::testing::WithParamInterface<RankCase> {};

TEST_P(OneButtonRankFormula, IsTheRankThatFixedPowerClears) {
  const RankCase c = GetParam();
  store.writeDouble("soulRank", 499);  // attack (1 + 499) × 2 = 1000
  store.writeDouble("TotalFinalDamageAddition", c.finalDamageAddition);
  player.BOSSGetAttackSpeed = c.bossAttackSpeed;
  build();
  ASSERT_EQ(player.Attack(), 1000);
  EXPECT_EQ(oneButton.ReturnBattleRank(), c.rank) << c.bossAttackSpeed + 1 << " " << c.finalDamageAddition;
}

// b is the attack speed cut to a whole number, less one, at least 1: speed 1.5 gives 1, 4.9
// gives 3. A = 1000, F = 1, b = 1: trunc(1000 / 6) = 166; b = 3: trunc(3000 / 8) = 375;
// speed 8 (b = 7): trunc(7000 / 12) = 583; F = 2, b = 1: trunc(2000 / 7) = 285. Speed 21 is
// capped to 8, but its overflow counts in F: (21 − 8) × 0.125 = 1.625, F = 2.625, b × F = 18.375,
// trunc(18375 / 23.375) = 786.
INSTANTIATE_TEST_SUITE_P(Table, OneButtonRankFormula,
                         ::testing::Values(RankCase{0, 0, 166}, RankCase{0.5f, 0, 166}, RankCase{1, 0, 166},
                                           RankCase{3.9f, 0, 375}, RankCase{7, 0, 583}, RankCase{20, 0, 786},
                                           RankCase{0, 100, 285}));

TEST_F(OneButtonRank, ASecondPressWithinThreeTenthsOfASecondDoesNothing) {
  store.writeDouble("soulRank", 499);
  lunhui::testing::unlock(oneButton);
  build();
  loop.advance(1);
  oneButton.SetBattleRank();
  EXPECT_EQ(battle.BattleRank(), 166);
  player.SetSoulRank(1199);  // attack 2400: rank 400
  loop.advance(0.2);
  oneButton.SetBattleRank();
  EXPECT_EQ(battle.BattleRank(), 166) << "ignored";
  loop.advance(0.15);  // 0.35 s after the first press; the ignored one did not count
  oneButton.SetBattleRank();
  EXPECT_EQ(battle.BattleRank(), 400);
}

TEST_F(OneButtonRank, WhileLockedAPressShowsTheReminderAndKeepsTheRank) {
  store.writeDouble("soulRank", 499);
  build();
  loop.advance(1);
  oneButton.SetBattleRank();
  EXPECT_TRUE(reminder.visible());
  EXPECT_EQ(battle.BattleRank(), 1);
}

TEST_F(OneButtonRank, TheInstantKillRateIsTheLifeLevelInTenThousandths) {
  store.writeDouble("LifeLevel", 250);
  build();
  EXPECT_EQ(seckiller.SeckillRate(), 0) << "life levels count only after a sacrifice";
  immo.hasImmo = true;
  EXPECT_DOUBLE_EQ(seckiller.SeckillRate(), 0.025);
}

}  // namespace
}  // namespace lunhui
