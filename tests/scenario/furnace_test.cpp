// The furnace through the headless host, from a save folder with strengthening levels: the page
// shows them, the shop shows the strengthened bonuses, a sacrifice counts the soul prototype they
// cost, and a restart brings them back.
#include <gtest/gtest.h>

#include <string>

#include "platform/save_store.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {


double number(const nlohmann::json& keys, const char* key) { return std::stod(keys.at(key).get<std::string>()); }

// At the sacrifice threshold, with both entries strengthened: the shipped prices are 1 and 2
// soul prototype a level, so 100 and 75 levels cost 100 and 150.
void writeStrengthenedSave(const TempDir& dir) {
  FileSaveStore store(dir.path());
  store.writeDouble("soulRank", 1e12);
  store.writeDouble("VoidBOSS03熔炉强化幅度", 100);
  store.writeDouble("VoidBOSS04熔炉强化幅度", 75);
}

void openFurnace(SimDriver& sim) {
  sim.click("BottomBtn[Soul].button");
  sim.click("SoulUIBottonBtn[Furnace].button");
  sim.wait(0.5);
}

TEST(Furnace, ThePageShowsTheStoredLevelsAndTheShopTheStrengthenedBonuses) {
  TempDir dir;
  writeStrengthenedSave(dir);
  SimDriver sim(in(dir));
  openFurnace(sim);
  EXPECT_TRUE(sim.visible("Screen.FurnacePage"));
  EXPECT_EQ(sim.text("SoulStrengtheningItem[VoidBOSS03].LVText"), "LV100");
  EXPECT_EQ(sim.text("SoulStrengtheningItem[VoidBOSS03].EffectText"), "属性X101");
  EXPECT_EQ(sim.text("SoulStrengtheningItem[VoidBOSS04].LVText"), "LV75");
  EXPECT_EQ(sim.text("SoulStrengtheningItem[VoidBOSS04].强化上限Text"), "(上限100倍) ");
  EXPECT_EQ(sim.text("Screen.FurnacePrice[VoidBOSS04]"), "每级消耗灵魂原型2");
  EXPECT_FALSE(sim.interactable("SoulStrengtheningItem[VoidBOSS03].强化Btn")) << "at its cap";
  // 轩辕剑: 20万 attack and 25000 % a piece, times 101.
  EXPECT_EQ(sim.text("EquipmentItemUI[轩辕剑].AdditionText"), "攻击+2020万\n攻击X252.50万%");
  // 玄铁甲: 1500 defence and 2400 % a piece, times 76.
  EXPECT_EQ(sim.text("EquipmentItemUI[玄铁甲].AdditionText"), "防御+11万\n防御X18.24万%");

  sim.click("SoulStrengtheningRate.RateBtn");
  EXPECT_EQ(sim.text("SoulStrengtheningRate.RateBtnText"), "X10");
}

TEST(Furnace, ASacrificeCountsTheSoulPrototypeTheLevelsCostAndLeavesThemAlone) {
  TempDir dir;
  writeStrengthenedSave(dir);
  {
    SimDriver sim(in(dir));
    sim.click("BottomBtn[Soul].button");
    sim.click("SoulUIBottonBtn[Immo].button");
    sim.wait(0.5);
    sim.click("ImmoSystem.ImmoBtn");
    sim.wait(0.1);
    const nlohmann::json keys = sim.keys();
    EXPECT_EQ(number(keys, "SoulPrototype"), 3) << "trunc((100 + 150) / 100) + 1";
    EXPECT_EQ(number(keys, "VoidBOSS03熔炉强化幅度"), 100);
    EXPECT_EQ(number(keys, "VoidBOSS04熔炉强化幅度"), 75);
  }
  SimDriver restarted(in(dir));
  openFurnace(restarted);
  EXPECT_EQ(restarted.text("SoulStrengtheningItem[VoidBOSS04].LVText"), "LV75");
}

// Until a void boss falls (and before any sublimation) an entry shows its unlock condition, and
// a press where its button would be does nothing.
TEST(Furnace, ALockedEntryShowsItsConditionAndTakesNoPress) {
  TempDir dir;
  {
    FileSaveStore store(dir.path());
    store.writeDouble("SoulPrototype", 500);
    store.writeBool("HasImmo", true);
  }
  SimDriver sim(in(dir));
  openFurnace(sim);
  EXPECT_TRUE(sim.visible("SoulStrengtheningItem[VoidBOSS03].解锁条件Text"));
  EXPECT_FALSE(sim.visible("SoulStrengtheningItem[VoidBOSS03].强化Btn"));
  sim.run("hold SoulStrengtheningItem[VoidBOSS03].强化Btn 1");
  EXPECT_EQ(number(sim.keys(), "SoulPrototype"), 500);
  EXPECT_EQ(sim.text("SoulStrengtheningItem[VoidBOSS03].LVText"), "LV0");
}

}  // namespace
}  // namespace lunhui
