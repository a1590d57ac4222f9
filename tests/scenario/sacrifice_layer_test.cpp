// A sacrifice through the headless host, from a save folder prepared at the sacrifice threshold:
// what it grants, what it resets and what survives, in the save folder and on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/save_store.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {


// A player at the threshold with something of every layer a sacrifice touches.
void writeThresholdSave(const TempDir& dir) {
  FileSaveStore store(dir.path());
  store.writeDouble("soulRank", 1e12);
  store.writeDouble("battleRank", 5000);
  store.writeDouble("HealthStone", 40);
  store.writeDouble("AttackStoneUsed", 12);
  store.writeDouble("HealthStoneEffect", 3);
  store.writeLong("桃木剑Own", 7);
  store.writeBool("桃木剑IsEquiping", true);
  store.writeBool("BOSS01Live", false);
  store.writeInt("BOSS01战胜次数", 1);
  store.writeDouble("TotalFinalDamageAddition", 250);
  store.writeDouble("TotalSoulRankGrouth", 180);
  store.writeInt("UpgradeCount", 6);
  store.writeDouble("RecurrentNumber", 45);
}

double number(const nlohmann::json& keys, const char* key) { return std::stod(keys.at(key).get<std::string>()); }

TEST(Sacrifice, AtTheThresholdTheButtonSacrificesForOneSoulPrototypeAndResetsTheLayerBelow) {
  TempDir dir;
  writeThresholdSave(dir);
  SimDriver sim(in(dir));
  sim.click("BottomBtn[Soul].button");
  sim.click("SoulUIBottonBtn[Immo].button");
  sim.wait(0.5);
  ASSERT_TRUE(sim.interactable("ImmoSystem.ImmoBtn")) << "a soul rank of 10^12 opens the sacrifice";
  EXPECT_EQ(sim.text("ImmoSystem.SoulPrototypeCountText"), "灵魂原型: 0\n当前效果:等级获取效率X100%");

  sim.click("ImmoSystem.ImmoBtn");
  sim.wait(0.1);

  const nlohmann::json keys = sim.keys();
  // Granted: one soul prototype (nothing strengthened, no crystals), and the bonus it gives.
  EXPECT_EQ(keys.at("HasImmo"), "true");
  EXPECT_EQ(number(keys, "SoulPrototype"), 1);
  EXPECT_EQ(sim.text("ImmoSystem.SoulPrototypeCountText"), "灵魂原型: 1\n当前效果:等级获取效率X5000%");
  EXPECT_FALSE(sim.interactable("ImmoSystem.ImmoBtn"));
  // Reset: battle rank, soul rank, stones held and used, equipment, the ladder, the totals.
  EXPECT_EQ(number(keys, "battleRank"), 1);
  EXPECT_EQ(number(keys, "soulRank"), 1);
  EXPECT_EQ(number(keys, "HealthStone"), 0);
  EXPECT_EQ(number(keys, "AttackStoneUsed"), 0);
  EXPECT_EQ(number(keys, "桃木剑Own"), 0);
  EXPECT_EQ(keys.at("BOSS01Live"), "true");
  EXPECT_EQ(number(keys, "BOSS01战胜次数"), 0);
  EXPECT_EQ(number(keys, "TotalFinalDamageAddition"), 0);
  EXPECT_EQ(number(keys, "TotalSoulRankGrouth"), 0);
  // Survives: the reincarnation level and points, the stone effects.
  EXPECT_EQ(number(keys, "UpgradeCount"), 6);
  EXPECT_EQ(number(keys, "RecurrentNumber"), 45);
  EXPECT_EQ(number(keys, "HealthStoneEffect"), 3);
  // The battle page shows the reset.
  sim.click("BottomBtn[Battle].button");
  sim.wait(0.1);
  EXPECT_EQ(sim.text("BattleSystem.BattleRankText"), "1");
  EXPECT_TRUE(sim.visible("RankTipsText.RankTips"));
}

TEST(Sacrifice, TheFirstAbilityUnlocksAtItsRequirementAndTheNextStaysLocked) {
  TempDir dir;
  writeThresholdSave(dir);
  SimDriver sim(in(dir));
  sim.click("BottomBtn[Soul].button");
  sim.click("SoulUIBottonBtn[Immo].button");
  sim.wait(0.5);
  const std::string lockedBefore = sim.text("ImmoAblity_OnBtnSetRank.NeedText");
  sim.click("ImmoSystem.ImmoBtn");
  sim.wait(0.1);
  // The one-button rank needs 1 soul prototype; automatic rank choice needs 2.
  EXPECT_NE(sim.text("ImmoAblity_OnBtnSetRank.NeedText"), lockedBefore);
  EXPECT_EQ(sim.text("ImmoAblity_OnBtnSetRank.NeedText"), "已解锁");
  EXPECT_NE(sim.text("ImmoAbility_AutoSetBattleRank.NeedText"), "已解锁");
  EXPECT_FALSE(sim.interactable("BattleSystem.AutoSetBattleRank"));
}

TEST(Sacrifice, BelowTheThresholdTheButtonStaysUnclickable) {
  TempDir dir;
  FileSaveStore(dir.path()).writeDouble("soulRank", 999999999999);
  SimDriver sim(in(dir));
  sim.click("BottomBtn[Soul].button");
  sim.click("SoulUIBottonBtn[Immo].button");
  sim.wait(0.5);
  EXPECT_FALSE(sim.interactable("ImmoSystem.ImmoBtn"));
  sim.click("ImmoSystem.ImmoBtn");
  sim.wait(0.1);
  EXPECT_FALSE(sim.keys().contains("SoulPrototype"));
}

}  // namespace
}  // namespace lunhui

namespace lunhui {
namespace {

TEST(Shop, ALifesLevelBuysTheFirstWeaponAtItsPriceAndTheNextCostsAFifthMore) {
  TempDir dir;
  SimDriver sim(in(dir));
  sim.click("BattleSystem.AutoCombat");
  sim.click("BattleSystem.Battle");
  sim.wait(150);  // a whole first life of automatic battles
  ASSERT_EQ(sim.text("BattleSystem.BattleStateText"), "寿尽请轮回");
  sim.click("BottomBtn[Equipment].button");
  sim.wait(0.5);
  ASSERT_EQ(sim.text("EquipmentItemUI[桃木剑].PriceText"), "30.0");
  const double level = std::stod(sim.text("Player.RankShow").substr(std::string("等级:").size()));
  ASSERT_GE(level, 30) << "the first life earns the first weapon";
  sim.click("EquipmentItemUI[桃木剑].BugBtn");
  sim.wait(0.1);
  const int bought = std::stoi(sim.text("EquipmentItemUI[桃木剑].CountText").substr(1));
  // Buying as many as the level pays for: 30, then 36, 43.2, ...
  double spent = 0, price = 30;
  int affordable = 0;
  while (spent + price < level) {
    spent += price;
    price = std::round(price * 1.2 * 10) / 10;
    ++affordable;
  }
  EXPECT_EQ(bought, affordable);
  EXPECT_EQ(number(sim.keys(), "桃木剑Own"), affordable);
  sim.click("EquipmentItemUI[桃木剑].EquipBtn");
  sim.wait(0.2);
  EXPECT_EQ(sim.keys().at("桃木剑IsEquiping"), "true");
}

TEST(Ladder, AStrongPlayerDefeatsTheFirstBossOnceForItsLastingReward) {
  TempDir dir;
  FileSaveStore(dir.path()).writeDouble("soulRank", 1e5);
  SimDriver sim(in(dir));
  const std::string lifeBefore = sim.text("Player.LifetimeShow");
  sim.click("BottomBtn[BOSS].button");
  sim.click("BOSSSystem.BOSS01");
  sim.wait(0.1);
  sim.click("BOSSSystem.BattleBtn");
  sim.wait(30);
  const nlohmann::json keys = sim.keys();
  EXPECT_EQ(keys.at("BOSS01Live"), "false");
  EXPECT_EQ(number(keys, "BOSS01战胜次数"), 1);
  EXPECT_NE(sim.text("Player.LifetimeShow"), lifeBefore) << "five more battles per life";
  EXPECT_NE(sim.text("BOSSSystem.BOSS01NameText").find("(已击杀)"), std::string::npos);
  // A defeated boss shows its notice instead of a second battle.
  sim.click("BOSSSystem.BattleBtn");
  sim.wait(0.1);
  EXPECT_TRUE(sim.visible("BOSSSystem.Tip已死亡"));
  sim.click("BOSSSystem.Tip已死亡Close");
  sim.wait(0.1);
  EXPECT_FALSE(sim.visible("BOSSSystem.Tip已死亡"));
}

}  // namespace
}  // namespace lunhui
