// The cues the pages give beside the game's own texts: the first-steps hint of the battle page, the
// shop's price colour and its note on a press that cannot buy, and the BOSS page's selected boss
// and its line about the battle that runs.
#include <gtest/gtest.h>

#include "platform/save_store.h"
#include "shell/first_steps_hint.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

constexpr const char* kHint = "Screen.FirstStepsHint";

// The stored soul rank alone puts the hint on its second text, with no battle fought in this run.
// Going up one rank and back down checks that hiding it is remembered, not worked out from the
// current rank.
TEST(FirstStepsHint, SaysToStartABattleThenToRaiseTheRankAndGoesOnceTheRankIsRaised) {
  TempDir dir;
  {
    // The inner scope destroys this store before the driver opens the same folder, so the game
    // starts from the written key.
    FileSaveStore store(dir.path());
    store.writeDouble("soulRank", 1000);  // strong enough for a rank of 5
  }
  SimDriver fresh(in(dir));
  EXPECT_TRUE(fresh.visible(kHint));
  EXPECT_EQ(fresh.text(kHint), FirstStepsHint::kRaiseRankText) << "a player with a soul rank has fought";
  fresh.click("BattleSystem.PlusOneButton");
  fresh.wait(0.1);
  EXPECT_FALSE(fresh.visible(kHint));
  fresh.click("BattleSystem.MinusOneButton");
  fresh.wait(0.1);
  EXPECT_FALSE(fresh.visible(kHint)) << "gone for good, even back at rank 1";
}

// The empty folder holds no keys, so the hint begins at its first text; 0.1 s after the battle
// button is pressed it must already show the second.
TEST(FirstStepsHint, AFreshPlayerIsToldToStartABattle) {
  TempDir dir;
  SimDriver sim(in(dir));
  ASSERT_TRUE(sim.visible(kHint));
  EXPECT_EQ(sim.text(kHint), FirstStepsHint::kStartText);
  sim.click("BattleSystem.Battle");
  sim.wait(0.1);
  EXPECT_EQ(sim.text(kHint), FirstStepsHint::kRaiseRankText);
}

TEST(CostCues, AShopPressThatCannotBuySaysWhyAndThePriceShowsItCannotBePaid) {
  TempDir dir;
  SimDriver sim(in(dir));
  sim.click("BottomBtn[Equipment].button");
  // Read before the press, so the later comparison needs no knowledge of how the count is written.
  const std::string count = sim.text("EquipmentItemUI[青锋剑].CountText");
  EXPECT_FALSE(sim.visible("Screen.EquipmentNote[青锋剑]"));
  // Index 1 is the green channel: white has 1 in each channel, and a red tint lowers this one.
  const auto red = sim.widget("EquipmentItemUI[青锋剑].PriceText").at("colour");
  EXPECT_LT(red.at(1).get<double>(), 0.9) << "a price the level cannot pay is not white";

  sim.click("EquipmentItemUI[青锋剑].BugBtn");
  EXPECT_EQ(sim.text("EquipmentItemUI[青锋剑].CountText"), count) << "nothing bought";
  ASSERT_TRUE(sim.visible("Screen.EquipmentNote[青锋剑]"));
  EXPECT_NE(sim.text("Screen.EquipmentNote[青锋剑]").find("等级不足"), std::string::npos);
  EXPECT_EQ(sim.text("Screen.EquipmentPriceCaption[青锋剑]"), "价格(等级)");
}

TEST(BossPageStatus, TheSelectedBossIsTintedAndTheBattleThatRunsIsToldOnTheBossPage) {
  TempDir dir;
  SimDriver sim(in(dir));
  sim.click("BattleSystem.Battle");
  sim.click("BottomBtn[BOSS].button");
  sim.wait(0.1);
  ASSERT_TRUE(sim.visible("Screen.BossFightText"));
  // rfind with position 0 can match only at the very start, so this is a prefix check and the rest
  // of the line is free to vary.
  EXPECT_EQ(sim.text("Screen.BossFightText").rfind("普通战斗进行中", 0), 0u) << sim.text("Screen.BossFightText");
  EXPECT_FALSE(sim.interactable("BOSSSystem.BattleBtn"));

  // The ordinary battle has to be over before the boss button can be used further down.
  sim.wait(20);  // the battle ends
  EXPECT_FALSE(sim.visible("Screen.BossFightText"));
  sim.click("BOSSSystem.BOSS02");
  sim.wait(0.1);
  // Index 2 is blue, the channel a gold tint lowers. The widget is read anew on each call, so call
  // this only after the selection has had its frame.
  const auto tintOf = [&](const char* id) { return sim.widget(id).at("colour").at(2).get<double>(); };
  EXPECT_LT(tintOf("BOSSSystem.BOSS02"), 0.9) << "the selected boss is tinted gold";
  EXPECT_GT(tintOf("BOSSSystem.BOSS01"), 0.99);

  sim.click("BOSSSystem.BattleBtn");
  sim.wait(0.1);
  ASSERT_TRUE(sim.visible("Screen.BossFightText"));
  EXPECT_EQ(sim.text("Screen.BossFightText").rfind("BOSS战", 0), 0u) << sim.text("Screen.BossFightText");
}

TEST(CostCues, TheReincarnationUpgradeAndThePrayerSayWhyAPressCouldNotPay) {
  struct Case {
    const char* tab;
    const char* button;
    const char* price;  // the price's label, or the button that shows it
    const char* note;
    const char* why;
  };
  // In the second case price and button are one widget, so its single colour must pass both the
  // green and the red check below.
  for (Case c : {Case{"SoulUIBottonBtn[Recurrent].button", "RecurrentSystem.UpgradeBtn", "RecurrentSystem.CurPriceText",
                      "Screen.RecurrentUpgradeNote", "轮回点不足"},
                 Case{"SoulUIBottonBtn[Prayer].button", "SublimationAbility_SoulPrayer.UpgradeBtn",
                      "SublimationAbility_SoulPrayer.UpgradeBtn", "Screen.SoulPrayerNote", "灵魂结晶不足"}}) {
    SCOPED_TRACE(c.button);
    // A new folder for each case keeps one press from touching the next case's game.
    TempDir dir;
    SimDriver sim(in(dir));
    sim.click("BottomBtn[Soul].button");
    sim.click(c.tab);
    EXPECT_FALSE(sim.visible(c.note));
    EXPECT_LT(sim.widget(c.price).at("colour").at(1).get<double>(), 0.9) << "a price that cannot be paid is red";
    EXPECT_LT(sim.widget(c.button).at("colour").at(0).get<double>(), 0.9) << "its button is dimmed";
    // Dimmed does not mean dead: the button must still take the press, or the note would never
    // appear.
    sim.click(c.button);
    ASSERT_TRUE(sim.visible(c.note));
    EXPECT_NE(sim.text(c.note).find(c.why), std::string::npos) << sim.text(c.note);
  }
}

}  // namespace
}  // namespace lunhui
