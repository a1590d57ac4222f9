// The void bosses on the game's own main screen, beside its boss ladder:
// their battles and damage rule, rewards, the hooks the combat controller calls, the automatic
// defeat, the hammer-stone boss, the sacrifice and sublimation reactions, and a restart.
#include "bosses/void_boss_system.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "boss_fixture.h"
#include "bosses/boss_system.h"
#include "data/game_data.h"

namespace lunhui::testing {
namespace {

using BOSSType = VoidBOSSSystem::BOSSType;
// The hammer-stone boss has its own value, P6, which is left out here, so a loop over this list
// touches only the bosses whose defeat is saved.
constexpr std::array<BOSSType, 5> kFive = {BOSSType::P1, BOSSType::P2, BOSSType::P3, BOSSType::P4, BOSSType::P5};
// This is 1/1.01, the factor by which the player's damage shrinks per life level the boss stands
// above the player. Five levels above leave about 95.1 % of it.
constexpr double kStep = 0.9900990099009901;

// Five simple records: void boss n has rank 10^(n+1) (SoulRank 1 with a power of ten), life
// level 10 × n (LifeLevel n with a power of ten) and n battles per life.
std::array<BOSSDate, 5> TestVoid() {
  // With i counting from 0, boss n sits at index n - 1, hence the offsets. For i = 2, boss 3, the
  // rank is 1 × 10^4 = 10000, the life level 3 × 10 = 30 and the reward 3. As the rewards differ
  // from boss to boss, a change in the player's Lifetime tells which single boss fell.
  std::array<BOSSDate, 5> bosses;
  for (int i = 0; i < 5; ++i) {
    BOSSDate& d = bosses[i];
    d.序号 = i + 1;
    d.NameOrType = "虚空" + std::to_string(i + 1);
    d.SoulRank = 1;
    d.BOSSSoul增幅位数 = i + 2;
    d.LifeLevel = i + 1;
    d.BOSSLevellife增幅位数 = 1;
    d.Award1_寿命 = i + 1;
  }
  return bosses;
}

// A hammer-stone boss of rank 1 (health 5), so that a test can win against it hit by hit.
BOSSDate TestHammerStone() {
  BOSSDate d;
  d.NameOrType = "锤石";
  d.SoulRank = 1;
  return d;
}

// Builds on BossFixture with records small enough to calculate by hand. Whatever a test wants
// loaded from the save, such as "soulRank", has to be written to the store before start(), because
// building the screen reads it. The helpers press the real buttons, so a locked button fails the
// test at the press.
class VoidBosses : public BossFixture {
 protected:
  VoidBosses() {
    // The sublimation's button as the game builds it, closed until the fifth void boss falls.
    sublimation.button = prestige.sublimationSystem.SublimationBtn;
    sublimation.button->setInteractable(false);
    setRecords(voids.Bosses, TestVoid());
    voids.锤石Date = TestHammerStone();
    // Counts the broadcasts after a victory. The tests use the count to tell a battle that
    // defeated or beat something from one that was lost, reset or ordinary.
    afterVictory_ = voids.OnAfterVictory.subscribe([this] { ++afterVictories; });
  }

  // The screen built and the BOSS page open on the void's tab.
  void start() {
    // The page can only be opened on a built screen, so the order is fixed.
    build();
    openPage(kBossPage, kVoidTab);
  }

  VoidBOSSSystem::VoidBoss& boss(BOSSType t) { return voids.Boss(t); }
  // An ASSERT in a helper leaves the helper alone, not the test that called it. After a failed
  // click the test runs on, and its later failures are likely to be consequences of this one.
  void select(BOSSType t) { ASSERT_TRUE(boss(t).Select->click()); }
  void pressBattle() { ASSERT_TRUE(voids.BattleBtn()->click()); }
  // Two presses are needed: the first opens the panel that holds the second button, and the second
  // starts the fight. The selection among the five is not touched by hand here.
  void pressHammerStone() {
    ASSERT_TRUE(voids.Check锤石Btn->click());
    ASSERT_TRUE(voids.暴打锤石->click());
  }
  // Fights the boss through the panel and wins at the next enemy beat, settlement included.
  void defeat(BOSSType t) {
    select(t);
    winBattle(voids.BattleBtn(), BattleStates::VoidBOSSState);
  }
  // The battle is decided at an attack beat, not when the health changes. Setting the health to 0
  // therefore does nothing by itself; the enemy's beat ends the battle as a loss, and the
  // settlement then fills in the title.
  void loseRunningBattle() {
    player.SetCurHealth(0);
    enemyAttackEvent.Broadcast();
    runSettlement();
  }
  // Only a loss to the hammer-stone boss taunts and switches the protection on.
  void expectAnOrdinaryLossNeitherTauntsNorProtects() {
    // Call this only where no hammer-stone loss came earlier in the test, since that would already
    // have written the protection's key. The rank of the ordinary enemy has no influence on the
    // result, because the loss is forced through the player's health.
    drawOnly(1);
    setRankUncapped(1e6);
    battle.BattleStartEvent();
    loseRunningBattle();
    ASSERT_EQ(battle.SettleUITitle->text(), "失败");
    EXPECT_FALSE(voids.嘲讽UI->visible());
    EXPECT_FALSE(voids.已开启原型保护->visible());
    EXPECT_FALSE(store.exists("已开启原型保护Enabled"));
  }
  void switchAutoSublimationOn() {
    // Both conditions are needed: with the ability locked or the toggle off, automatic sublimation
    // has no effect and manual battles go on as usual.
    unlock(autoSublimationForSeckill);
    battle.IsAutoSublimation = true;
  }

  // The icons of the two sacrifice abilities that a victory re-checks, painted in a colour
  // that neither of their states has: a re-check paints each again.
  void paintAbilityIconsStale() {
    // Call it after start(), so that the painting done while the screen is built cannot be taken
    // for the re-check.
    for (Ability* a : std::initializer_list<Ability*>{&soulMove, &seckiller}) a->image->setColour(kStale);
  }
  static bool repainted(const Ability& a) { return a.image->colour() != kStale; }
  static constexpr Colour kStale{0.1f, 0.9f, 0.1f, 1};

  int afterVictories = 0;

 private:
  // Declared after the counter its callback increases, and in the derived class, so it is
  // destroyed before the counter and before anything BossFixture owns. Moving it up would reverse
  // the first of these.
  Subscription afterVictory_;
};

// --- battles --------------------------------------------------------------------------------

TEST_F(VoidBosses, ABattleSetsUpTheEnemyWithThePowersOfTenAndLocksEveryBossButton) {
  // The three powers of ten differ, so a mixed-up field shows in the result: the rank is 2 × 10^3
  // = 2000, the life level 7 × 10^2 = 700, and the strengths are multiplied by 10^1.
  BOSSDate d = WithDistinctStrengths(TestVoid()[1]);
  d.SoulRank = 2;
  d.BOSSSoul增幅位数 = 3;
  d.BOSSAllProperty增幅位数 = 1;
  d.LifeLevel = 7;
  d.BOSSLevellife增幅位数 = 2;
  voids.Bosses[1].Date = d;
  start();
  battle.AutoCombatEvent();
  select(BOSSType::P2);
  pressBattle();

  EXPECT_EQ(voids.CombatingBOSS(), BOSSType::P2);
  EXPECT_EQ(enemy.RawRank(), 2000);
  EXPECT_EQ(enemy.CombatEffRange, 2) << "no soul suppression in the void, though the player's soul rank is 0";
  expectEnemyStrengths(d, 10);
  EXPECT_EQ(enemy.LifeIncrement, 700);
  // Five times the rank, times the effect range of 2, times a health strength of 30 that already
  // contains the tenfold: 600000 in all.
  EXPECT_EQ(enemy.CurHealth(), 5 * 2000 * 2 * 30.0);
  EXPECT_EQ(combatUI.EnemyTypeText->text(), "虚空2");
  expectBattleBegun(BattleStates::VoidBOSSState, {voids.BattleBtn(), voids.暴打锤石, ladder.BattleBtn(), battle.Battle});
}

// The boss's attack is twice its rank and its defence equals its rank, each times its multiplier.
// The player deals attack minus that defence, times 1.5 for the bonus of 50, and takes that attack
// minus the player's defence. A side that cannot pierce the defence deals 1.
TEST_F(VoidBosses, TheDamageRuleIsTheLaddersAndTheHammerStoneOverridesIt) {
  start();
  immo.hasImmo = true;  // life levels count
  recurrent.SetTotalFinalDamageAddition(50);
  struct Case {
    const char* what;
    double attack, defence, rank, bossDefence, bossAttack, enemyLife, playerLife;
    double playerDamage, enemyDamage;
  };
  // In the life-level rows the 300 is not the attack but (300 - 100) × 1.5. With the gap capped at
  // 1300 levels, about 0.0007 is left, so the minimum of 1 does not apply after the life-level
  // reduction. In the first row the minimum is exactly 1, so the bonus does not raise it to 1.5.
  const Case cases[] = {
      {"attack below defence", 50, 0, 60, 1, 1, 1, 1, 1, 120},
      {"the final damage bonus", 300, 10, 100, 1, 1, 1, 1, 200 * 1.5, 190},
      {"the boss's multipliers", 300, 10, 100, 2, 0.5, 1, 1, 100 * 1.5, 90},
      {"a defence above the boss's attack", 50, 500, 100, 1, 1, 1, 1, 1, 1},
      {"a boss 5 life levels above", 300, 10, 100, 1, 1, 6, 1, 300 * std::pow(kStep, 5), 190},
      {"2000 above counts as 1300", 300, 10, 100, 1, 1, 2001, 1, 300 * std::pow(kStep, 1300), 190},
      {"a player above the boss takes full damage", 300, 10, 100, 1, 1, 1, 50, 300, 190},
  };
  for (const Case& c : cases) {
    // No battle is started here. The inputs are set by hand and CountDamage() is called directly,
    // which leaves its two results in the combat controller.
    battle.battlePlayerData = {c.attack, c.defence};
    enemy.SetCharacterRank(c.rank);
    enemy.CombatEffRange = 1;
    enemy.BOSSDefenseEffRange = c.bossDefence;
    enemy.BOSSAttackEffRange = c.bossAttack;
    enemy.LifeIncrement = c.enemyLife;
    player.SetLifeLevel(c.playerLife);
    voids.CountDamage();
    EXPECT_DOUBLE_EQ(battle.PlayerDamage, c.playerDamage) << c.what;
    EXPECT_DOUBLE_EQ(battle.EnemyDamage, c.enemyDamage) << c.what;
  }

  // The last row left the player at level 50. Back at 1, and with an attack of 300 still set in
  // the last row, the two overridden values below cannot come from the ordinary rule.
  player.SetLifeLevel(1);
  pressHammerStone();
  ASSERT_EQ(voids.CombatingBOSS(), BOSSType::P6);
  EXPECT_EQ(battle.PlayerDamage, 1);
  EXPECT_EQ(battle.EnemyDamage, player.Health());
}

TEST_F(VoidBosses, EveryHitOnTheHammerStoneRemovesOneAndItsHitTakesTheWholeHealth) {
  // Written before start(), which loads it. The starting health of 5 is five times the record's
  // rank of 1.
  store.writeDouble("soulRank", 5000);  // a player whose ordinary hit would kill it at once
  start();
  pressHammerStone();
  ASSERT_EQ(battle.SystemState, BattleStates::VoidBOSSState);
  EXPECT_EQ(enemy.CurHealth(), 5);
  playerAttackEvent.Broadcast();
  EXPECT_EQ(enemy.CurHealth(), 4);
  playerAttackEvent.Broadcast();
  EXPECT_EQ(enemy.CurHealth(), 3);
  enemyAttackEvent.Broadcast();
  EXPECT_LE(player.CurHealth(), 0);
}

// The hammer-stone fight is one of endurance, hit by hit: the automatic rank choice does not cut it.
TEST_F(VoidBosses, AutomaticRankChoiceLetsTheHammerStoneFightGoOn) {
  store.writeDouble("soulRank", 5000);
  start();
  switchAutoRankOn();
  pressHammerStone();
  expectToOutlastTheResetCountdown(BattleStates::VoidBOSSState);
  // Five hits of 1 use up the health of 5, so this battle is won at the player's beat, unlike
  // those of defeat(), which are won at the enemy's.
  for (int hit = 0; hit < 5; ++hit) playerAttackEvent.Broadcast();
  runSettlement();
  EXPECT_EQ(battle.SettleUITitle->text(), "胜利");
}

TEST_F(VoidBosses, AWonBattleDefeatsTheBossGrantsItsLifeAndReChecksTheAbilities) {
  start();
  paintAbilityIconsStale();
  // A reference, not a copy: the number of victories read from it below is the one the battle has
  // just raised.
  const BOSSDate& d = boss(BOSSType::P3).Date;
  defeat(BOSSType::P3);

  EXPECT_FALSE(boss(BOSSType::P3).Live);
  // BOSSLive() takes the boss's number counted from 1, so 3 means P3; its neighbours 2 and 4 would
  // give away a shift by one.
  EXPECT_FALSE(voids.BOSSLive(3));
  EXPECT_TRUE(voids.BOSSLive(2) && voids.BOSSLive(4));
  EXPECT_EQ(d.战胜次数, 1);
  EXPECT_EQ(boss(BOSSType::P3).NameText->text(), "虚空3\n(已击杀)");
  EXPECT_EQ(key("VoidBOSS03Live"), "false");
  EXPECT_EQ(key("VoidBOSS03战胜次数"), "1");
  EXPECT_FALSE(store.exists("VoidBOSS01Live"));
  EXPECT_EQ(player.Lifetime, 30 + 3);
  EXPECT_EQ(player.LifetimeShow->text(), "寿命:33");
  EXPECT_EQ(afterVictories, 1);
  EXPECT_TRUE(repainted(soulMove));
  EXPECT_TRUE(repainted(seckiller));
  EXPECT_FALSE(sublimation.button->interactable()) << "only the fifth opens the sublimation";
  EXPECT_EQ(battle.SettleUITitle->text(), "胜利");
  EXPECT_EQ(battle.SystemState, BattleStates::StopState);
  EXPECT_TRUE(voids.BattleBtn()->interactable() && voids.暴打锤石->interactable());

  // A second challenge only shows the notice, which its close button hides.
  pressBattle();
  EXPECT_TRUE(voids.Tip已死亡->visible());
  // The refused challenge is not counted, so it costs the player none of the life's battles.
  EXPECT_EQ(battle.BattleCount(), 1);
  EXPECT_EQ(battle.SystemState, BattleStates::StopState);
  ASSERT_TRUE(voids.Tip已死亡Close->click());
  EXPECT_FALSE(voids.Tip已死亡->visible());
}

TEST_F(VoidBosses, ADefeatDoublesTheLifeLevelRewardOfTheLadderBossOfTheSameNumber) {
  start();
  // The ladder asks by number, counted from 1, whether the void boss beside its own has fallen.
  // Boss 1 is checked as well, so that a defeat cannot count for all of them.
  EXPECT_FALSE(ladder.IsVoidBOSSDead(2));
  defeat(BOSSType::P2);
  EXPECT_TRUE(ladder.IsVoidBOSSDead(2));
  EXPECT_FALSE(ladder.IsVoidBOSSDead(1));
}

TEST_F(VoidBosses, TheFifthOpensTheSublimation) {
  start();
  defeat(BOSSType::P5);
  EXPECT_TRUE(sublimation.button->interactable());
  EXPECT_EQ(sublimation.sublimations, 0) << "without automatic sublimation the player presses the button";
  EXPECT_FALSE(boss(BOSSType::P5).Live);
}

TEST_F(VoidBosses, ALostBattleToOneOfTheFiveChangesNothing) {
  start();
  select(BOSSType::P1);
  pressBattle();
  loseRunningBattle();
  EXPECT_EQ(battle.SettleUITitle->text(), "失败");
  EXPECT_TRUE(boss(BOSSType::P1).Live);
  EXPECT_EQ(boss(BOSSType::P1).NameText->text(), "虚空1");
  // A loss writes neither key, so the save still looks as it did before the first battle and a
  // restart falls back on the records.
  EXPECT_FALSE(store.exists("VoidBOSS01Live") || store.exists("VoidBOSS01战胜次数"));
  EXPECT_FALSE(voids.嘲讽UI->visible());
  EXPECT_FALSE(voids.已开启原型保护->visible());
  EXPECT_FALSE(store.exists("已开启原型保护Enabled"));
  EXPECT_EQ(player.Lifetime, 30);
  EXPECT_EQ(afterVictories, 0);
  pressBattle();
  EXPECT_EQ(battle.SystemState, BattleStates::VoidBOSSState) << "the boss can be fought again";
}

TEST_F(VoidBosses, ManualBattlesAreRefusedWhileAutomaticSublimationIsOnAndUnlocked) {
  start();
  struct Case {
    bool unlocked, on, starts;
  };
  for (Case c : {Case{true, true, false}, Case{true, false, true}, Case{false, true, true}}) {
    // A need of 0 is met even without any soul spar, while kNever keeps the ability locked. That
    // moves the unlocking without touching the toggle.
    autoSublimationForSeckill.NeedSoulSPAR = c.unlocked ? 0 : kNever;
    battle.IsAutoSublimation = c.on;
    voids.BattleStartEvent();
    EXPECT_EQ(battle.SystemState == BattleStates::VoidBOSSState, c.starts) << c.unlocked << " " << c.on;
    EXPECT_FALSE(voids.Tip已死亡->visible()) << "refused without a message";
    if (c.starts) {
      // A battle still running would make the next row pass without having started anything. The
      // reset takes half a second to finish, so the clock goes a little beyond that.
      battle.ResetCurCombat();
      loop.advance(0.6);
    }
  }
}

TEST_F(VoidBosses, ASpentLifeFightsNoVoidBossAndLeavesNoBattleHanging) {
  start();
  expectNoFightOnASpentLife([this] { voids.BattleStartEvent(); }, voids.BattleBtn());
  EXPECT_FALSE(voids.暴打锤石->interactable());
}

// --- the combat controller's hooks ----------------------------------------------------------

TEST_F(VoidBosses, AnOrdinaryBattleLocksBothBattleButtonsAndItsEndGivesThemBack) {
  start();
  drawOnly(1);
  setRankUncapped(1);
  battle.BattleStartEvent();
  EXPECT_FALSE(voids.BattleBtn()->interactable() || voids.暴打锤石->interactable());
  // The buttons are checked before the settlement has run: it is the end of the battle that gives
  // them back, not the closing of the settlement.
  winByEnemyBeat();
  EXPECT_TRUE(voids.BattleBtn()->interactable() && voids.暴打锤石->interactable());
  runSettlement();
  for (BOSSType t : kFive) EXPECT_TRUE(boss(t).Live) << "an ordinary victory defeats no void boss";
  EXPECT_EQ(afterVictories, 0);
}

TEST_F(VoidBosses, AResetBattleGivesTheHammerStoneButtonBackWithTheOthers) {
  start();
  pressBattle();
  ASSERT_FALSE(voids.暴打锤石->interactable());
  battle.ResetCurCombat();
  // One frame more than the half second a reset takes, so that the unlocking has happened when the
  // buttons are checked.
  loop.advance(0.5 + kFrame);
  EXPECT_TRUE(voids.BattleBtn()->interactable());
  EXPECT_TRUE(voids.暴打锤石->interactable());
}

TEST_F(VoidBosses, TheBattleEndHookStopsBothAttackTimers) {
  start();
  expectTheEndHookToStopTheBattle(voids.BattleBtn(), voids);
  EXPECT_TRUE(voids.暴打锤石->interactable());
}

TEST_F(VoidBosses, TheVictoryHookDefeatsTheBossOfTheBattleNotTheSelection) {
  start();
  select(BOSSType::P2);
  pressBattle();
  // The selection may change while a battle runs. The boss being fought is remembered separately,
  // so P2 falls although P4 is selected at the moment of victory.
  select(BOSSType::P4);
  winByEnemyBeat();
  EXPECT_FALSE(boss(BOSSType::P2).Live);
  EXPECT_TRUE(boss(BOSSType::P4).Live);
}

TEST_F(VoidBosses, AReincarnationLeavesTheVoidBossesAsTheyAre) {
  start();
  defeat(BOSSType::P1);
  battle.进行轮回();
  EXPECT_FALSE(boss(BOSSType::P1).Live);
  // The 31 is the starting 30 plus the 1 from boss 1, so the reward outlives the reincarnation
  // too.
  EXPECT_EQ(player.Lifetime, 31);
}

// --- automatic defeat -----------------------------------------------------------------------

TEST_F(VoidBosses, TheAutomaticDefeatTakesTheStrongestThatQualifiesOnePerCall) {
  struct Case {
    const char* what;
    // A boss qualifies if it is alive, its rank is at most rankLimit and its life level is at most
    // the player's. Both limits are inclusive, as the row with exactly 100 and 10 shows, and the
    // search goes from the strongest down.
    double rankLimit, lifeLevel;
    std::array<bool, 5> aliveBefore;
    int falls;  // 1 to 5, or 0 for none
  };
  // Boss n: rank 10^(n+1), life level 10 n.
  const Case cases[] = {
      {"below the first", 99, 100, {true, true, true, true, true}, 0},
      {"exactly the first", 100, 10, {true, true, true, true, true}, 1},
      {"the rank of the third, the life level of the second", 10000, 20, {true, true, true, true, true}, 2},
      {"enough for all: the fifth", 1e9, 1e9, {true, true, true, true, true}, 5},
      {"the fourth is dead: the third", 1e5, 40, {true, true, true, false, true}, 3},
      {"all that qualify are dead", 1e3, 20, {false, false, true, true, true}, 0},
  };
  start();
  // Without a sacrifice the player's life level would count as 0 and no row could defeat anything.
  immo.hasImmo = true;
  for (const Case& c : cases) {
    // The states are set directly, without a battle, so the rows do not depend on each other. The
    // Lifetime does keep growing from row to row, which is why the check compares with the value
    // taken just before the call.
    for (int i = 0; i < 5; ++i) voids.Bosses[i].Live = c.aliveBefore[i];
    player.SetLifeLevel(c.lifeLevel);
    const std::int32_t life = player.Lifetime;
    voids.CheckAllBOSS(c.rankLimit);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(voids.Bosses[i].Live, c.aliveBefore[i] && i + 1 != c.falls) << c.what << ", boss " << i + 1;
    // Boss n gives n, so the number of the fallen boss is also the expected gain, and 0 stands for
    // none.
    EXPECT_EQ(player.Lifetime, life + c.falls) << c.what;
  }
}

TEST_F(VoidBosses, BeforeTheFirstSacrificeTheLifeLevelCountsAsZero) {
  // A requirement of 1 is the decisive one: the player's stored level of 1e6 would meet it easily,
  // so if nothing falls, the level must have counted as 0.
  for (auto& b : voids.Bosses) b.Date.LifeLevel = 0.1;  // 1 after its power of ten
  start();
  player.SetLifeLevel(1e6);
  voids.CheckAllBOSS(1e9);
  for (BOSSType t : kFive) EXPECT_TRUE(boss(t).Live);
  immo.hasImmo = true;
  voids.CheckAllBOSS(1e9);
  EXPECT_FALSE(boss(BOSSType::P5).Live);
}

TEST_F(VoidBosses, EachRankRecountDefeatsOneAndKeepsTheSelection) {
  // Bosses 2 and 4 qualify; 1, 3 and 5 ask for a life level the player does not have.
  std::array<BOSSDate, 5> records = TestVoid();
  // With both powers at 0 the factor is 10^0 = 1, so all five have rank 1 and the life level alone
  // decides. Odd indexes are bosses 2 and 4, which ask for level 1; the others ask for 1e9.
  for (int i = 0; i < 5; ++i) {
    records[i].BOSSSoul增幅位数 = 0;
    records[i].BOSSLevellife增幅位数 = 0;
    records[i].LifeLevel = i % 2 == 1 ? 1 : 1e9;
  }
  setRecords(voids.Bosses, records);
  store.writeDouble("soulRank", 5000);
  start();
  immo.hasImmo = true;
  switchAutoSublimationOn();
  select(BOSSType::P3);

  battle.ReCountBattleRankS上限();
  // The bosses have rank 1, so a recounted limit below 1 would let none of them fall and the
  // checks after it would say nothing about the automatic defeat.
  ASSERT_GE(battle.非随机战力最高挑战等级, 1);
  EXPECT_FALSE(boss(BOSSType::P4).Live);
  EXPECT_TRUE(boss(BOSSType::P2).Live) << "one per recount";
  EXPECT_EQ(voids.CurSelectBOSS, BOSSType::P3);
  // P1 is also the value CombatingBOSS() has when no void battle is running, so it does not mean
  // that boss 1 is being fought.
  EXPECT_EQ(voids.CombatingBOSS(), BOSSType::P1);
  EXPECT_EQ(afterVictories, 1);

  battle.ReCountBattleRankS上限();
  EXPECT_FALSE(boss(BOSSType::P2).Live);
  // By the third recount both qualifying bosses are dead. It changes nothing and broadcasts
  // nothing, so the count stays at 2.
  battle.ReCountBattleRankS上限();
  for (BOSSType t : {BOSSType::P1, BOSSType::P3, BOSSType::P5}) EXPECT_TRUE(boss(t).Live);
  EXPECT_EQ(afterVictories, 2);

  battle.IsAutoSublimation = false;
  // Boss 1 now qualifies in rank and life level, so that only the toggle can be what keeps it
  // alive.
  voids.Bosses[0].Date.LifeLevel = 1;
  battle.ReCountBattleRankS上限();
  EXPECT_TRUE(boss(BOSSType::P1).Live) << "the toggle off: no automatic defeat";
}

TEST_F(VoidBosses, TheFifthFallingAutomaticallySublimatesAtOnce) {
  start();
  immo.hasImmo = true;
  player.SetLifeLevel(1e9);
  switchAutoSublimationOn();
  select(BOSSType::P2);
  // The fifth is the strongest that qualifies, and its fall starts the sublimation inside this
  // same call. When the call returns, the five are alive again, the counts are 0 and the 5 added
  // to the Lifetime is gone.
  voids.CheckAllBOSS(1e9);

  EXPECT_EQ(sublimation.sublimations, 1);
  for (BOSSType t : kFive) {
    EXPECT_TRUE(boss(t).Live);
    EXPECT_EQ(key(VoidBOSSSystem::LiveKey(t)), "true");
    EXPECT_EQ(key(VoidBOSSSystem::CountKey(t)), "0");
  }
  EXPECT_EQ(player.Lifetime, 30);
  EXPECT_EQ(voids.CurSelectBOSS, BOSSType::P2);
}

TEST_F(VoidBosses, AnAutomaticDefeatInsideAnotherDefeatsNothingAndKeepsTheSelection) {
  start();
  immo.hasImmo = true;
  player.SetLifeLevel(1e9);
  select(BOSSType::P2);
  // What a sublimation set off by the fifth boss does: its sacrifice recounts the rank limits.
  Subscription nested = voids.OnAfterVictory.subscribe([this] { voids.CheckAllBOSS(1e9); });
  // The victory over the fifth calls CheckAllBOSS() again before this call has returned. By then
  // P5 is dead, so an inner call that did its work would pick P4.
  voids.CheckAllBOSS(1e9);
  EXPECT_FALSE(boss(BOSSType::P5).Live);
  EXPECT_TRUE(boss(BOSSType::P4).Live) << "one per recount";
  EXPECT_EQ(voids.CurSelectBOSS, BOSSType::P2);
}

// --- the hammer-stone boss ------------------------------------------------------------------

TEST_F(VoidBosses, ItsButtonOpensTheKeepBeatingPanelWhichClosesAgain) {
  start();
  EXPECT_FALSE(voids.坚持暴打->visible());
  ASSERT_TRUE(voids.Check锤石Btn->click());
  EXPECT_TRUE(voids.坚持暴打->visible());
  ASSERT_TRUE(voids.坚持暴打Close->click());
  EXPECT_FALSE(voids.坚持暴打->visible());
}

TEST_F(VoidBosses, ALossToTheHammerStoneTauntsRestoresTheSelectionAndSwitchesTheProtectionOn) {
  start();
  // P4 is neither P6 nor the idle value P1, so finding it selected afterwards proves that it was
  // restored and not merely reset.
  select(BOSSType::P4);
  pressHammerStone();
  ASSERT_EQ(voids.CombatingBOSS(), BOSSType::P6);
  EXPECT_EQ(enemy.RawRank(), 1);
  EXPECT_EQ(combatUI.EnemyTypeText->text(), "锤石");
  loseRunningBattle();

  EXPECT_TRUE(voids.嘲讽UI->visible());
  EXPECT_EQ(voids.CurSelectBOSS, BOSSType::P4);
  EXPECT_EQ(voids.CombatingBOSS(), BOSSType::P1);
  EXPECT_TRUE(voids.已开启原型保护->visible());
  EXPECT_TRUE(voids.PrototypeProtectionEnabled());
  EXPECT_EQ(key("已开启原型保护Enabled"), "true");
  for (BOSSType t : kFive) EXPECT_TRUE(boss(t).Live);
  ASSERT_TRUE(voids.嘲讽UIClose->click());
  EXPECT_FALSE(voids.嘲讽UI->visible());
  EXPECT_TRUE(voids.已开启原型保护->visible()) << "the protection stays on";

  pressBattle();
  EXPECT_EQ(voids.CombatingBOSS(), BOSSType::P4) << "the void battle button fights the restored selection";
}

// A won hammer-stone battle gives the selection back too: left on P6, a later ordinary loss
// would show the taunt and switch the protection on.
TEST_F(VoidBosses, AWonHammerStoneBattleRestoresTheSelection) {
  start();
  select(BOSSType::P3);
  pressHammerStone();
  for (int hit = 0; hit < 5; ++hit) playerAttackEvent.Broadcast();
  runSettlement();
  ASSERT_EQ(battle.SettleUITitle->text(), "胜利");
  EXPECT_EQ(voids.CurSelectBOSS, BOSSType::P3);
  EXPECT_EQ(voids.CombatingBOSS(), BOSSType::P1);
  // This victory broadcasts like one over the five, although it defeats none of them and adds
  // nothing to the Lifetime.
  EXPECT_EQ(afterVictories, 1);
  for (BOSSType t : kFive) EXPECT_TRUE(boss(t).Live) << "the hammer-stone boss counts for none of the five";
  EXPECT_EQ(player.Lifetime, 30);

  expectAnOrdinaryLossNeitherTauntsNorProtects();
  EXPECT_EQ(voids.CurSelectBOSS, BOSSType::P3);
}

// A refused hammer-stone start must not leave the selection on it: a second press would save
// P6 as the selection to return to, and the void battle button would start the hammer stone.
TEST_F(VoidBosses, ARefusedHammerStoneStartLeavesTheSelectionAsItWas) {
  // Each row brings about one reason for a refusal and takes it away again, so that the ordinary
  // void battle at the end of the loop can start.
  struct Case {
    const char* what;
    std::function<void()> refuse, allow;
  };
  const Case cases[] = {
      {"automatic sublimation", [this] { switchAutoSublimationOn(); }, [this] { battle.IsAutoSublimation = false; }},
      {"a battle running",
       [this] {
         setRankUncapped(1);
         battle.BattleStartEvent();
       },
       [this] {
         battle.ResetCurCombat();
         loop.advance(0.5 + kFrame);
       }},
      {"a spent life",
       [this] {
         // A life is spent once the number of battles reaches the Lifetime, here 1 of 1. Putting
         // the two numbers back does not unlock the buttons, so allow does that as well.
         player.Lifetime = 1;
         battle.SetBattleCount(1);
       },
       [this] {
         player.Lifetime = 30;
         battle.SetBattleCount(0);
         battle.SetBOSSBattleBtnInteractable(true);
       }},
  };
  start();
  for (const Case& c : cases) {
    select(BOSSType::P3);
    c.refuse();
    // Called directly instead of through the button, which may be locked in these states. What
    // counts here is that the start itself refuses without changing the selection.
    voids.Battle锤石();
    EXPECT_EQ(voids.CurSelectBOSS, BOSSType::P3) << c.what;
    voids.Battle锤石();
    EXPECT_EQ(voids.CurSelectBOSS, BOSSType::P3) << c.what << ", second press";
    c.allow();
    pressBattle();
    ASSERT_EQ(battle.SystemState, BattleStates::VoidBOSSState) << c.what;
    EXPECT_EQ(voids.CombatingBOSS(), BOSSType::P3) << c.what;
    // Boss 3 has rank 10^4, the hammer stone rank 1, so the enemy's rank confirms who was really
    // set up.
    EXPECT_EQ(enemy.RawRank(), 1e4) << c.what;
    // Ends the battle and waits out the half second, or the next row would begin with a battle
    // already running.
    battle.ResetCurCombat();
    loop.advance(0.5 + kFrame);
  }
}

// A reset hammer-stone battle ends without a victory or a loss: the void battle button fights
// the selected boss afterwards, and a later ordinary loss neither taunts nor protects.
TEST_F(VoidBosses, AResetHammerStoneBattleLeavesNeitherTheSelectionNorTheTauntBehind) {
  start();
  select(BOSSType::P3);
  pressHammerStone();
  ASSERT_EQ(voids.CombatingBOSS(), BOSSType::P6);
  EXPECT_EQ(voids.CurSelectBOSS, BOSSType::P3) << "the panel keeps the player's selection during the battle";
  battle.ResetCurCombat();
  loop.advance(0.5 + kFrame);

  expectAnOrdinaryLossNeitherTauntsNorProtects();

  pressBattle();
  EXPECT_EQ(voids.CombatingBOSS(), BOSSType::P3);
  EXPECT_EQ(enemy.RawRank(), 1e4);
}

// --- resets ---------------------------------------------------------------------------------

TEST_F(VoidBosses, ASacrificeLeavesThemAsTheyAreAndAddsOneBattlePerFallenBoss) {
  start();
  defeat(BOSSType::P1);
  defeat(BOSSType::P3);
  // The rewards 1 and 3 are still in the Lifetime here. After the sacrifice, two fallen bosses add
  // 1 each, so 34 becomes 32.
  ASSERT_EQ(player.Lifetime, 30 + 1 + 3);
  immo.ExecuteImmo();
  EXPECT_FALSE(boss(BOSSType::P1).Live);
  EXPECT_FALSE(boss(BOSSType::P3).Live);
  EXPECT_EQ(boss(BOSSType::P3).NameText->text(), "虚空3\n(已击杀)");
  EXPECT_EQ(player.Lifetime, 30 + 2) << "a fixed 1 per fallen void boss, not its reward";
}

TEST_F(VoidBosses, ASublimationRevivesAllFiveAndGivesTheLifeLengthOfAFreshStart) {
  start();
  defeat(BOSSType::P2);
  defeat(BOSSType::P5);
  // A boss that has already fallen is selected on purpose: the press at the end would show the
  // notice instead of starting a battle if the boss had not been revived.
  select(BOSSType::P2);
  // The two defeats have already raised the counter, so the reset's own broadcast is measured from
  // here.
  const int victories = afterVictories;
  sublimation.ExecuteSublimation();

  for (BOSSType t : kFive) {
    EXPECT_TRUE(boss(t).Live);
    EXPECT_EQ(boss(t).Date.战胜次数, 0);
    EXPECT_EQ(boss(t).NameText->text(), boss(t).Date.NameOrType);
    EXPECT_EQ(key(VoidBOSSSystem::LiveKey(t)), "true");
    EXPECT_EQ(key(VoidBOSSSystem::CountKey(t)), "0");
  }
  EXPECT_EQ(player.Lifetime, 30);
  EXPECT_EQ(player.LifetimeShow->text(), "寿命:30");
  EXPECT_EQ(afterVictories, victories + 1) << "soul strengthening re-checks at the reset";
  EXPECT_FALSE(sublimation.button->interactable());
  pressBattle();
  EXPECT_EQ(battle.SystemState, BattleStates::VoidBOSSState) << "a revived boss can be fought";
}

// --- texts ----------------------------------------------------------------------------------

TEST_F(VoidBosses, TheDetailTextShowsTheRankWithItsPowerAndTheRecordsTexts) {
  // The rank is 5 × 10^20, and 垓 is 10^20. Health is five times the rank, attack twice and defence
  // once, hence 25, 10 and 5 in the text.
  BOSSDate& d = voids.Bosses[1].Date;
  d.SoulRank = 5;
  d.BOSSSoul增幅位数 = 20;
  d.LifeLevel = 3;
  d.BOSSLevellife增幅位数 = 1;
  d.Award1_寿命 = 10;
  d.挑战极限建议 = "攻击≥15垓";
  d.个体奖励文本 = "解锁秒杀";
  start();
  select(BOSSType::P2);
  EXPECT_EQ(voids.DetailText->text(),
            "\nBOSS属性:\n生命值:25.00垓\n攻击:10.00垓\n防御:5.00垓\n生命层次:3\n(BOSS不受生命层次减伤效果影响)"
            "\n挑战极限建议:\n攻击≥15垓\n\n奖励:\n寿命上限+10\n凡间第2BOSS击杀生命层次+1\n解锁秒杀");
}

// --- a restart on the same save -------------------------------------------------------------

TEST_F(VoidBosses, ARestartRestoresTheDefeatsTheirLifeTheSublimationButtonAndTheProtection) {
  start();
  defeat(BOSSType::P1);
  defeat(BOSSType::P5);
  select(BOSSType::P2);
  pressHammerStone();
  loseRunningBattle();
  // The fall of the fifth has already opened this button. Closing it by hand makes the check after
  // the restart prove that building the new screen opens it again.
  sublimation.button->setInteractable(false);

  // The next process: a new screen over the same save.
  const std::unique_ptr<NextScreen> next = nextScreen();
  VoidBOSSSystem& reloaded = next->voids;
  Player& again = next->player;
  // The records go in before build(), which then puts the saved states and counts over them and
  // adds the rewards of the fallen bosses to the new player's Lifetime: 30 + 1 + 5.
  setRecords(reloaded.Bosses, TestVoid());
  next->build();

  EXPECT_FALSE(reloaded.Boss(BOSSType::P1).Live);
  EXPECT_TRUE(reloaded.Boss(BOSSType::P2).Live);
  EXPECT_FALSE(reloaded.Boss(BOSSType::P5).Live);
  EXPECT_EQ(reloaded.Boss(BOSSType::P1).NameText->text(), "虚空1\n(已击杀)");
  EXPECT_EQ(reloaded.Boss(BOSSType::P2).NameText->text(), "虚空2");
  EXPECT_EQ(reloaded.Boss(BOSSType::P5).Date.战胜次数, 1);
  EXPECT_EQ(again.Lifetime, 30 + 1 + 5);
  EXPECT_TRUE(sublimation.button->interactable());
  EXPECT_TRUE(reloaded.已开启原型保护->visible());
  // Set directly, as the new screen's page is not open. Starting against the fallen P1 must end in
  // the notice, as it did before the restart.
  reloaded.CurSelectBOSS = BOSSType::P1;
  reloaded.BattleStartEvent();
  EXPECT_TRUE(reloaded.Tip已死亡->visible()) << "a fallen void boss stays fallen";
}

// --- the shipped records --------------------------------------------------------------------

TEST_F(VoidBosses, TheShippedRecordsRiseStepByStepAndTheHammerStoneCannotBeBeaten) {
  const GameData& data = GameData::builtIn();
  // Both start at 0, so for the first boss the comparisons merely ask for positive values. From
  // the second on, each rank has to be more than three times the one before.
  double rank = 0, lifeLevel = 0;
  for (int i = 0; i < 5; ++i) {
    const BOSSDate& d = data.voidBosses[i];
    SCOPED_TRACE(d.NameOrType);
    EXPECT_EQ(d.序号, i + 1);
    EXPECT_GT(VoidBOSSSystem::RankOf(d), rank * 3);
    EXPECT_GT(VoidBOSSSystem::LifeLevelOf(d), lifeLevel);
    EXPECT_GT(VoidBOSSSystem::RankOf(d), 1e6 * data.ladderBosses[4].SoulRank) << "far beyond the ladder";
    EXPECT_LT(VoidBOSSSystem::LifeLevelOf(d), 30000) << "automatic sublimation restarts at life level 30000";
    EXPECT_GT(d.Award1_寿命, 0);
    EXPECT_FALSE(d.挑战极限建议.empty() || d.个体奖励文本.empty());
    rank = VoidBOSSSystem::RankOf(d);
    lifeLevel = VoidBOSSSystem::LifeLevelOf(d);
  }
  // Its health, 5 × its rank, does not drop by 1 per hit in double precision.
  const double health = 5 * VoidBOSSSystem::RankOf(data.hammerStoneBoss);
  // From 2^54, about 1.8 × 10^16, neighbouring doubles lie so far apart that health - 1 rounds
  // back to health. Hits of 1 then never bring it down, however many there are. Lowering the
  // record's rank far enough would make this boss beatable.
  EXPECT_EQ(health - 1, health);
  EXPECT_EQ(data.hammerStoneBoss.NameOrType, "锤石");
}

}  // namespace
}  // namespace lunhui::testing
