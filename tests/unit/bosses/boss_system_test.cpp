// The boss ladder on the game's own main screen: its battles and damage rule,
// its rewards, the hooks the combat controller calls, the sacrifice and sublimation reactions,
// and a restart on the same save.
#include "bosses/boss_system.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "boss_fixture.h"
#include "data/game_data.h"
#include "platform/log.h"

namespace lunhui::testing {
namespace {

using BOSSType = BOSSSystem::BOSSType;
constexpr std::array<BOSSType, 5> kAll = {BOSSType::P1, BOSSType::P2, BOSSType::P3, BOSSType::P4, BOSSType::P5};
// This is 1 / 1.01, the factor on the player's damage for one life level that the boss stands
// above the player. Five levels turn 300 into 300 × 0.9901^5, about 285.4.
constexpr double kStep = 0.9900990099009901;

// Five simple records: boss n has rank 100 × 10^(n−1) and rewards that tell the bosses apart.
std::array<BOSSDate, 5> TestLadder() {
  // The life rewards are 1 to 5 and add up to 15, so a lifetime total shows which bosses have
  // paid. The speed rewards are multiples of 0.25, which a float holds exactly.
  std::array<BOSSDate, 5> ladder;
  for (int i = 0; i < 5; ++i) {
    BOSSDate& d = ladder[i];
    d.序号 = i + 1;
    d.NameOrType = "BOSS" + std::to_string(i + 1);
    d.SoulRank = 100 * std::pow(10.0, i);
    d.Award1_寿命 = i + 1;
    d.Award2_攻速 = 0.25f * static_cast<float>(i + 1);
    d.Award2_每级成长增幅 = 10.0 * (i + 1);
    d.Award2_等级获取效率 = 0.5f;
  }
  return ladder;
}

class Ladder : public BossFixture {
 protected:
  // The records go in before start builds the screen. A test that needs other values changes them
  // between this constructor and its own call of start.
  Ladder() { setRecords(ladder.Bosses, TestLadder()); }

  // The screen built and the BOSS page open on its first tab, the ladder's.
  void start() {
    build();
    openPage(kBossPage);
  }

  BOSSSystem::LadderBoss& boss(BOSSType t) { return ladder.Boss(t); }
  // A failed ASSERT in a helper returns from the helper alone; the calling test goes on and fails
  // at its later checks.
  void select(BOSSType t) { ASSERT_TRUE(boss(t).Select->click()); }
  // Fights the boss through the panel and wins at the next enemy beat, settlement included.
  void defeat(BOSSType t) {
    select(t);
    winBattle(ladder.BattleBtn(), BattleStates::BOSSBattleState);
  }

  // The abilities start locked. A test opens one with unlock, or sets needSoulPrototype to 0 for
  // open and kNever for locked when it needs both states in turn.
  ImmoAbility_BOSSGetLifeLevel& lifeLevelAbility = prestige.bossGetLifeLevel;
  ImmoAbility_SecKillBOSS& secKillAbility = prestige.secKillBOSS;
  SublimationAbility_LifelevelAddition& lifeLevelAdditionAbility = prestige.sublimationAbilities.lifelevelAddition;
};

// --- battles --------------------------------------------------------------------------------

TEST_F(Ladder, ABossBattleSetsUpTheEnemyFromTheRecordAndSwitchesAutomaticCombatOff) {
  BOSSDate d = WithDistinctStrengths(TestLadder()[1]);
  d.LifeLevel = 7;
  ladder.Bosses[1].Date = d;
  // The soul rank must be in the save before start, because the screen reads it while it is built.
  // 5000 lies above the 1000 that this boss requires.
  store.writeDouble("soulRank", 5000);
  start();
  battle.AutoCombatEvent();
  select(BOSSType::P2);
  ASSERT_TRUE(ladder.BattleBtn()->click());

  EXPECT_EQ(ladder.CombatingBOSS(), BOSSType::P2);
  EXPECT_EQ(enemy.RawRank(), d.SoulRank);
  EXPECT_EQ(enemy.CombatEffRange, 2) << "no suppression at soul rank 5000";
  expectEnemyStrengths(d, 1);
  EXPECT_EQ(enemy.LifeIncrement, 7);
  // The health is 5 per rank, times the combat factor and the boss's health factor: 5 × 1000 × 2 ×
  // 3 = 30000. Since the factors differ, a swapped or dropped one changes the result.
  EXPECT_EQ(enemy.CurHealth(), 5 * 1000 * 2 * 3.0);
  EXPECT_EQ(combatUI.EnemyTypeText->text(), "BOSS2");
  expectBattleBegun(BattleStates::BOSSBattleState, {ladder.BattleBtn(), voids.BattleBtn(), battle.Battle});
}

// The automatic rank choice resets an ordinary battle that takes too long; a boss fight is the
// player's, and is not taken away from them in the middle.
TEST_F(Ladder, AutomaticRankChoiceLetsALongBossFightGoOnToItsEnd) {
  store.writeDouble("soulRank", 5000);
  start();
  switchAutoRankOn();
  // Rank 3 is a value set by hand that the automatic choice would replace if the countdown took
  // effect during the boss battle.
  setRankUncapped(3);
  select(BOSSType::P2);
  ASSERT_TRUE(ladder.BattleBtn()->click());
  expectToOutlastTheResetCountdown(BattleStates::BOSSBattleState);
  // The enemy beat decides the battle and the settlement runs afterwards. The count of 1 at the
  // end shows that no second battle was started in between.
  winByEnemyBeat();
  runSettlement();
  EXPECT_EQ(battle.SettleUITitle->text(), "胜利");
  EXPECT_FALSE(boss(BOSSType::P2).Live) << "the long fight is won and counted";
  EXPECT_EQ(battle.BattleCount(), 1);
}

TEST_F(Ladder, APlayerBelowTheRequirementFightsUnderSoulSuppression) {
  ladder.Bosses[0].Date.SoulRank = 100;
  ladder.Bosses[0].Date.CombatEffRange = 2;
  start();
  struct Case {
    double soulRank, combatEffRange;
  };
  // The requirement is inclusive. At 99 the boss's combat factor grows by half, from 2 to 3; at
  // exactly 100 it stays 2, as it does above.
  for (Case c : {Case{99, 3}, Case{100, 2}, Case{101, 2}}) {
    player.SetSoulRank(c.soulRank);
    ladder.BattleStartEvent();
    EXPECT_EQ(enemy.CombatEffRange, c.combatEffRange) << c.soulRank;
    // The battle has to be ended before the next case, since a start is ignored while a battle
    // runs and the enemy would keep the figures of the previous case.
    battle.ResetCurCombat();
    loop.advance(0.6);
  }
}

TEST_F(Ladder, TheDamageRuleOfTheLadder) {
  start();
  immo.hasImmo = true;  // life levels count
  // An addition of 50 means 50 %, so the player's damage above the minimum carries a factor of
  // 1.5.
  recurrent.SetTotalFinalDamageAddition(50);
  struct Case {
    const char* what;
    double attack, defence, rank, combat, bossDefence, bossAttack, enemyLife, playerLife, extraSpeed;
    double playerDamage, enemyDamage;
  };
  // The player does attack − rank × combat × boss defence, then × 1.5 × (1 + extra speed) and the
  // life level factor; the boss does 2 × rank × combat × boss attack − defence. In the second row
  // that is (300 − 100) × 1.5 × 1.25 = 375 against 200 − 10 = 190. A difference of zero or less
  // gives a plain 1, which the bonuses do not raise.
  const Case cases[] = {
      {"attack below defence", 50, 0, 60, 1, 1, 1, 1, 1, 0, 1, 120},
      {"final damage and attack-speed overflow", 300, 10, 100, 1, 1, 1, 1, 1, 0.25, 200 * 1.5 * 1.25, 190},
      {"the combat factor scales both sides", 300, 10, 50, 2, 1, 1, 1, 1, 0, 200 * 1.5, 190},
      {"the boss's multipliers", 300, 10, 100, 1, 2, 0.5, 1, 1, 0, 100 * 1.5, 90},
      {"a defence above the boss's attack", 50, 500, 100, 1, 1, 1, 1, 1, 0, 1, 1},
      {"a boss 5 life levels above", 300, 10, 100, 1, 1, 1, 6, 1, 0, 300 * std::pow(kStep, 5), 190},
      {"2000 above counts as 1300", 300, 10, 100, 1, 1, 1, 2001, 1, 0, 300 * std::pow(kStep, 1300), 190},
      {"a player above the boss takes full damage", 300, 10, 100, 1, 1, 1, 1, 50, 0, 300, 190},
  };
  // The rows share one enemy and one player, so each pass sets all the inputs again; one left out
  // would carry over from the row before. CountDamage is called directly, without a running
  // battle, and leaves its results in the battle system.
  for (const Case& c : cases) {
    battle.battlePlayerData = {c.attack, c.defence};
    enemy.SetCharacterRank(c.rank);
    enemy.CombatEffRange = c.combat;
    enemy.BOSSDefenseEffRange = c.bossDefence;
    enemy.BOSSAttackEffRange = c.bossAttack;
    enemy.LifeIncrement = c.enemyLife;
    player.SetLifeLevel(c.playerLife);
    player.ExtraAttackSPeedAdd = c.extraSpeed;
    ladder.CountDamage();
    EXPECT_DOUBLE_EQ(battle.PlayerDamage, c.playerDamage) << c.what;
    EXPECT_DOUBLE_EQ(battle.EnemyDamage, c.enemyDamage) << c.what;
  }
}

TEST_F(Ladder, TheDamageReductionOfABossAboveThePlayerIsLogged) {
  start();
  immo.hasImmo = true;
  battle.battlePlayerData = {300, 10};
  enemy.SetCharacterRank(100);
  enemy.LifeIncrement = 3;
  // The capture begins right before the call, so that log lines from building the screen do not
  // enter the count.
  log::LogCapture capture;
  ladder.CountDamage();
  ASSERT_EQ(capture.infos().size(), 1u);
  // rfind with position 0 tests the start of the line and leaves the rest open. The boss is at
  // life level 3 and the player at 1, so the factor is 0.9901 squared, about 0.9803, logged as
  // 0.98.
  EXPECT_EQ(capture.infos()[0].rfind("敌人减伤0.98", 0), 0u) << capture.infos()[0];
}

TEST_F(Ladder, AWonBattleDefeatsTheBossOnceAndGrantsItsRewards) {
  store.writeDouble("soulRank", 5000);
  start();
  // This is a reference into the ladder, not a copy, so the count read from it below is the one
  // after the defeat.
  const BOSSDate& d = boss(BOSSType::P2).Date;
  defeat(BOSSType::P2);

  EXPECT_FALSE(boss(BOSSType::P2).Live);
  EXPECT_TRUE(boss(BOSSType::P1).Live && boss(BOSSType::P3).Live);
  EXPECT_EQ(d.战胜次数, 1);
  EXPECT_EQ(boss(BOSSType::P2).NameText->text(), "BOSS2\n(已击杀)");
  EXPECT_EQ(key("BOSS02Live"), "false");
  EXPECT_EQ(key("BOSS02战胜次数"), "1");
  // A defeat stores the keys of the fallen boss alone; the others keep having no entry, which a
  // load reads as fresh.
  EXPECT_FALSE(store.exists("BOSS01Live"));
  // A new player has 30 years and the second boss adds 2, so both the field and its label show 32.
  EXPECT_EQ(player.Lifetime, 30 + d.Award1_寿命);
  EXPECT_EQ(player.LifetimeShow->text(), "寿命:" + std::to_string(30 + d.Award1_寿命));
  EXPECT_FLOAT_EQ(ladder.ExpAddition(), d.Award2_等级获取效率);
  EXPECT_EQ(battle.SettleUITitle->text(), "胜利");
  EXPECT_EQ(battle.SystemState, BattleStates::StopState);
  EXPECT_TRUE(ladder.BattleBtn()->interactable()) << "the settlement gives the button back";

  // A second challenge only shows the notice, which its close button hides.
  ASSERT_TRUE(ladder.BattleBtn()->click());
  EXPECT_TRUE(ladder.Tip已死亡->visible());
  EXPECT_EQ(battle.BattleCount(), 1);
  EXPECT_EQ(battle.SystemState, BattleStates::StopState);
  EXPECT_EQ(player.Lifetime, 30 + d.Award1_寿命);
  ASSERT_TRUE(ladder.Tip已死亡Close->click());
  EXPECT_FALSE(ladder.Tip已死亡->visible());
}

TEST_F(Ladder, ALostBattleChangesNothingInTheLadder) {
  start();
  select(BOSSType::P1);
  ASSERT_TRUE(ladder.BattleBtn()->click());
  // Setting the health to 0 does not end the battle by itself. The next enemy beat finds the
  // player dead and opens the lost settlement.
  player.SetCurHealth(0);
  enemyAttackEvent.Broadcast();
  runSettlement();

  EXPECT_EQ(battle.SettleUITitle->text(), "失败");
  EXPECT_TRUE(boss(BOSSType::P1).Live);
  EXPECT_EQ(boss(BOSSType::P1).Date.战胜次数, 0);
  EXPECT_EQ(boss(BOSSType::P1).NameText->text(), "BOSS1");
  // A loss leaves no entry in the save, neither a flag nor a zero count, so a restart would still
  // find this boss fresh.
  EXPECT_FALSE(store.exists("BOSS01Live") || store.exists("BOSS01战胜次数"));
  EXPECT_EQ(player.Lifetime, 30);
  EXPECT_EQ(ladder.ExpAddition(), 0);
  EXPECT_TRUE(ladder.BattleBtn()->interactable());
  ASSERT_TRUE(ladder.BattleBtn()->click()) << "the boss can be fought again";
  EXPECT_EQ(battle.SystemState, BattleStates::BOSSBattleState);
}

TEST_F(Ladder, APressWhileABattleRunsIsIgnored) {
  start();
  setRankUncapped(7);
  battle.BattleStartEvent();
  // The handler is called directly, because its button is locked while the ordinary battle runs.
  // Rank 7 on the enemy proves that the ladder's first boss, of rank 100, was not set up over it.
  ladder.BattleStartEvent();
  EXPECT_EQ(battle.SystemState, BattleStates::BattleState);
  EXPECT_EQ(enemy.RawRank(), 7);
  EXPECT_EQ(battle.BattleCount(), 1);
}

TEST_F(Ladder, ASpentLifeFightsNoBossAndLeavesNoBattleHanging) {
  start();
  expectNoFightOnASpentLife([this] { ladder.BattleStartEvent(); }, ladder.BattleBtn());
  EXPECT_NE(enemy.RawRank(), boss(BOSSType::P1).Date.SoulRank) << "no boss was set up";
}

// --- rewards --------------------------------------------------------------------------------

TEST_F(Ladder, EachShippedBossGrantsTheRewardsOfItsRecord) {
  // The shipped records replace the test records before the screen is built, so the names and
  // texts are made from them too.
  setRecords(ladder.Bosses, GameData::builtIn().ladderBosses);
  start();
  for (BOSSType t : kAll) {
    const BOSSDate& d = boss(t).Date;
    // The figures before the fight are copied by value. The bosses fall one after another on the
    // same player, so the rewards pile up and each pass can check only the difference.
    const std::int32_t life = player.Lifetime;
    const float speed = player.BOSSGetAttackSpeed;
    const double growth = player.GrowthUpPercentage;
    const float efficiency = ladder.ExpAddition();
    defeat(t);
    SCOPED_TRACE(d.NameOrType);
    EXPECT_EQ(player.Lifetime, life + d.Award1_寿命);
    EXPECT_FLOAT_EQ(player.BOSSGetAttackSpeed, speed + d.Award2_攻速);
    EXPECT_DOUBLE_EQ(player.GrowthUpPercentage, growth + d.Award2_每级成长增幅);
    EXPECT_FLOAT_EQ(ladder.ExpAddition(), efficiency + d.Award2_等级获取效率);
    EXPECT_FALSE(boss(t).Live);
  }
}

TEST_F(Ladder, TheLifeLevelOfADefeatFollowsTheAbilityTheAdditionAndTheVoidBoss) {
  start();
  immo.hasImmo = true;
  struct Case {
    bool unlocked;
    double addition;
    bool voidDead;
    double gain;
  };
  // The gain is 1 plus the addition, doubled when the void boss of the same number has fallen, and
  // 0 while the ability is locked: (1 + 4) × 2 = 10, then 5, 0 and 1.
  for (Case c : {Case{true, 4, true, 10}, Case{true, 4, false, 5}, Case{false, 4, true, 0}, Case{true, 0, false, 1}}) {
    lifeLevelAbility.needSoulPrototype = c.unlocked ? 0 : kNever;
    ladder.SetLifeLevelAddition(c.addition);
    markVoidBoss(3, c.voidDead);
    // The life level survives the sacrifice at the end of a pass, so it is set back to 7 here;
    // otherwise the gains of the earlier cases would add up.
    player.SetLifeLevel(7);
    defeat(BOSSType::P3);
    EXPECT_EQ(player.LifeLevel(), 7 + c.gain) << c.unlocked << " " << c.addition << " " << c.voidDead;
    EXPECT_EQ(store.readDouble("LifeLevel"), 7 + c.gain);
    immo.ExecuteImmo();  // revives the ladder; the life level stays
    EXPECT_EQ(player.LifeLevel(), 7 + c.gain);
  }
}

// Before the first sacrifice the life level counts as 0, so a first defeat stores the reward
// alone in place of the starting level 1.
TEST_F(Ladder, BeforeTheFirstSacrificeADefeatStoresTheLifeLevelRewardAlone) {
  start();
  ASSERT_FALSE(immo.hasImmo);
  ASSERT_EQ(player.RawLifeLevel(), 1);
  struct Case {
    bool unlocked;
    double addition;
    double stored;
  };
  // The reward is added to a level that counts as 0 and the sum replaces the stored one. With the
  // ability locked that is 0 + 0, so even the starting 1 is overwritten by 0; an addition of 4
  // stores 5.
  for (Case c : {Case{false, 0, 0}, Case{true, 0, 1}, Case{true, 4, 5}}) {
    SCOPED_TRACE(c.unlocked);
    lifeLevelAbility.needSoulPrototype = c.unlocked ? 0 : kNever;
    ladder.SetLifeLevelAddition(c.addition);
    player.SetLifeLevel(1);
    defeat(BOSSType::P1);
    EXPECT_EQ(player.RawLifeLevel(), c.stored);
    EXPECT_EQ(store.readDouble("LifeLevel"), c.stored);
    EXPECT_EQ(player.LifeLevel(), 0) << "no life level counts before the first sacrifice";
    // The flag is raised to make the stored level visible through LifeLevel. It has to be false
    // again before the next case, which fights as a player without a sacrifice.
    immo.hasImmo = true;
    EXPECT_EQ(player.LifeLevel(), c.stored) << "the first sacrifice finds the level the ladder stored";
    immo.ExecuteImmo();  // revives the ladder
    immo.hasImmo = false;
  }
}

TEST_F(Ladder, TheDetailTextShowsTheSelectedBossAndTheVoidBossFactor) {
  BOSSDate& d = ladder.Bosses[3].Date;
  d.SoulRank = 123456;
  d.BOSSHealthEffRange = 1.5;
  d.BOSSAttackEffRange = 2;
  d.BOSSDefenseEffRange = 1.1;
  d.AttackSpeed = 1.5f;
  d.LeechRate = 5;
  d.Award1_寿命 = 3;
  d.Award2_攻速 = 0.3f;
  d.Award2_每级成长增幅 = 12.5;
  d.Award2_等级获取效率 = 0.3f;
  start();
  const std::string first = ladder.DetailText->text();
  EXPECT_EQ(first.rfind("灵魂等级要求:100\n", 0), 0u) << "the first boss is selected at creation: " << first;
  select(BOSSType::P4);
  // The text shows factors as percentages and shortens large numbers, so 123456 appears as 12.35万.
  // It stops before the last amount, the one part that depends on the void boss: 1 while it lives
  // and 2 after its fall.
  const std::string body =
      "灵魂等级要求:12.35万\n(低于该等级将受到灵魂压制)\nBOSS强度:\n生命值强度:150%\n攻击强度:200%\n防御强度:110%"
      "\n攻速:1.5\n吸血率:5%\n\n奖励:\n寿命上限+3\n攻速+0.3\n每级属性成长+12.5%\n等级获取效率+30%\n生命层次+";
  EXPECT_EQ(ladder.DetailText->text(), body + "1(需解锁对应献祭能力)");
  markVoidBoss(4, true);
  // Marking the void boss sets its flag and nothing else; selecting the boss again is what writes
  // the text anew.
  select(BOSSType::P4);
  EXPECT_EQ(ladder.DetailText->text(), body + "2(需解锁对应献祭能力)");
}

// --- the combat controller's hooks ----------------------------------------------------------

TEST_F(Ladder, AnOrdinaryBattleLocksTheLadderAndItsEndGivesItBack) {
  start();
  drawOnly(1);
  setRankUncapped(1);
  battle.BattleStartEvent();
  EXPECT_FALSE(ladder.BattleBtn()->interactable());
  winByEnemyBeat();
  // The victory beat itself already frees the button, before the settlement has run; the
  // settlement must not lock it again.
  EXPECT_TRUE(ladder.BattleBtn()->interactable());
  runSettlement();
  EXPECT_TRUE(ladder.BattleBtn()->interactable());
  for (BOSSType t : kAll) EXPECT_TRUE(boss(t).Live) << "an ordinary victory defeats no boss";
  EXPECT_EQ(ladder.ExpAddition(), 0);
}

TEST_F(Ladder, TheBattleEndHookStopsBothAttackTimers) {
  start();
  expectTheEndHookToStopTheBattle(ladder.BattleBtn(), ladder);
}

TEST_F(Ladder, TheVictoryHookDefeatsTheBossOfTheBattle) {
  start();
  select(BOSSType::P3);
  ASSERT_TRUE(ladder.BattleBtn()->click());
  select(BOSSType::P5);  // selecting another boss during the battle does not change the opponent
  // No settlement follows here, so the defeat has to be recorded by the hook at the winning beat.
  winByEnemyBeat();
  EXPECT_FALSE(boss(BOSSType::P3).Live);
  EXPECT_TRUE(boss(BOSSType::P5).Live);
}

TEST_F(Ladder, AReincarnationLeavesTheLadderAsItIs) {
  start();
  defeat(BOSSType::P1);
  const std::int32_t life = player.Lifetime;
  battle.进行轮回();
  // Reincarnation differs from sacrifice: the boss stays fallen, and the life and efficiency it
  // gave stay with the player.
  EXPECT_FALSE(boss(BOSSType::P1).Live);
  EXPECT_EQ(player.Lifetime, life);
  EXPECT_FLOAT_EQ(ladder.ExpAddition(), boss(BOSSType::P1).Date.Award2_等级获取效率);
}

// --- sacrifice, instant clear, sublimation --------------------------------------------------

TEST_F(Ladder, ASacrificeRevivesTheLadderAndTakesItsRewardsBack) {
  start();
  immo.hasImmo = true;
  unlock(lifeLevelAbility);
  defeat(BOSSType::P1);
  defeat(BOSSType::P2);
  // The void boss is marked after the two defeats, so it does not double their life level reward.
  // It matters for the life length after the sacrifice.
  markVoidBoss(1, true);
  // The sacrifice returns both figures to these bases and not to zero, which values other than
  // zero make visible.
  ladder.BaseBOSSGetAttackSpeed = 0.5f;
  ladder.BaseGrowthUpPercentage = 2;
  const double lifeLevel = player.LifeLevel();
  ASSERT_GT(lifeLevel, 1);

  immo.ExecuteImmo();
  for (BOSSType t : kAll) {
    EXPECT_TRUE(boss(t).Live);
    EXPECT_EQ(boss(t).Date.战胜次数, 0);
    EXPECT_EQ(boss(t).NameText->text(), boss(t).Date.NameOrType);
    EXPECT_EQ(key(BOSSSystem::LiveKey(t)), "true");
    EXPECT_EQ(key(BOSSSystem::CountKey(t)), "0");
  }
  EXPECT_EQ(player.Lifetime, 30 + 1) << "the life length of a fresh start plus one per fallen void boss";
  EXPECT_EQ(player.LifetimeShow->text(), "寿命:31");
  EXPECT_FLOAT_EQ(player.BOSSGetAttackSpeed, 0.5f);
  EXPECT_DOUBLE_EQ(player.GrowthUpPercentage, 2);
  EXPECT_EQ(ladder.ExpAddition(), 0);
  // Of the ladder's rewards the life level is the one the sacrifice leaves: 1 at the start plus 1
  // for each of the two defeats.
  EXPECT_EQ(player.LifeLevel(), lifeLevel);
}

TEST_F(Ladder, WithTheSecKillAbilityASacrificeDefeatsAllFiveAtOnce) {
  start();
  unlock(secKillAbility);
  // A choice other than the first boss is needed here, or the return to P1 checked at the end
  // would hold without any reset.
  select(BOSSType::P4);
  immo.ExecuteImmo();
  // The sum starts from the 30 years of a fresh start and not from the player's figure before the
  // sacrifice. The five bosses add 15, which makes 45.
  std::int32_t life = 30;
  float efficiency = 0;
  for (BOSSType t : kAll) {
    const BOSSDate& d = boss(t).Date;
    EXPECT_FALSE(boss(t).Live);
    EXPECT_EQ(d.战胜次数, 1);
    EXPECT_EQ(boss(t).NameText->text(), d.NameOrType + "\n(已击杀)");
    EXPECT_EQ(key(BOSSSystem::LiveKey(t)), "false");
    EXPECT_EQ(key(BOSSSystem::CountKey(t)), "1");
    life += d.Award1_寿命;
    efficiency += d.Award2_等级获取效率;
  }
  EXPECT_EQ(player.Lifetime, life);
  EXPECT_EQ(player.LifetimeShow->text(), "寿命:" + std::to_string(life)) << "the label follows the instant clear";
  EXPECT_FLOAT_EQ(ladder.ExpAddition(), efficiency);
  EXPECT_EQ(ladder.CurSelectBOSS, BOSSType::P1);
  EXPECT_EQ(ladder.CombatingBOSS(), BOSSType::P1);
}

TEST_F(Ladder, TheInstantClearNeedsItsAbilityAndSparesTheDead) {
  start();
  // One boss falls in an ordinary fight first, so the instant clear meets a mixed ladder and has
  // to skip this one.
  defeat(BOSSType::P2);
  const std::int32_t life = player.Lifetime;
  ladder.CheckAllBOSS();
  EXPECT_TRUE(boss(BOSSType::P1).Live) << "locked: nothing happens";
  EXPECT_EQ(player.Lifetime, life);
  unlock(secKillAbility);
  ladder.CheckAllBOSS();
  EXPECT_EQ(boss(BOSSType::P2).Date.战胜次数, 1) << "a fallen boss is not defeated again";
  EXPECT_EQ(boss(BOSSType::P2).NameText->text(), "BOSS2\n(已击杀)");
  // The life read above already holds the 2 years of the second boss, so the clear may add the
  // other four rewards and no more.
  EXPECT_EQ(player.Lifetime, life + 1 + 3 + 4 + 5);
}

TEST_F(Ladder, AnInstantClearDuringABossBattleMarksEveryBossOnce) {
  start();
  select(BOSSType::P3);
  ASSERT_TRUE(ladder.BattleBtn()->click());
  unlock(secKillAbility);
  // The clear also takes the boss being fought, and the winning beat below then reaches a boss
  // that has already fallen. It must not add a second mark or pay the reward again.
  ladder.CheckAllBOSS();
  winByEnemyBeat();
  for (BOSSType t : kAll) EXPECT_EQ(boss(t).NameText->text(), boss(t).Date.NameOrType + "\n(已击杀)");
  EXPECT_EQ(player.Lifetime, 30 + 1 + 2 + 3 + 4 + 5) << "every reward once";
}

TEST_F(Ladder, ASublimationRaisesTheLifeLevelAdditionWhenItsAbilityIsUnlocked) {
  start();
  sublimation.soulSPAR = 25;
  // The event is raised directly, so the reaction is tested without a whole sublimation. While the
  // ability is locked it changes neither the value nor the save.
  sublimation.OnSublimation.invoke();
  EXPECT_EQ(ladder.LifeLevelAddition(), 0);
  EXPECT_FALSE(store.exists("LifeLevelAddition"));
  unlock(lifeLevelAdditionAbility);
  sublimation.OnSublimation.invoke();
  EXPECT_EQ(ladder.LifeLevelAddition(), 3);
  EXPECT_EQ(key("LifeLevelAddition"), "3");
}

// --- a restart on the same save -------------------------------------------------------------

TEST_F(Ladder, ARestartRestoresTheDefeatsAndTheirRewardsButNotTheLifeLevelTwice) {
  start();
  immo.hasImmo = true;
  unlock(lifeLevelAbility);
  // With an addition of 2 a defeat gives 1 + 2 = 3 life levels, so two defeats lead from 1 to 7.
  ladder.SetLifeLevelAddition(2);
  defeat(BOSSType::P1);
  defeat(BOSSType::P3);
  const double lifeLevel = player.LifeLevel();
  ASSERT_EQ(lifeLevel, 1 + 3 + 3);

  // The next process: a new screen over the same save.
  const std::unique_ptr<NextScreen> next = nextScreen();
  BOSSSystem& reloaded = next->ladder;
  Player& again = next->player;
  // The records must be in place before build, because building restores the defeats and pays
  // their rewards again from these records.
  setRecords(reloaded.Bosses, TestLadder());
  next->build();

  const BOSSDate& d1 = reloaded.Boss(BOSSType::P1).Date;
  const BOSSDate& d3 = reloaded.Boss(BOSSType::P3).Date;
  EXPECT_FALSE(reloaded.Boss(BOSSType::P1).Live);
  EXPECT_TRUE(reloaded.Boss(BOSSType::P2).Live);
  EXPECT_FALSE(reloaded.Boss(BOSSType::P3).Live);
  EXPECT_EQ(reloaded.Boss(BOSSType::P1).NameText->text(), "BOSS1\n(已击杀)");
  EXPECT_EQ(reloaded.Boss(BOSSType::P2).NameText->text(), "BOSS2");
  EXPECT_EQ(d3.战胜次数, 1);
  EXPECT_EQ(again.Lifetime, 30 + d1.Award1_寿命 + d3.Award1_寿命);
  EXPECT_FLOAT_EQ(again.BOSSGetAttackSpeed, d1.Award2_攻速 + d3.Award2_攻速);
  EXPECT_DOUBLE_EQ(again.GrowthUpPercentage, d1.Award2_每级成长增幅 + d3.Award2_每级成长增幅);
  EXPECT_FLOAT_EQ(reloaded.ExpAddition(), d1.Award2_等级获取效率 + d3.Award2_等级获取效率);
  // The life level has an entry of its own in the save. Paying it again with the other rewards
  // would give 13 in place of 7.
  EXPECT_EQ(again.LifeLevel(), lifeLevel);
  EXPECT_EQ(reloaded.LifeLevelAddition(), 2);
  reloaded.CurSelectBOSS = BOSSType::P3;
  reloaded.BattleStartEvent();
  EXPECT_TRUE(reloaded.Tip已死亡->visible()) << "a fallen boss stays fallen";
}

}  // namespace
}  // namespace lunhui::testing

namespace lunhui::testing {
namespace {

// The shipped ladder in play: the scripted player of the first hour (automatic combat and
// reincarnation, stones used, upgrades bought and the battle rank aimed at 80 % of what the
// player clears at each new life) challenges the first boss at the first new life after
// reaching its requirement.
TEST_F(Ladder, TheShippedFirstBossFallsAtTheFirstTryWithinTheFirstHourOfPlay) {
  setRecords(ladder.Bosses, GameData::builtIn().ladderBosses);
  start();
  const BOSSDate& first = boss(BOSSType::P1).Date;
  // Both calls are switches that turn their automation on; the same AutoCombatEvent is called
  // again below to turn it off.
  battle.AutoCombatEvent();
  battle.AutoRecurrentEvent();
  battle.BattleStartEvent();
  double soulRank = 0;
  double reachedAt = -1;
  // The loop advances game time in steps of 5 seconds for at most 3600. The start value −1 of
  // reachedAt means that the requirement has not been met yet.
  for (double t = 0; t < 3600 && reachedAt < 0; t += 5) {
    loop.advance(5);
    // A changed soul rank is the sign of a new life. Stones, upgrades and the battle rank are
    // handled at that moment alone, and the other steps just let time pass.
    if (player.RawSoulRank() == soulRank) continue;
    soulRank = player.RawSoulRank();
    battle.UsedAttackStone();
    battle.UsedDefenseStone();
    battle.UsedHealthStone();
    recurrent.UpgradeMaxRecurrentSystem();
    battle.SetBattleRank(std::max(1.0, battle.非随机战力最高挑战等级 * 0.8));
    if (soulRank >= first.SoulRank) reachedAt = t;
  }
  ASSERT_GE(reachedAt, 0) << "the requirement is reached within the hour";
  EXPECT_GT(reachedAt, 10 * 60) << "but not in the first lives";

  battle.AutoCombatEvent();  // off: let the running battle end
  // The wait is limited to 600 × 0.1 = 60 seconds, so a battle that does not stop fails the test
  // at the ASSERT below and does not hang it.
  for (int i = 0; i < 600 && battle.SystemState != BattleStates::StopState; ++i) loop.advance(0.1);
  loop.advance(0.6);
  ladder.CurSelectBOSS = BOSSType::P1;
  ladder.BattleStartEvent();
  ASSERT_EQ(battle.SystemState, BattleStates::BOSSBattleState);
  // The fight gets at most 300 seconds and is played by the normal timers, without a forced win,
  // so the shipped figures decide the result.
  for (int i = 0; i < 3000 && battle.SystemState != BattleStates::StopState; ++i) loop.advance(0.1);
  EXPECT_FALSE(boss(BOSSType::P1).Live) << "won at soul rank " << soulRank;
}

}  // namespace
}  // namespace lunhui::testing
