// The offline offer's measurement: each battle that ends while the panel is open may lower the
// shortest battle time, which gives the battles per minute and the stones per battle.
#include <gtest/gtest.h>

#include "combat_fixture.h"

namespace lunhui::testing {
namespace {

class OfflineOffer : public CombatFixture {
 protected:
  OfflineOffer() {
    // A long life, so that the battles of a test do not use it up; a spent life refuses to start
    // one.
    player.Lifetime = 1000;
    build();
    drawOnly(1);
    setRankUncapped(1);
  }
  // One whole won battle, `seconds` longer than the shortest possible. The final reset leaves the
  // controller ready for the next.
  void WinAfter(double seconds) {
    battle.BattleStartEvent();
    loop.advance(seconds, kFrame);
    winByEnemyBeat();
    runSettlement();
    battle.ResetCurCombat();
  }
  void LoseAfter(double seconds) {
    battle.BattleStartEvent();
    loop.advance(seconds, kFrame);
    player.SetCurHealth(0);
    enemy.SetCurHealth(-1);
    enemyAttackEvent.Broadcast();
    runSettlement();
    battle.ResetCurCombat();
  }
};

TEST_F(OfflineOffer, NothingIsMeasuredWhileThePanelIsClosed) {
  WinAfter(0);
  EXPECT_EQ(battle.OfflineCombatCount(), 0);
  EXPECT_FALSE(store.exists("OfflineStonePerCb"));
}

// An immediate win still counts as 2.3 s, and 60 / 2.3 = 26.09 is cut to 26. Combat speed 2 halves
// the time to 1.15 s, which gives 52.
TEST_F(OfflineOffer, OnlyAFasterBattleRaisesTheRate) {
  battle.OfflineCombat();
  WinAfter(0);  // 60 / 2.3
  EXPECT_EQ(battle.OfflineCombatCount(), 26);
  EXPECT_EQ(battle.OfflineCombatCountText->text(), "战斗次数:26次/分钟");
  WinAfter(3);  // slower: no change
  EXPECT_EQ(battle.OfflineCombatCount(), 26);
  ads.combatSpeed = 2;  // 60 / 1.15
  WinAfter(0);
  EXPECT_EQ(battle.OfflineCombatCount(), 52);
}

// With a battle time above 60 s, 60 divided by it is below 1 and is cut to 0.
TEST_F(OfflineOffer, ALostBattleOffersMoreThanAMinuteAndSoNoBattles) {
  battle.OfflineCombat();
  LoseAfter(1);
  EXPECT_EQ(battle.OfflineCombatCount(), 0);
  battle.ConfirmOfflineCombat();
  // The quit comes a moment after a confirmation, so checking at once would prove nothing.
  loop.advance(1, kFrame);
  EXPECT_FALSE(app.quitRequested());
  EXPECT_EQ(store.readBool("IsOffline"), false);
}

TEST_F(OfflineOffer, TheStonesPerBattleAreTheAverageDropWithoutAndWithTheBoost) {
  setRankUncapped(500);  // s = 1: the ordinary drop draws from 0 to 2
  ads.stoneDropRate = 3;
  // The panel must be open before the battle ends, or nothing is measured.
  battle.OfflineCombat();
  WinAfter(0);
  // The mean of 0 to 2 is 1, whatever this battle dropped, and the boost factor makes it 3.
  EXPECT_EQ(store.readDouble("OfflineStonePerCb"), 1);
  EXPECT_EQ(store.readDouble("OfflineStonePerCbPro"), 3);
  EXPECT_NE(battle.OfflineCombatRewardText->text().find("3.属性石(三色各+3/每战斗"), std::string::npos);
}

TEST_F(OfflineOffer, TheConfirmationStoresTheRateWithTheTimeAndQuits) {
  // The clock is set by hand so that the stored time can be compared exactly.
  app.setNow(*DateTime::fromText("2026-12-23T01:02:03.000Z"));
  battle.OfflineCombat();
  WinAfter(0);
  battle.ConfirmOfflineCombat();
  EXPECT_EQ(store.readBool("IsOffline"), true);
  EXPECT_EQ(store.readInt("CombatCountPerMin"), 26);
  EXPECT_EQ(store.readDateTime("OfflineTime"), app.now());
  // The save is already written while the quit is still pending, so quitting cannot lose it.
  EXPECT_FALSE(app.quitRequested());  // a moment later
  loop.advance(0.1, kFrame);
  EXPECT_TRUE(app.quitRequested());
}

}  // namespace
}  // namespace lunhui::testing
