// One ordinary battle from the press of 开始战斗 to the next battle, on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "combat/battle_system.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "core/double_count.h"
#include "platform/save_store.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

constexpr double kFrame = 1.0 / 60.0;


// A save whose player is far stronger than the enemies of low ranks.
void writeStrongPlayer(const TempDir& dir) { FileSaveStore(dir.path()).writeDouble("soulRank", 1000); }

// Steps the clock a frame at a time until `done` holds; returns the seconds waited.
template <class Done>
double waitUntil(SimDriver& sim, Done done, double limit = 30) {
  double waited = 0;
  while (!done() && waited < limit) {
    sim.wait(kFrame);
    waited += kFrame;
  }
  return waited;
}

// The headless host never takes the hit effects the battles play (no page hears them): lives of
// automatic combat leave the newest few, not one for every blow.
TEST(Battle, AutomaticCombatInTheHeadlessHostKeepsOnlyTheNewestHitEffects) {
  TempDir dir;
  writeStrongPlayer(dir);
  SimDriver sim(in(dir));
  const WidgetTree& widgets = sim.host().game().current().widgets();
  const auto* hit = widgets.findAs<FeedbackEffect>("BattleSystem.HitEffect");
  ASSERT_NE(hit, nullptr);
  sim.click("BattleSystem.AutoCombat");
  for (int life = 0; life < 40 && hit->playCount() <= 4 * WidgetTree::kKeptEffects; ++life) {
    sim.click("BattleSystem.Battle");
    sim.wait(120);  // the life's battles run out
    sim.click("BattleSystem.Button轮回");
  }
  EXPECT_GT(hit->playCount(), 4 * WidgetTree::kKeptEffects);  // far more blows than are kept
  const std::vector<PlayedEffect> kept = sim.host().game().current().widgets().takePlayedEffects();
  EXPECT_EQ(kept.size(), WidgetTree::kKeptEffects);
}

TEST(Battle, TimingOfOneBattleFromStartToTheNextWithAutomaticCombat) {
  TempDir dir;
  SimDriver sim(in(dir));
  sim.click("BattleSystem.AutoCombat");
  sim.click("BattleSystem.Battle");
  const float full = sim.barCurrent("Enemy.HealthBar");
  EXPECT_EQ(sim.text("BattleSystem.BattleStateText"), "战斗中...");

  // 0.6 s of start delay, then one interval of the player's attack speed 1.
  const double firstHit = waitUntil(sim, [&] { return sim.barCurrent("Enemy.HealthBar") < full; });
  EXPECT_NEAR(firstHit, 1.6, 2 * kFrame);

  // At rank 1 both combatants deal 1 and the enemy has 5 health: the fifth hit kills it.
  const double death = firstHit + waitUntil(sim, [&] { return sim.barCurrent("Enemy.HealthBar") <= 0; });
  EXPECT_NEAR(death, 5.6, 5 * kFrame);  // each wait ends in the first frame past its time
  const double display = death + waitUntil(sim, [&] { return sim.visible("BattleSystem.SettleUI"); });
  EXPECT_NEAR(display - death, 0.6, 2 * kFrame);
  EXPECT_EQ(sim.text("BattleSystem.SettleUITitle"), "胜利");
  EXPECT_EQ(sim.text("BattleSystem.BattleStateText"), "结算中..");

  const double next = display + waitUntil(sim, [&] { return sim.text("BattleSystem.BattleCountText") == "2"; });
  EXPECT_NEAR(next - display, 1.8, 2 * kFrame);
  EXPECT_EQ(sim.text("BattleSystem.BattleStateText"), "战斗中...");
  EXPECT_FALSE(sim.visible("BattleSystem.SettleUI"));
}

// Frames stepped one at a time until `done` holds.
template <class Done>
int framesUntil(SimDriver& sim, Done done, int limit = 30 * 60) {
  int frames = 0;
  while (!done() && frames < limit) {
    sim.wait(kFrame);
    ++frames;
  }
  return frames;
}

TEST(Battle, EveryStepOfABattleEndsInTheFrameItsTimeIsUp) {
  // At 60 Hz: the 0.6 s start delay plus the 1 s attack interval, four more intervals to the
  // fifth hit, the 0.6 s settlement display and the 1.8 s end step, none a frame late.
  TempDir dir;
  SimDriver sim(in(dir));
  sim.click("BattleSystem.AutoCombat");
  sim.click("BattleSystem.Battle");
  const float full = sim.barCurrent("Enemy.HealthBar");
  EXPECT_EQ(framesUntil(sim, [&] { return sim.barCurrent("Enemy.HealthBar") < full; }), 96);
  EXPECT_EQ(framesUntil(sim, [&] { return sim.barCurrent("Enemy.HealthBar") <= 0; }), 240);
  EXPECT_EQ(framesUntil(sim, [&] { return sim.visible("BattleSystem.SettleUI"); }), 36);
  EXPECT_EQ(framesUntil(sim, [&] { return sim.text("BattleSystem.BattleCountText") == "2"; }), 108);
}

TEST(Battle, VictoryAtEnemyRankHundredWithoutBoostsGainsExactlyTen) {
  TempDir dir;
  writeStrongPlayer(dir);
  SimDriver sim(in(dir));
  sim.click("BattleSystem.PlusTwoButton");  // 1 → 50
  sim.click("BattleSystem.PlusTwoButton");  // 50 → 100
  ASSERT_EQ(sim.text("BattleSystem.BattleRankText"), "100");
  sim.click("BattleSystem.Battle");
  sim.screen().enemy().ExpRange = 1;  // the drawn experience factor, fixed for the sum
  sim.wait(3);
  EXPECT_EQ(sim.text("BattleSystem.SettleUIInf").substr(0, std::string("掠夺等级+10\n").size()), "掠夺等级+10\n");
  EXPECT_DOUBLE_EQ(sim.screen().player().RawRank(), 11.0);
}

TEST(Battle, MultiRewardEnemyDropsTenfoldStones) {
  // Find a seed whose first enemy is the multi-reward kind.
  for (std::uint64_t seed = 1; seed < 200; ++seed) {
    TempDir dir;
    writeStrongPlayer(dir);
    SimOptions options = in(dir);
    options.seed = seed;
    SimDriver sim(options);
    sim.click("BattleSystem.PlusThreeButton");  // 1 → 500: s = (500 / 500)^(5/7) = 1
    sim.click("BattleSystem.Battle");
    if (sim.text("CombatUISystem.EnemyTypeText") != "多倍福利怪") continue;

    // The killing hit draws once, then each stone kind draws once.
    Random predicted = sim.host().random();
    predicted.value01();
    double expected[3];
    for (double& e : expected) e = std::trunc(10 * DoubleCount::PointAt(0, 2, predicted.value01()));
    sim.wait(3);
    EXPECT_EQ(sim.text("BattleSystem.SettleUIInf").substr(sim.text("BattleSystem.SettleUIInf").find('\n') + 1),
              "血石+" + std::to_string(static_cast<int>(expected[0])) + "\n攻石+" +
                  std::to_string(static_cast<int>(expected[1])) + "\n防石+" +
                  std::to_string(static_cast<int>(expected[2])));
    EXPECT_DOUBLE_EQ(sim.screen().battleSystem().HealthStone(), expected[0]);
    return;
  }
  FAIL() << "no seed drew a multi-reward enemy first";
}

TEST(Battle, BothCombatantsAtOrBelowZeroIsADefeat) {
  TempDir dir;
  SimDriver sim(in(dir));
  sim.click("BattleSystem.Battle");
  sim.wait(1);
  sim.screen().player().SetCurHealth(0);
  sim.screen().enemy().SetCurHealth(-1);
  sim.wait(1.5);
  EXPECT_EQ(sim.text("BattleSystem.SettleUITitle"), "失败");
  EXPECT_EQ(sim.text("BattleSystem.SettleUIInf"), "掠夺等级+0\n血石+0\n攻石+0\n防石+0");
  EXPECT_DOUBLE_EQ(sim.screen().player().RawRank(), 1.0);
}

TEST(Battle, TheEndOfALifeAsksForReincarnation) {
  TempDir dir;
  const auto data = dir.path() / "short-life.json";
  std::ofstream(data) << R"({"player": {"lifetime": 2}})";
  SimOptions options = in(dir);
  options.dataFile = data.string();
  SimDriver sim(options);
  EXPECT_FALSE(sim.interactable("BattleSystem.Button轮回"));
  sim.click("BattleSystem.AutoCombat");
  sim.click("BattleSystem.Battle");
  sim.wait(25);
  EXPECT_EQ(sim.text("BattleSystem.BattleStateText"), "寿尽请轮回");
  EXPECT_EQ(sim.text("BattleSystem.BattleCountText"), "2");
  EXPECT_TRUE(sim.interactable("BattleSystem.Button轮回"));
  EXPECT_FALSE(sim.interactable("BattleSystem.Battle"));
  // A spent life starts no battle.
  sim.screen().battleSystem().BattleStartEvent();
  EXPECT_EQ(sim.text("BattleSystem.BattleCountText"), "2");
  EXPECT_EQ(sim.text("BattleSystem.BattleStateText"), "寿尽请轮回");
}

TEST(Battle, ResetCurCombatGivesTheBattleBack) {
  TempDir dir;
  SimDriver sim(in(dir));
  sim.click("BattleSystem.Battle");
  EXPECT_EQ(sim.text("BattleSystem.BattleCountText"), "1");
  sim.wait(2.5);
  EXPECT_FALSE(sim.visible("BattleSystem.ResetCurCombatBtn"));
  sim.wait(1);  // the battle has lasted its 3 s
  ASSERT_TRUE(sim.visible("BattleSystem.ResetCurCombatBtn"));
  sim.click("BattleSystem.ResetCurCombatBtn");
  EXPECT_EQ(sim.text("BattleSystem.BattleCountText"), "0");
  EXPECT_FALSE(sim.visible("BattleSystem.ResetCurCombatBtn"));
  sim.wait(0.6);
  EXPECT_EQ(sim.text("BattleSystem.BattleStateText"), "开始战斗");
  EXPECT_TRUE(sim.interactable("BattleSystem.Battle"));
  // No settlement of the abandoned battle follows.
  sim.wait(5);
  EXPECT_FALSE(sim.visible("BattleSystem.SettleUI"));
  EXPECT_DOUBLE_EQ(sim.screen().player().RawRank(), 1.0);
}

TEST(Battle, TheResetButtonGoesWhenItsBattleEnds) {
  TempDir dir;
  SimDriver sim(in(dir));
  sim.click("BattleSystem.Battle");
  sim.wait(3.1);  // this battle lasts about 5.6 s: the button comes up on the way
  ASSERT_TRUE(sim.visible("BattleSystem.ResetCurCombatBtn"));
  waitUntil(sim, [&] { return sim.visible("BattleSystem.SettleUI"); });
  EXPECT_EQ(sim.text("BattleSystem.SettleUITitle"), "胜利");
  EXPECT_FALSE(sim.visible("BattleSystem.ResetCurCombatBtn"));
  sim.click("BattleSystem.ResetCurCombatBtn");  // a tap where it was
  waitUntil(sim, [&] { return sim.text("BattleSystem.BattleStateText") == "开始战斗"; });
  EXPECT_EQ(sim.text("BattleSystem.BattleCountText"), "1") << "the battle fought stays counted";
  EXPECT_GT(sim.screen().player().RawRank(), 1.0) << "and its rank stays won";
}

TEST(Battle, UsingStonesRaisesTheStatsThroughTheStoneBonus) {
  TempDir dir;
  {
    FileSaveStore store(dir.path());
    store.writeDouble("AttackStone", 3);
    store.writeDouble("AttackStoneEffect", 2.5);
  }
  SimDriver sim(in(dir));
  EXPECT_EQ(sim.text("BattleSystem.AttackStoneCountText"), "使用\n攻石:3\n使用效果:攻击+3");
  sim.act("down Player.Figure");
  EXPECT_EQ(sim.text("PlayerPorpertyShow.DetailText"), "5.0\n2.0\n1.0");
  sim.act("up Player.Figure");
  sim.click("BattleSystem.AttackStoneBtn");
  EXPECT_EQ(sim.text("BattleSystem.TotalAdditionText"), "已获得增益:\n生命值+0.0\n攻击+7.5\n防御+0.0");
  EXPECT_EQ(sim.text("BattleSystem.AttackStoneCountText"), "使用\n攻石:0\n使用效果:攻击+3");
  sim.act("down Player.Figure");
  EXPECT_EQ(sim.text("PlayerPorpertyShow.DetailText"), "5.0\n9.5\n1.0");
  EXPECT_EQ(sim.keys().at("AttackStoneUsed"), "7.5");
  // A press with no stones changes nothing and writes nothing.
  const auto before = sim.keys();
  sim.click("BattleSystem.HealthStoneBtn");
  EXPECT_EQ(sim.keys(), before);
}

TEST(Battle, TheSaveHoldsWhatTheLabelsShowAndASecondRunLoadsIt) {
  TempDir dir;
  std::string rank, stones, soulKeys;
  {
    SimDriver sim(in(dir));
    sim.click("BattleSystem.AutoCombat");
    sim.click("BattleSystem.Battle");
    sim.wait(120);
    rank = sim.text("BattleSystem.BattleRankText");
    stones = sim.text("BattleSystem.HealthStoneCountText");
    const auto keys = sim.keys();
    for (const char* key : {"battleRank", "HealthStone", "AttackStone", "DefenseStone", "IsAutoCombating"})
      EXPECT_TRUE(keys.contains(key)) << key;
    EXPECT_EQ(keys.at("IsAutoCombating"), "true");
    const double healthStones = sim.screen().battleSystem().HealthStone();
    EXPECT_EQ(keys.at("HealthStone"), SaveStore::doubleText(healthStones));
  }
  SimDriver again(in(dir));
  EXPECT_EQ(again.text("BattleSystem.HealthStoneCountText"), stones);
  EXPECT_EQ(again.text("BattleSystem.AutoCombatBtnText"), "自动战斗:开");
}

// What the random source decided for each of `battles` battles: the enemy kind and its drawn
// experience factor.
using Draws = std::vector<std::pair<std::string, float>>;
void fightOne(SimDriver& sim, Draws& draws) {
  sim.click("BattleSystem.Battle");
  draws.emplace_back(sim.text("CombatUISystem.EnemyTypeText"), sim.screen().enemy().ExpRange);
  sim.wait(10);
}

TEST(Sim, TwoGamesInOneProcessWithTheSameSeedDrawTheSameSequenceEachOnItsOwn) {
  constexpr int kBattles = 4;
  TempDir dirA, dirB, dirAlone;
  SimOptions a = in(dirA), b = in(dirB), alone = in(dirAlone);
  a.seed = b.seed = alone.seed = 7;
  Draws firstDraws, secondDraws, aloneDraws;
  {
    SimDriver first(a);
    SimDriver second(b);
    // Battles in turn: a source shared by the two would hand each game the other's draws.
    for (int battle = 0; battle < kBattles; ++battle) {
      fightOne(first, firstDraws);
      fightOne(second, secondDraws);
    }
  }
  SimDriver single(alone);
  for (int battle = 0; battle < kBattles; ++battle) fightOne(single, aloneDraws);
  EXPECT_EQ(firstDraws, aloneDraws);
  EXPECT_EQ(secondDraws, aloneDraws);
}

TEST(Sim, BadCommandsAnswerWithAnErrorAndTheRunGoesOn) {
  TempDir dir;
  SimDriver sim(in(dir));
  struct Case {
    const char* line;
    const char* error;
  };
  for (Case c : {Case{"click Nope", "unknown widget id: Nope"}, Case{"wait soon", "bad number of seconds: \"soon\""},
                 Case{"wait -1", "bad number of seconds: \"-1\""}, Case{"fly away", "unknown command: fly"},
                 Case{"click Player.RankShow", "Player.RankShow is not a button"},
                 Case{"hold BattleSystem.PlusOneButton", "usage: hold ID SECONDS"}}) {
    const auto answer = sim.run(c.line);
    ASSERT_TRUE(answer.contains("error")) << c.line;
    EXPECT_NE(answer.at("error").get<std::string>().find(c.error), std::string::npos) << answer.dump();
  }
  EXPECT_TRUE(sim.run("# a comment").is_null());
  EXPECT_EQ(sim.text("BattleSystem.BattleStateText"), "开始战斗");
}

TEST(Sim, AClickOnAnUnclickableButtonDoesNothing) {
  TempDir dir;
  SimDriver sim(in(dir));
  sim.click("BattleSystem.Button轮回");  // unclickable until the life is spent
  EXPECT_EQ(sim.text("BattleSystem.BattleStateText"), "开始战斗");
  EXPECT_EQ(sim.text("BattleSystem.BattleCountText"), "0");
}

}  // namespace
}  // namespace lunhui
