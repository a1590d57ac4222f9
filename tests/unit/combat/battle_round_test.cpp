// One ordinary battle: the damage of both sides, the hits in each combat state, instant kill,
// the follow-up hit, the blood lock and the leech.
#include <gtest/gtest.h>

#include <cmath>

#include "combat_fixture.h"

namespace lunhui::testing {
namespace {

constexpr double q = 0.9900990099009901;  // each life level above the other's takes 1 % off

class BattleRound : public CombatFixture {
 protected:
  BattleRound() {
    build();
    drawOnly(1);
  }

  // The player's frozen attack and defence are its stats at battle start: level 1 gives
  // 2 and 1, the flat equipment fields make up the rest.
  void setPlayerStats(double attack, double defense) {
    player.AttackElement.a1装备额外属性值 = attack - 2;
    player.DefenseElement.a1装备额外属性值 = defense - 1;
  }

  // Whether the game's random source stands where `twin` stands (it draws from both).
  bool nothingDrawnSince(Random twin) { return random.value01() == twin.value01() && random.value01() == twin.value01(); }
};

TEST_F(BattleRound, DamageOfOneHitOfEachSide) {
  struct Case {
    const char* what;
    double attack, defense, enemyRank;
    double finalBonus, overflow;
    bool hasImmo;
    double lifeLevel;
    double playerDamage, enemyDamage;
  };
  const Case cases[] = {
      {"no damage through the defence is exactly 1, never multiplied", 10, 1, 12, 100, 0.25, false, 1, 1, 23},
      {"bonuses multiply what passes the defence", 112, 1, 12, 100, 0.25, false, 1, 100 * (2 * 1.25), 23},
      {"an enemy that cannot pass the defence deals exactly 1", 112, 30, 12, 0, 0, true, 1500, 100, 1},
      {"life level 1500 against 1 reduces the enemy by q^1300 at most", 10, 1, 100, 0, 0, true, 1500, 1,
       199 * std::pow(q, 1300)},
      {"life level 3 against 1", 10, 1, 100, 0, 0, true, 3, 1, 199 * std::pow(q, 2)},
      {"life levels count only after a sacrifice", 10, 1, 100, 0, 0, false, 1500, 1, 199},
      {"an enemy above the player's life level reduces the player's damage", 112, 1, 12, 0, 0, true, 0, 100 * q, 23},
  };
  for (const Case& c : cases) {
    setPlayerStats(c.attack, c.defense);
    recurrent.SetTotalFinalDamageAddition(c.finalBonus);
    player.ExtraAttackSPeedAdd = c.overflow;
    immo.hasImmo = c.hasImmo;
    player.SetLifeLevel(c.lifeLevel);
    setRankUncapped(c.enemyRank);
    battle.BattleStartEvent();
    ASSERT_EQ(battle.CurEnemyType(), 1) << c.what;
    EXPECT_DOUBLE_EQ(battle.battlePlayerData.Attack, c.attack) << c.what;
    EXPECT_DOUBLE_EQ(battle.battlePlayerData.Defense, c.defense) << c.what;
    EXPECT_DOUBLE_EQ(battle.PlayerDamage, c.playerDamage) << c.what;
    EXPECT_DOUBLE_EQ(battle.EnemyDamage, c.enemyDamage) << c.what;
    battle.ResetCurCombat();
  }
}

TEST_F(BattleRound, AnAttackInStopStateDrawsNothingAndDealsNothing) {
  battle.BattleStartEvent();
  battle.ResetCurCombat();
  ASSERT_EQ(battle.SystemState, BattleStates::StopState);
  const double enemyHealth = enemy.CurHealth();
  const double playerHealth = player.CurHealth();
  const auto hits = battle.HitEffect->playCount();
  const Random twin = random;
  playerAttackEvent.Broadcast();
  enemyAttackEvent.Broadcast();
  EXPECT_TRUE(nothingDrawnSince(twin));
  EXPECT_EQ(enemy.CurHealth(), enemyHealth);
  EXPECT_EQ(player.CurHealth(), playerHealth);
  EXPECT_EQ(battle.HitEffect->playCount(), hits);
}

TEST_F(BattleRound, APlayerAttackInABattleDrawsOnceAndHits) {
  setPlayerStats(20, 1);  // 10 per hit: the enemy of rank 10 survives, so no stone is drawn
  setRankUncapped(10);
  battle.BattleStartEvent();
  Random afterOneDraw = random;
  afterOneDraw.value01();
  playerAttackEvent.Broadcast();
  EXPECT_TRUE(nothingDrawnSince(afterOneDraw)) << "exactly the instant-kill draw, made even while it is locked";
  EXPECT_EQ(enemy.CurHealth(), 40);
  EXPECT_EQ(battle.HitEffect->playCount(), 1u);
}

TEST_F(BattleRound, HitsInEachStateAndTheSoulLampCap) {
  struct Case {
    BattleStates state;
    double playerDamage, maxDamage, loss;
  };
  for (Case c : {Case{BattleStates::SoulLampBOSSState, 100, 40, 40}, Case{BattleStates::SoulLampBOSSState, 30, 40, 30},
                 Case{BattleStates::BattleState, 100, 40, 100}, Case{BattleStates::BOSSBattleState, 100, 40, 100},
                 Case{BattleStates::VoidBOSSState, 100, 40, 100}}) {
    setRankUncapped(1000);
    battle.BattleStartEvent();
    battle.SystemState = c.state;
    battle.PlayerDamage = c.playerDamage;
    battle.PlayerMaxDamage = c.maxDamage;
    const double before = enemy.CurHealth();
    playerAttackEvent.Broadcast();
    EXPECT_EQ(before - enemy.CurHealth(), c.loss) << static_cast<int>(c.state) << " " << c.playerDamage;
    battle.ResetCurCombat();
  }
}

TEST_F(BattleRound, InstantKillOnlyInOrdinaryBattlesAndNoFollowUpAfterIt) {
  unlock(autoSublimationForSeckill);  // one of the two ways the instant kill unlocks
  unlock(combo);
  immo.hasImmo = true;
  player.SetLifeLevel(10000);  // a kill chance of 10000 / 10000: every draw is below it
  struct Case {
    BattleStates state;
    bool kills;
  };
  for (Case c : {Case{BattleStates::BattleState, true}, Case{BattleStates::BOSSBattleState, false},
                 Case{BattleStates::VoidBOSSState, false}}) {
    setRankUncapped(1e6);
    battle.BattleStartEvent();
    battle.SystemState = c.state;
    battle.PlayerDamage = 7;
    playerAttackEvent.Broadcast();
    const double left = c.kills ? -7 : 5e6 - 7;
    EXPECT_EQ(enemy.CurHealth(), left) << static_cast<int>(c.state);
    EXPECT_EQ(battle.秒杀文本->visible(), c.kills);
    if (c.kills) {
      EXPECT_TRUE(battle.正在结算中);
      loop.advance(0.4);  // past the follow-up's half interval, before the settlement display
      EXPECT_EQ(enemy.CurHealth(), left) << "no follow-up after an instant kill";
    }
    battle.ResetCurCombat();
    loop.advance(0.6);
  }
}

TEST_F(BattleRound, FollowUpHitsComeHalfAnIntervalLaterWithoutAFurtherHit) {
  unlock(combo);
  setRankUncapped(1e6);
  battle.BattleStartEvent();
  loop.advance(0.7);
  battle.BothStopAttack();  // only the beats of this test hit
  battle.PlayerDamage = 1;
  // Each attack draws the instant-kill number, then the follow-up chance.
  int followUps = 0;
  for (int i = 0; i < 40; ++i) {
    const double before = enemy.CurHealth();
    Random predicted = random;
    predicted.value01();
    const bool expectFollowUp = predicted.range(0, 100) < 50;
    playerAttackEvent.Broadcast();
    ASSERT_EQ(enemy.CurHealth(), before - 1);
    loop.advance(0.5 - kFrame / 2);  // attack speed 1: the follow-up is due 0.5 s later
    ASSERT_EQ(enemy.CurHealth(), before - 1);
    loop.advance(kFrame);
    ASSERT_EQ(enemy.CurHealth(), before - (expectFollowUp ? 2 : 1)) << i;
    followUps += expectFollowUp;
  }
  EXPECT_GT(followUps, 0);
  EXPECT_LT(followUps, 40);
}

TEST_F(BattleRound, BloodLockAbsorbsLethalHitsButTheLeechStillHeals) {
  unlock(bloodLock);
  struct Case {
    double soulSPAR;
    int locks;
  };
  for (Case c : {Case{0, 1}, Case{100, 2}}) {
    sublimation.soulSPAR = c.soulSPAR;
    setPlayerStats(10, 1);
    setRankUncapped(100);
    battle.BattleStartEvent();
    enemy.LeechRate = 50;
    const double hit = battle.EnemyDamage;
    ASSERT_EQ(hit, 199);
    for (int lock = 0; lock < c.locks; ++lock) {
      player.SetCurHealth(hit);  // not above the hit: lethal
      const double enemyBefore = enemy.CurHealth();
      enemyAttackEvent.Broadcast();
      EXPECT_EQ(player.CurHealth(), hit) << c.soulSPAR << " lock " << lock;
      EXPECT_EQ(enemy.CurHealth(), enemyBefore + hit * 50 / 100) << "the leech heals past the maximum";
      EXPECT_FALSE(battle.正在结算中);
    }
    enemyAttackEvent.Broadcast();  // the locks of this battle are spent
    EXPECT_EQ(player.CurHealth(), 0);
    EXPECT_TRUE(battle.正在结算中);
    battle.ResetCurCombat();
  }
}

TEST_F(BattleRound, ANewBattleGivesTheBloodLocksBack) {
  unlock(bloodLock);
  setRankUncapped(100);
  for (int battleNumber = 0; battleNumber < 2; ++battleNumber) {
    battle.BattleStartEvent();
    player.SetCurHealth(1);
    enemyAttackEvent.Broadcast();
    EXPECT_EQ(player.CurHealth(), 1) << battleNumber;
    battle.ResetCurCombat();
  }
}

TEST_F(BattleRound, BattleStartSetsTheEnemyUpAtTheBattleRankAndStoresTheRank) {
  setRankUncapped(40);
  enemy.LeechRate = 30;
  enemy.AttackSpeed = 3;
  enemy.BOSSHealthEffRange = enemy.BOSSAttackEffRange = enemy.BOSSDefenseEffRange = 9;
  enemy.LifeIncrement = 50;
  battle.BattleStartEvent();
  EXPECT_EQ(enemy.RawRank(), 40);
  EXPECT_EQ(store.readDouble(BattleSystem::BattleRankSaveUsed), 40);
  EXPECT_EQ(enemy.LeechRate, 0);
  EXPECT_EQ(enemy.AttackSpeed, 1);
  EXPECT_EQ(enemy.LifeIncrement, 1);
  EXPECT_EQ(enemy.Health(), 200);
  EXPECT_EQ(enemy.CurHealth(), 200);
  EXPECT_EQ(player.CurHealth(), player.Health());
  EXPECT_EQ(combatUI.EnemyTypeText->text(), "普通怪");
  EXPECT_EQ(battle.BattleCount(), 1);
  EXPECT_EQ(battle.BattleStateText->text(), "战斗中...");
  EXPECT_FALSE(battle.Battle->interactable());
  // Only a stop state accepts a battle.
  battle.BattleStartEvent();
  EXPECT_EQ(battle.BattleCount(), 1);
}

// The attacks of a battle start 0.6 s after it; a battle reset within that delay must take
// the start with it, or the next battle takes hits before its own start.
TEST_F(BattleRound, AResetDuringTheStartDelayLeavesNoAttackForTheNextBattle) {
  battle.BattleStartEvent();  // its attacks would start at 0.6 s
  loop.advance(0.3);
  battle.ResetCurCombat();
  loop.advance(0.9);  // 1.2 s: the pause after the reset is over
  ASSERT_EQ(battle.SystemState, BattleStates::StopState);
  battle.BattleStartEvent();  // its attacks start at 1.8 s, its first hits land at 2.8 s
  loop.advance(1.5);          // 2.7 s
  EXPECT_EQ(enemy.CurHealth(), enemy.Health()) << "no hit before this battle's own first one";
  EXPECT_EQ(player.CurHealth(), player.Health());
  loop.advance(0.2);  // 2.9 s
  EXPECT_LT(enemy.CurHealth(), enemy.Health());
  EXPECT_LT(player.CurHealth(), player.Health());
}

// The reset button belongs to a battle that runs: it goes when the battle ends, and a press
// without a running battle gives nothing back.
TEST_F(BattleRound, TheResetButtonActsOnlyWhileItsBattleRuns) {
  setRankUncapped(1);
  battle.BattleStartEvent();
  loop.advance(3.1);  // a battle of more than 3 s shows the button
  ASSERT_TRUE(battle.ResetCurCombatBtnCanvas->visible());
  winByEnemyBeat();
  EXPECT_FALSE(battle.ResetCurCombatBtnCanvas->visible()) << "the battle has ended";
  EXPECT_FALSE(battle.ResetCurCombatBtn->click());

  // Had the button stayed up, a press would act on a battle already fought.
  auto pressAfterTheEnd = [this](const char* when) {
    SCOPED_TRACE(when);
    const std::int32_t count = battle.BattleCount();
    const double rank = player.RawRank();
    battle.ResetCurCombatBtnCanvas->setVisible(true);
    EXPECT_TRUE(battle.ResetCurCombatBtn->click());
    EXPECT_EQ(battle.BattleCount(), count) << "the battle was fought: it is not given back";
    EXPECT_EQ(player.RawRank(), rank);
    battle.ResetCurCombatBtnCanvas->setVisible(false);
  };
  pressAfterTheEnd("while the settlement runs");
  runSettlement();
  EXPECT_EQ(battle.SystemState, BattleStates::StopState) << "the settlement went on to its end";
  pressAfterTheEnd("after the settlement");
}

TEST_F(BattleRound, ASpentLifeShowsNoResetButton) {
  battle.SetBattleCount(player.Lifetime);
  battle.BattleStartEvent();
  ASSERT_EQ(battle.BattleStateText->text(), "寿尽请轮回");
  loop.advance(3.5);
  EXPECT_FALSE(battle.ResetCurCombatBtnCanvas->visible());
  EXPECT_EQ(battle.BattleCount(), player.Lifetime);
}

TEST_F(BattleRound, TheResetButtonOfARunningBattleGivesItBack) {
  battle.BattleStartEvent();
  loop.advance(3.1);
  ASSERT_TRUE(battle.ResetCurCombatBtn->click());
  EXPECT_EQ(battle.BattleCount(), 0);
  EXPECT_EQ(battle.SystemState, BattleStates::StopState);
  EXPECT_FALSE(battle.ResetCurCombatBtnCanvas->visible());
}

}  // namespace
}  // namespace lunhui::testing
