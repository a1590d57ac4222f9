// The end of a battle: the rank gain, the stone drops, the end of a life, the battle rank and
// its cap, the life-level value and the cache of power values.
#include <gtest/gtest.h>

#include <cmath>

#include "combat_fixture.h"
#include "core/double_count.h"

namespace lunhui::testing {
namespace {

class Settlement : public CombatFixture {
 protected:
  Settlement() {
    player.Lifetime = 1000;
    build();
    drawOnly(1);
  }
};

TEST_F(Settlement, BattleRankCap) {
  struct Case {
    bool hasImmo;
    double L1, L2, value, rank;
    const char* text;
  };
  for (Case c : {Case{false, 0, 0, 0, 1, "1"}, Case{false, 0, 0, 500, 1, "1"},  // capped to 0, then 1
                 Case{false, 3, 9, 5e8, 3e8, "3.00亿"}, Case{false, 3, 0, 2e8, 2e8, "2.00亿"},
                 Case{true, 5e4, 1, 6e5, 5e5, "50.00万"},
                 Case{true, 5000, 3000, 60000, 50000, "50000"}, Case{true, 3000, 5000, 60000, 5000, "5000"},
                 Case{true, 4000, 4000, 1e20, 1e20, nullptr}, Case{true, 0, 0, 0, 1, "1"},
                 Case{true, 5000, 3000, 123, 123, "123"}}) {
    immo.hasImmo = c.hasImmo;
    battle.非随机战力最高挑战等级 = c.L1;
    battle.秒杀因素最高挑战等级 = c.L2;
    battle.SetBattleRank(c.value);
    EXPECT_EQ(battle.BattleRank(), c.rank) << c.hasImmo << " " << c.L1 << " " << c.L2 << " " << c.value;
    if (c.text != nullptr) {
      EXPECT_EQ(battle.BattleRankText->text(), c.text);
    }
    // Stored as set, so that a restart before the next battle keeps it.
    EXPECT_EQ(store.readDouble(BattleSystem::BattleRankSaveUsed), c.rank);
  }
}

TEST_F(Settlement, RankGainOfAVictory) {
  struct Case {
    double enemyRank;
    float expRange;
    std::int32_t extraRank;
    double adsExp, totalExpBonus;
    double gain;
  };
  for (Case c : {Case{100, 1, 0, 1, 1, 10}, Case{100, 1, 2, 2, 3, (2 + 10) * 2 * 3.0},
                 Case{2.25, 1, 0, 1, 1, std::sqrt(2.2)},  // the power value is taken of the rounded rank
                 Case{400, 1.5f, 0, 1, 0.5, 20 * 1.5 * 0.5}}) {
    ads.extraRankPerVictory = c.extraRank;
    ads.expAddition = c.adsExp;
    immo.totalExpBonus = c.totalExpBonus;
    setRankUncapped(c.enemyRank);
    player.SetCharacterRank(1);
    battle.BattleStartEvent();
    enemy.ExpRange = c.expRange;
    winByEnemyBeat();
    EXPECT_DOUBLE_EQ(player.RawRank(), 1 + c.gain) << c.enemyRank;
    runSettlement();
    EXPECT_EQ(battle.SettleUITitle->text(), "胜利");
  }
}

// The breakdown counted while a battle runs is the gain its victory then adds, to the bit, and
// its factors alone make that number again.
TEST_F(Settlement, TheLevelGainBreakdownIsTheGainOfTheVictory) {
  struct Case {
    double enemyRank;
    float expRange;
    std::int32_t extraRank;
    double adsExp, totalExpBonus;
  };
  for (Case c : {Case{100, 1, 0, 1, 1}, Case{2.25, 1, 0, 1, 1}, Case{7777.7, 1.3f, 3, 2.5, 1.0 / 3},
                 Case{123456, 0.7f, 1, 4, 31.5}, Case{1e30, 1, 0, 1, 1e280}}) {
    ads.extraRankPerVictory = c.extraRank;
    ads.expAddition = c.adsExp;
    immo.totalExpBonus = c.totalExpBonus;
    setRankUncapped(c.enemyRank);
    player.SetCharacterRank(1);
    battle.BattleStartEvent();
    enemy.ExpRange = c.expRange;
    const Term gain = battle.LevelGainBreakdown();
    EXPECT_EQ(recombine(gain), gain.value()) << c.enemyRank;
    winByEnemyBeat();
    EXPECT_EQ(player.RawRank(), 1 + gain.value()) << c.enemyRank;
    // Counted again after the victory, from the power value the victory cached.
    EXPECT_EQ(battle.LevelGainBreakdown().value(), gain.value()) << c.enemyRank;
    runSettlement();
  }
}

// The panel shows the most a kind can drop: the draw at the top of its range.
TEST_F(Settlement, TheStoneDropBreakdownIsTheLargestDropOfAKind) {
  struct Case {
    int kind;
    double rank, dropRate, factor;
  };
  for (Case c : {Case{1, 1500, 1, 1}, Case{2, 1500, 1, 10}, Case{1, 1, 3, 1}, Case{2, 2e9, 2.5, 10}}) {
    drawOnly(c.kind);
    ads.stoneDropRate = c.dropRate;
    setRankUncapped(c.rank);
    battle.BattleStartEvent();
    const Term most = battle.StoneDropBreakdown();
    const double top = std::pow(c.rank / 500, 0.7142857313156128) + 1;
    EXPECT_EQ(most.value(), std::trunc(c.factor * (top * c.dropRate))) << c.rank;
    EXPECT_EQ(recombine(most), most.value()) << c.rank;
    const double before = battle.HealthStone();
    winByEnemyBeat();
    EXPECT_LE(battle.HealthStone() - before, most.value()) << c.rank;
    battle.ResetCurCombat();
  }
}

TEST_F(Settlement, StonesDroppedByAVictoryAreTenfoldOnlyForAMultiRewardEnemyInAnOrdinaryBattle) {
  struct Case {
    int kind;
    BattleStates state;
    double factor;
    double dropRate;
  };
  for (Case c : {Case{2, BattleStates::BattleState, 10, 1}, Case{2, BattleStates::BOSSBattleState, 1, 1},
                 Case{1, BattleStates::BattleState, 1, 1}, Case{1, BattleStates::BattleState, 1, 3}}) {
    drawOnly(c.kind);
    ads.stoneDropRate = c.dropRate;
    setRankUncapped(1500);
    battle.BattleStartEvent();
    ASSERT_EQ(battle.CurEnemyType(), c.kind);
    battle.SystemState = c.state;
    const double before[] = {battle.HealthStone(), battle.AttackStone(), battle.DefenseStone()};
    // One draw per kind, from 0 to s + 1 with s = (rank / 500)^(5/7).
    Random predicted = random;
    const double s = std::pow(1500.0 / 500, 0.7142857313156128);
    double expected[3];
    for (double& e : expected) e = std::trunc(c.factor * (DoubleCount::PointAt(0, s + 1, predicted.value01()) * c.dropRate));
    winByEnemyBeat();
    EXPECT_EQ(battle.HealthStone() - before[0], expected[0]) << c.kind << " " << static_cast<int>(c.state);
    EXPECT_EQ(battle.AttackStone() - before[1], expected[1]);
    EXPECT_EQ(battle.DefenseStone() - before[2], expected[2]);
    EXPECT_EQ(store.readDouble("DefenseStone"), battle.DefenseStone());
    battle.ResetCurCombat();
  }
}

TEST_F(Settlement, ADefeatGainsNothingAndTheTitleSaysSo) {
  setRankUncapped(100);
  battle.BattleStartEvent();
  player.SetCurHealth(0);
  enemy.SetCurHealth(-1);
  enemyAttackEvent.Broadcast();
  runSettlement();
  EXPECT_EQ(battle.SettleUITitle->text(), "失败");
  EXPECT_EQ(player.RawRank(), 1);
  EXPECT_EQ(battle.HealthStone(), 0);
}

TEST_F(Settlement, TheEndOfALifeComesEarlierWithTheAheadAbilityFromALifeOfSix) {
  struct Case {
    std::int32_t lifetime;
    double soulSPAR;
    bool autoImmo, ability;
    std::int32_t battlesDone;  // including the battle just won
    bool lifeSpent;
  };
  for (Case c : {Case{5, 500, true, true, 1, false},   // a life of 5 never ends early
                 Case{6, 500, true, true, 1, true},    // 6 − 5
                 Case{6, 99, true, true, 5, false},    // fewer than 100 crystals end nothing early
                 Case{6, 500, false, true, 1, false},  // only with automatic sacrifice
                 Case{6, 500, true, false, 1, false},  // only with the ability
                 Case{10, 300, true, true, 6, false}, Case{10, 300, true, true, 7, true},
                 Case{10, 1e300, true, true, 5, true}}) {  // at most 5
    player.Lifetime = c.lifetime;
    sublimation.soulSPAR = c.soulSPAR;
    if (battle.IsAutoImmo() != c.autoImmo) battle.AutoImmoEvent();
    aheadRecurrent.NeedSoulSPAR = c.ability ? 0 : kNever;
    setRankUncapped(1);
    battle.SetBattleCount(c.battlesDone - 1);
    startAndWinByEnemyBeat();
    runSettlement();
    ASSERT_EQ(battle.SystemState, BattleStates::StopState);
    EXPECT_EQ(battle.BattleStateText->text(), c.lifeSpent ? "寿尽请轮回" : "开始战斗")
        << c.lifetime << " " << c.soulSPAR << " " << c.autoImmo << c.ability << " " << c.battlesDone;
    EXPECT_EQ(battle.Button轮回->interactable(), c.lifeSpent);
    EXPECT_EQ(battle.Battle->interactable(), !c.lifeSpent);
    battle.Button轮回->setInteractable(false);
  }
}

TEST_F(Settlement, LifeLevelValueAndTheRankLimitItGives) {
  struct Case {
    bool hasImmo;
    double lifeLevel, value;
  };
  for (Case c : {Case{false, 1500, std::pow(1.01, -1)}, Case{true, 1, 1}, Case{true, 11, std::pow(1.01, 10)},
                 Case{true, 1500, std::pow(1.01, 1300)}}) {
    immo.hasImmo = c.hasImmo;
    player.SetLifeLevel(c.lifeLevel);  // the setter recounts the value
    EXPECT_DOUBLE_EQ(battle.生命层次反减伤值, c.value) << c.hasImmo << " " << c.lifeLevel;
    EXPECT_EQ(battle.SetLifeLevelMaxBattleRank(), std::trunc((player.Defense() + player.Health() / 4 * c.value) * 0.5));
  }
}

class CacheTrim : public Settlement {
 protected:
  // Wins one battle at each rank up to `last`, so that every rank has its power value cached.
  void winUpTo(int last) {
    for (; wonUpTo_ < last; ++wonUpTo_) {
      setRankUncapped(wonUpTo_ + 1);
      startAndWinByEnemyBeat();
      battle.ResetCurCombat();
    }
  }

 private:
  int wonUpTo_ = 0;
};

TEST_F(CacheTrim, FromFiftyEntriesTheThirtySmallestRanksGo) {
  struct Step {
    int wonUpTo;
    std::size_t before, after;
    double smallestLeft;
  };
  for (Step s : {Step{49, 49, 49, 1}, Step{50, 50, 20, 31}, Step{79, 49, 49, 31}, Step{80, 50, 20, 61}}) {
    winUpTo(s.wonUpTo);
    ASSERT_EQ(battle.RankPowDic().size(), s.before) << s.wonUpTo;
    battle.CheckDicCapity();
    EXPECT_EQ(battle.RankPowDic().size(), s.after) << s.wonUpTo;
    EXPECT_EQ(battle.RankPowDic().begin()->first, s.smallestLeft) << s.wonUpTo;
    EXPECT_EQ(battle.RankPowDic().rbegin()->first, s.wonUpTo) << "the largest ranks stay";
  }
  EXPECT_DOUBLE_EQ(battle.RankPowDic().at(64), 8) << "the power value is rank^0.5";
}

TEST_F(CacheTrim, ReincarnationTrimsTheCache) {
  winUpTo(50);
  battle.进行轮回();
  EXPECT_EQ(battle.RankPowDic().size(), 20u);
}

}  // namespace
}  // namespace lunhui::testing
