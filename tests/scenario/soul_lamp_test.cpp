// The soul lamp boss, the soul lamp and the soul prayer on the whole main screen, from prepared
// saves: the prayer's load-time correction reads the floor the boss has loaded, a floor is won
// through the BOSS page, the floor opens the lamp's step on the prayer page, and a boss too
// strong to compute is refused with a notice that closes.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/save_store.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class SoulLampScenario : public ::testing::Test {
 protected:
  // A game data file with this soul lamp boss record over the built-in data.
  void useSoulLampBoss(const std::string& record) {
    const std::string path = (dataDir.path() / "data.json").string();
    std::ofstream(path) << R"({"soulLampBoss": )" << record << "}";
    options.dataFile = path;
  }
  SimDriver& sim() {
    if (!sim_) {
      options.dataDir = saveDir.path().string();
      sim_.emplace(options);
    }
    return *sim_;
  }
  void openBossPage() {
    sim().click("BottomBtn[BOSS].button");
    sim().click("Screen.SoulLampBossTab");
  }

  TempDir saveDir, dataDir;
  FileSaveStore save{saveDir.path()};
  SimOptions options;

 private:
  std::optional<SimDriver> sim_;
};

TEST_F(SoulLampScenario, ThePrayersLoadTimeCorrectionReadsTheFloorTheBossLoadedFirst) {
  // Level 12000 is above the tolerance of 10000 and above the limit of floor 1 (101), but within
  // the limit of floor 100 (5050 + 10000).
  save.writeDouble("SoulLampCurBattleLevel", 100);
  save.writeDouble("CurSoulPrayerLv", 12000);
  save.writeDouble("CurSoulPrayerEffect", 72006000);
  const auto keys = sim().keys();
  EXPECT_EQ(keys.at("CurSoulPrayerLv"), SaveStore::doubleText(12000));
  EXPECT_EQ(keys.at("CurSoulPrayerEffect"), SaveStore::doubleText(72006000));
  EXPECT_FALSE(keys.contains("LifeLevelAddition")) << "no correction, no penalty";
  EXPECT_EQ(sim().text("SublimationAbility_SoulPrayer.AbiliatyLvText"), "灵魂祈求\nLV12000");
}

TEST_F(SoulLampScenario, AStoredLevelAboveTheLimitOfTheLoadedFloorIsCut) {
  save.writeDouble("SoulLampCurBattleLevel", 100);  // limit 15050
  save.writeDouble("CurSoulPrayerLv", 20000);
  const auto keys = sim().keys();
  EXPECT_EQ(keys.at("CurSoulPrayerLv"), SaveStore::doubleText(15050));
  EXPECT_EQ(keys.at("LifeLevelAddition"), SaveStore::doubleText(1500));
}

TEST_F(SoulLampScenario, AFloorIsWonThroughTheBossPage) {
  // A weak wandering soul (rank 1, life level 1) against a sacrificed player of life level 10:
  // the first hit of the player takes its whole health.
  useSoulLampBoss(R"({"SoulRank": 1, "BOSSSoul增幅位数": 0, "LifeLevel": 1})");
  save.writeDouble("soulRank", 1000);
  save.writeBool("HasImmo", true);
  save.writeDouble("LifeLevel", 10);
  openBossPage();
  EXPECT_EQ(sim().text("SoulLampBOSSSystem.BOSS01NameText"), "游荡灵魂 第1层");
  sim().click("SoulLampBOSSSystem.BattleBtn");
  EXPECT_EQ(sim().text("CombatUISystem.EnemyTypeText"), "游荡灵魂");
  EXPECT_FALSE(sim().interactable("BOSSSystem.BattleBtn"));
  sim().wait(0.6 + 1 + 0.6 + 1.8 + 4 * kFrame);
  EXPECT_EQ(sim().keys().at("SoulLampCurBattleLevel"), SaveStore::doubleText(2));
  EXPECT_EQ(sim().text("SoulLampBOSSSystem.BOSS01NameText"), "游荡灵魂 第2层");
  EXPECT_TRUE(sim().interactable("SoulLampBOSSSystem.BattleBtn"));
}

TEST_F(SoulLampScenario, TheFloorOpensTheLampsStepOnThePrayerPage) {
  save.writeDouble("SoulLampCurBattleLevel", 49);
  EXPECT_FALSE(sim().interactable("SoulLampAbility.UpgradeBtn"));
  EXPECT_EQ(sim().text("SoulLampAbility.ConsumeText"), "本次升级需消耗灵魂结晶数:500");
  TempDir other;
  FileSaveStore(other.path()).writeDouble("SoulLampCurBattleLevel", 50);
  SimOptions at50;
  at50.dataDir = other.path().string();
  SimDriver sim50(at50);
  EXPECT_TRUE(sim50.interactable("SoulLampAbility.UpgradeBtn"));
}

TEST_F(SoulLampScenario, ABossTooStrongToComputeIsRefusedWithANoticeThatCloses) {
  useSoulLampBoss(R"({"SoulRank": 1e10, "BOSSSoul增幅位数": 300})");
  openBossPage();
  sim().click("SoulLampBOSSSystem.BattleBtn");
  EXPECT_TRUE(sim().visible("SoulLampBOSSSystem.Tip"));
  EXPECT_EQ(sim().text("SoulLampBOSSSystem.TipText"), "游荡灵魂第1层的强度超出了可计算的范围,无法挑战");
  EXPECT_EQ(sim().text("BattleSystem.BattleStateText"), "开始战斗");
  sim().click("SoulLampBOSSSystem.TipClose");
  EXPECT_FALSE(sim().visible("SoulLampBOSSSystem.Tip"));
}

}  // namespace
}  // namespace lunhui
