// The reactions to a sacrifice and to a sublimation run in their declared phases: on a save with
// every layer open (made by the ctest fixture late_save), the game after each comes out the same
// whichever order the reactions of one phase run in, and the rank caps the combat controller
// counts are those of the power the resets have left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "combat/battle_system.h"
#include "core/phased_notification.h"
#include "prestige/prestige_module.h"
#include "support/late_save.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// What a reaction leaves behind: the save's keys, every widget, the combat controller's caps.
struct Outcome {
  json keys;
  json widgets;
  double rankCap = 0;
  double instantKillCap = 0;
  double battleRank = 0;
};

class LateSaveReactionPhases : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* folder = lateSaveFolder();
    if (folder == nullptr) GTEST_SKIP() << kNoLateSave;
    late_ = folder;
  }

  // A game on a fresh copy of the late save, with automatic combat on, then one reaction.
  template <class React>
  Outcome play(React react) {
    TempDir dir;
    copySaveKeys(late_, dir);
    SimDriver sim(in(dir));
    sim.wait(0.5);
    BattleSystem& battle = sim.screen().battleSystem();
    if (!battle.IsAutoCombating) battle.AutoCombatEvent();
    sim.wait(0.5);
    PrestigeModule& prestige = sim.screen().prestige();
    // After every phase, the caps counted again do not move: they were counted after the
    // resets they read (and before the sacrifice grants its soul prototype).
    auto capsSettled = [&battle] {
      const double rankCap = battle.非随机战力最高挑战等级, instantKillCap = battle.秒杀因素最高挑战等级;
      battle.ReCountBattleRankS上限();
      EXPECT_EQ(battle.非随机战力最高挑战等级, rankCap) << "the caps were counted before a reset they read";
      EXPECT_EQ(battle.秒杀因素最高挑战等级, instantKillCap);
    };
    const Subscription afterSacrifice = prestige.immoSystem.OnImmo.subscribe(capsSettled);
    const Subscription afterSublimation = prestige.sublimationSystem.OnSublimation.subscribe(capsSettled);
    react(prestige);
    Outcome out{sim.keys(), sim.run("dump").at("widgets"), battle.非随机战力最高挑战等级, battle.秒杀因素最高挑战等级,
                battle.BattleRank()};
    return out;
  }

  static void expectSameGame(const Outcome& asSubscribed, const Outcome& reversed) {
    EXPECT_EQ(asSubscribed.rankCap, reversed.rankCap);
    EXPECT_EQ(asSubscribed.instantKillCap, reversed.instantKillCap);
    EXPECT_EQ(asSubscribed.battleRank, reversed.battleRank);
    for (const auto& [key, value] : asSubscribed.keys.items()) EXPECT_EQ(reversed.keys.value(key, json()), value) << key;
    EXPECT_EQ(asSubscribed.keys.size(), reversed.keys.size());
    for (const auto& [id, widget] : asSubscribed.widgets.items())
      if (!showsTheWallClock(id)) {
        EXPECT_EQ(reversed.widgets.value(id, json()), widget) << id;
      }
  }

  // The time of the last save and the backups' captions tell when the run took place, not what
  // the game is.
  static bool showsTheWallClock(const std::string& id) {
    return id == "LastSaveText.Text" || id.starts_with("SaveBackupSystem.Entry[");
  }

  fs::path late_;
};

TEST_F(LateSaveReactionPhases, ASacrificeLeavesTheSameGameWhateverTheOrderWithinEachPhase) {
  auto sacrifice = [](PrestigeModule& p) { p.immoSystem.ExecuteImmo(); };
  const Outcome asSubscribed = play(sacrifice);
  EXPECT_EQ(asSubscribed.keys.at("soulRank"), "1") << "the sacrifice ran";
  const ReversedWithinPhases reversedOrder;
  expectSameGame(asSubscribed, play(sacrifice));
}

TEST_F(LateSaveReactionPhases, ASublimationLeavesTheSameGameWhateverTheOrderWithinEachPhase) {
  auto sublimate = [](PrestigeModule& p) { p.sublimationSystem.ExecuteSublimation(); };
  const Outcome asSubscribed = play(sublimate);
  EXPECT_EQ(asSubscribed.keys.at("UpgradeCount"), "0") << "the sublimation ran";
  const ReversedWithinPhases reversedOrder;
  expectSameGame(asSubscribed, play(sublimate));
}

}  // namespace
}  // namespace lunhui
