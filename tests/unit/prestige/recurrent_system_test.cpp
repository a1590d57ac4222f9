/*
 * Checks the reincarnation controller: a shop whose level is bought with points, the totals and
 * points a reincarnation adds, and what a sacrifice and a sublimation clear. A test fills the
 * store with saveShop() and saveTotals() before build(), because activation restores level, points
 * and totals from there. It then calls the controller or presses its button and compares getters,
 * page texts and stored keys. Sacrifice and sublimation are raised by hand through OnImmo and
 * OnSublimation, so what shows is the reaction of their listeners. The totals are shown amplified
 * only while the RecurrentPower ability is unlocked, which a test decides itself.
 */
#include "prestige/recurrent_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/combat_ui_system.h"
#include "combat/player.h"
#include "platform/save_store.h"
#include "platform/widgets.h"
#include "unit/combat/combat_fixture.h"

namespace lunhui {
namespace {

using testing::kNever;

// The widgets of the reincarnation page, as a screen's controller holds them.
struct Page {
  // Binds references to the controller's own widgets, so a text the controller writes is seen here
  // at once, and a marker set here is what it would overwrite. The pointers are followed without a
  // check and must be set, and a page must not be used after its screen is gone.
  explicit Page(RecurrentSystem& system)
      : recurrentNumber(*system.RecurrentNumberText),
        recurrentedAddition(*system.RecurrentedAdditionText),
        curPrice(*system.CurPriceText),
        curEffect(*system.CurEffectText),
        recurrentPowerCurEffect(*system.RecurrentPowerCurEffectText),
        lv(*system.LVText),
        upgrade(*system.UpgradeBtn) {}
  Label& recurrentNumber;
  Label& recurrentedAddition;
  Label& curPrice;
  Label& curEffect;
  Label& recurrentPowerCurEffect;
  Label& lv;
  Button& upgrade;
};

// The reincarnation controller of the game's screen, over the fixture's fakes of the sacrifice
// and sublimation controllers (their notifications); 轮回增幅 (RecurrentPower) stays locked until
// a test unlocks it.
class RecurrentSystemTest : public testing::CombatFixture {
 protected:
  // The soul page's reincarnation tab, where the upgrade button is pressed.
  void openRecurrentPage() { openPage("BottomBtn[Soul].button", "SoulUIBottonBtn[Recurrent].button"); }

  // A save in which the shop is at `level` with `points` unspent.
  void saveShop(std::int32_t level, double points) {
    store.writeInt("UpgradeCount", level);
    store.writeDouble("RecurrentNumber", points);
  }

  // Final damage comes first in the arguments, whereas the page lists the soul rank's growth
  // first.
  void saveTotals(double finalDamage, double soulRankGrouth) {
    store.writeDouble("TotalFinalDamageAddition", finalDamage);
    store.writeDouble("TotalSoulRankGrouth", soulRankGrouth);
  }

  void unlockRecurrentPower() { testing::unlock(prestige.recurrentPower); }
  // Raises the requirement without notifying anyone: the factor follows at the next read, the text
  // only when it is refreshed.
  void lockRecurrentPower() { prestige.recurrentPower.needSoulPrototype = kNever; }

  Page page{recurrent};
};

// Each price is worked out from the level as 30 × 1.5^level and rounded last, not from the rounded
// price before it: level 4 costs 151.875, rounded to 151.9, where 101.2 × 1.5 would give 151.8.
TEST_F(RecurrentSystemTest, PriceGrowsByHalfPerLevelRoundedToOneDecimalWithTiesToEven) {
  // 30 × 1.5^3 = 101.25 is a tie and goes to the even 101.2.
  struct Case {
    std::int32_t level;
    double price;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0, 30, "30.0"},      {1, 45, "45.0"},      {2, 67.5, "67.5"},      {3, 101.2, "101.2"},
      {4, 151.9, "151.9"},  {5, 227.8, "227.8"},  {6, 341.7, "341.7"},    {7, 512.6, "512.6"},
      {8, 768.9, "768.9"},  {9, 1153.3, "1153.3"}, {10, 1730, "1730.0"}, {11, 2594.9, "2594.9"},
  };
  build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    recurrent.SetUpgradeCount(c.level);
    EXPECT_EQ(recurrent.CurPrice(), c.price);
    EXPECT_EQ(page.curPrice.text(), c.text);
    EXPECT_EQ(page.lv.text(), "LV" + std::to_string(c.level));
    EXPECT_EQ(store.readInt("UpgradeCount"), c.level);
  }
}

struct PurchaseCase {
  const char* name;
  std::int32_t level;
  double points;
  bool buyMax;
  std::int32_t levelAfter;
  double pointsAfter;
};

class Purchases : public RecurrentSystemTest, public ::testing::WithParamInterface<PurchaseCase> {};

// A level is bought only when the points exceed its price. Buying the most repeats this at each
// new price: 100 − 30 = 70, then 70 − 45 = 25, which stops at level 2. From level 3, 300 points
// pay 101.2 and 151.9, and the 46.9 left do not exceed 227.8.
TEST_P(Purchases, NeedMorePointsThanThePrice) {
  const PurchaseCase c = GetParam();
  SCOPED_TRACE(c.name);
  saveShop(c.level, c.points);
  build();
  openRecurrentPage();
  if (c.buyMax) {
    recurrent.UpgradeMaxRecurrentSystem();
  } else {
    // The press is accepted even in the row that buys nothing: the button stays clickable, and the
    // points are judged in the purchase itself.
    EXPECT_TRUE(page.upgrade.click());
  }
  EXPECT_EQ(recurrent.UpgradeCount(), c.levelAfter);
  // Binary doubles hold tenths inexactly, so 30.1 − 30 is not exactly 0.1; hence the tolerance.
  EXPECT_NEAR(recurrent.RecurrentNumber(), c.pointsAfter, 1e-9);
  EXPECT_EQ(store.readInt("UpgradeCount"), c.levelAfter);
  // A missing key reads as −1, which matches no row, so an unwritten value fails.
  EXPECT_NEAR(store.readDouble("RecurrentNumber").value_or(-1), c.pointsAfter, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, Purchases,
                         ::testing::Values(PurchaseCase{"equal points buy nothing", 0, 30, false, 0, 30},
                                           PurchaseCase{"a tenth above the price buys one", 0, 30.1, false, 1, 0.1},
                                           PurchaseCase{"one purchase per press", 0, 100, false, 1, 70},
                                           PurchaseCase{"buying the most stops when 25 does not exceed 67.5", 0, 100, true, 2, 25},
                                           PurchaseCase{"buying the most with equal points buys nothing", 2, 67.5, true, 2, 67.5},
                                           PurchaseCase{"buying the most at a higher level", 3, 300, true, 5, 300 - 101.2 - 151.9}));

TEST_F(RecurrentSystemTest, APurchaseRefreshesPointsPriceLevelAndEffectTexts) {
  saveShop(0, 30.1);
  build();
  openRecurrentPage();
  page.upgrade.click();
  EXPECT_EQ(page.recurrentNumber.text(), "轮回点: 0.1");
  EXPECT_EQ(page.curPrice.text(), "45.0");
  EXPECT_EQ(page.lv.text(), "LV1");
  EXPECT_EQ(page.curEffect.text(), "灵魂等级成长性+1.0%\n最终伤害结算+1.0%\n   (每次轮回)");
  EXPECT_EQ(page.recurrentPowerCurEffect.text(), "已获得加成增幅0%");
}

TEST_F(RecurrentSystemTest, EffectTextScalesWithThePerLevelTunables) {
  saveShop(4, 0);
  // Set before build(), which writes the effect text: at level 4 they give 4 × 2.5 = 10 final
  // damage and 4 × 0.5 = 2 growth.
  recurrent.FinalDamageAdditionPerCount = 2.5;
  recurrent.SoulRankGrouthPerCount = 0.5;
  build();
  EXPECT_EQ(page.curEffect.text(), "灵魂等级成长性+2.0%\n最终伤害结算+10.0%\n   (每次轮回)");
}

struct ReincarnationCase {
  const char* name;
  std::int32_t level;
  double rank, soulRank;
  double finalDamageAfter, soulRankGrouthAfter;  // from stored totals 10 and 4
  double pointsAfter;                            // from 5 stored points
};

class Reincarnation : public RecurrentSystemTest, public ::testing::WithParamInterface<ReincarnationCase> {};

// Each total grows by the level times its per-level amount, here 1, whatever the ranks are. Points
// grow by the character rank less the soul rank, both rounded to one decimal, and never shrink:
// 50.04 becomes 50.0 and earns nothing, 50.06 becomes 50.1 and earns 0.1, and rank 20 under soul
// rank 50 leaves the 5 stored points as they were.
TEST_P(Reincarnation, AddsTheLevelBonusAndTheRankGainedBeyondTheSoulRank) {
  const ReincarnationCase c = GetParam();
  SCOPED_TRACE(c.name);
  saveShop(c.level, 5);
  saveTotals(10, 4);
  build();
  player.SetCharacterRank(c.rank);
  player.SetSoulRank(c.soulRank);
  recurrent.ProcessRecurrent();
  EXPECT_EQ(recurrent.TotalFinalDamageAddition(), c.finalDamageAfter);
  EXPECT_EQ(recurrent.TotalSoulRankGrouth(), c.soulRankGrouthAfter);
  EXPECT_EQ(store.readDouble("TotalFinalDamageAddition"), c.finalDamageAfter);
  EXPECT_EQ(store.readDouble("TotalSoulRankGrouth"), c.soulRankGrouthAfter);
  EXPECT_NEAR(recurrent.RecurrentNumber(), c.pointsAfter, 1e-9);
  EXPECT_NEAR(store.readDouble("RecurrentNumber").value_or(-1), c.pointsAfter, 1e-9);
  EXPECT_EQ(recurrent.UpgradeCount(), c.level);  // the bought level survives
}

INSTANTIATE_TEST_SUITE_P(Table, Reincarnation,
                         ::testing::Values(ReincarnationCase{"level 0 keeps the totals", 0, 50, 20, 10, 4, 35},
                                           ReincarnationCase{"level 3 adds 3 to each total", 3, 50, 20, 13, 7, 35},
                                           ReincarnationCase{"a rank below the soul rank earns nothing", 3, 20, 50, 13, 7, 5},
                                           ReincarnationCase{"a rank equal to the soul rank earns nothing", 1, 50, 50, 11, 5, 5},
                                           ReincarnationCase{"ranks are compared rounded to one decimal", 1, 50.04, 50, 11, 5, 5},
                                           ReincarnationCase{"a rounded tenth above earns a tenth", 1, 50.06, 50, 11, 5, 5.1}));

TEST_F(RecurrentSystemTest, ReincarnationRefreshesOnlyThePointsAndTheTotalsTexts) {
  saveShop(3, 0);
  build();
  player.SetCharacterRank(40);
  player.SetSoulRank(10);
  const std::vector<Label*> untouched = {&page.curPrice, &page.curEffect, &page.recurrentPowerCurEffect, &page.lv};
  // The marker reveals any write, even one that would put the same text back.
  for (Label* label : untouched) label->setText("untouched");
  recurrent.ProcessRecurrent();
  EXPECT_EQ(page.recurrentedAddition.text(), "已获得加成:\n灵魂等级 属性成长+3.0%\n最终伤害结算+3.0%");
  EXPECT_EQ(page.recurrentNumber.text(), "轮回点: 30.0");
  for (const Label* label : untouched) EXPECT_EQ(label->text(), "untouched") << label->id();
}

TEST_F(RecurrentSystemTest, ASecondControllerOnTheSameSaveRestoresLevelPointsAndTotals) {
  saveShop(0, 100);
  build();
  player.SetCharacterRank(60);
  player.SetSoulRank(0);
  recurrent.UpgradeMaxRecurrentSystem();  // levels 1 and 2, 25 points left
  recurrent.ProcessRecurrent();           // +2 to each total, +60 points
  // The extra half makes the two totals differ, so that an exchange of their keys or texts would
  // be noticed after the restart.
  recurrent.SetTotalSoulRankGrouth(recurrent.TotalSoulRankGrouth() + 0.5);
  assembly.destroy();

  const std::unique_ptr<testing::GameScreen> restarted = secondScreen();
  restarted->assembly.build();
  const RecurrentSystem& second = restarted->assembly.prestige().recurrentSystem;
  const Page restartedPage{restarted->assembly.prestige().recurrentSystem};
  EXPECT_EQ(second.UpgradeCount(), 2);
  EXPECT_EQ(second.RecurrentNumber(), 85);
  EXPECT_EQ(second.TotalFinalDamageAddition(), 2);
  EXPECT_EQ(second.TotalSoulRankGrouth(), 2.5);
  // The price follows from the restored level: 30 × 1.5² = 67.5.
  EXPECT_EQ(second.CurPrice(), 67.5);
  EXPECT_EQ(restartedPage.lv.text(), "LV2");
  EXPECT_EQ(restartedPage.recurrentNumber.text(), "轮回点: 85.0");
  EXPECT_EQ(restartedPage.curPrice.text(), "67.5");
  EXPECT_EQ(restartedPage.recurrentedAddition.text(), "已获得加成:\n灵魂等级 属性成长+2.5%\n最终伤害结算+2.0%");
  // Activation writes the restored totals back.
  EXPECT_EQ(store.readDouble("TotalSoulRankGrouth"), 2.5);
  EXPECT_EQ(store.readDouble("TotalFinalDamageAddition"), 2);
}

TEST_F(RecurrentSystemTest, WithNothingStoredLevelAndPointsTextsKeepTheirFirstText) {
  // The markers survive because these two texts are written only when a stored value is loaded or
  // the value changes, whereas price and totals are written by build() in any case.
  page.lv.setText("LV?");
  page.recurrentNumber.setText("轮回点: ?");
  build();
  EXPECT_EQ(page.lv.text(), "LV?");
  EXPECT_EQ(page.recurrentNumber.text(), "轮回点: ?");
  EXPECT_EQ(page.curPrice.text(), "30.0");
  EXPECT_EQ(page.recurrentedAddition.text(), "已获得加成:\n灵魂等级 属性成长+0.0%\n最终伤害结算+0.0%");
  // Nothing of the reincarnation layer is written before something changes (the screen's first
  // sample and offline flag are other controllers' keys).
  for (const char* key : {"UpgradeCount", "RecurrentNumber", "TotalFinalDamageAddition", "TotalSoulRankGrouth"})
    EXPECT_FALSE(store.exists(key)) << key;
}

TEST_F(RecurrentSystemTest, RecurrentPowerAmplifiesTheShownTotalsButNotTheStoredOnes) {
  saveShop(20, 0);
  saveTotals(10, 5);
  unlockRecurrentPower();
  build();
  // One percent per level: level 20 gives 1 + 20 / 100 = 1.2, so the stored 5 and 10 are shown as
  // 6.0 and 12.0. The getters stay plain; storing amplified totals would amplify them again at the
  // next display.
  EXPECT_DOUBLE_EQ(recurrent.RecurrentPowerFactor(), 1.2);
  EXPECT_EQ(page.recurrentedAddition.text(), "已获得加成:\n灵魂等级 属性成长+6.0%\n最终伤害结算+12.0%");
  EXPECT_EQ(page.recurrentPowerCurEffect.text(), "已获得加成增幅20%");
  EXPECT_EQ(recurrent.TotalFinalDamageAddition(), 10);  // the damage factor reads the plain total
  EXPECT_EQ(recurrent.TotalSoulRankGrouth(), 5);

  // The factor asks the ability at each call and falls back to 1 at once, while the label needs
  // the explicit refresh below.
  lockRecurrentPower();
  EXPECT_EQ(recurrent.RecurrentPowerFactor(), 1);
  recurrent.UpdateRecurrentPowerCureffectText();
  EXPECT_EQ(page.recurrentPowerCurEffect.text(), "已获得加成增幅0%");
}

TEST_F(RecurrentSystemTest, SacrificeZeroesTheTotalsAndKeepsLevelAndPoints) {
  saveShop(5, 42);
  saveTotals(9, 8);
  build();
  const Label& details = *combatUI.PersonalDetailsText;

  immo.OnImmo.invoke();
  EXPECT_EQ(recurrent.TotalFinalDamageAddition(), 0);
  EXPECT_EQ(recurrent.TotalSoulRankGrouth(), 0);
  EXPECT_EQ(store.readDouble("TotalFinalDamageAddition"), 0);
  EXPECT_EQ(store.readDouble("TotalSoulRankGrouth"), 0);
  EXPECT_EQ(recurrent.UpgradeCount(), 5);
  EXPECT_EQ(recurrent.RecurrentNumber(), 42);
  EXPECT_EQ(page.recurrentedAddition.text(), "已获得加成:\n灵魂等级 属性成长+0.0%\n最终伤害结算+0.0%");
  // This text is built from the level, which a sacrifice keeps, so it stays at +5.0% while the
  // totals fall to 0.
  EXPECT_EQ(page.curEffect.text(), "灵魂等级成长性+5.0%\n最终伤害结算+5.0%\n   (每次轮回)");
  EXPECT_NE(details.text().find("生命值: "), std::string::npos) << "the combat display is refreshed";
}

// A refresh made directly in OnImmo would miss an ability that the same sacrifice is about to
// unlock, since the grant follows the notification. The text is therefore written again one fixed
// step later: after half a step it still says 0%, after the second half 7%, for level 7.
TEST_F(RecurrentSystemTest, SacrificeReadsTheRecurrentPowerStateOneFixedStepOfRealTimeLater) {
  saveShop(7, 0);
  build();
  loop.setGamePaused(true);  // the wait runs on the real clock
  immo.OnImmo.invoke();
  unlockRecurrentPower();  // the sacrifice grants its soul prototype after notifying
  EXPECT_EQ(page.recurrentPowerCurEffect.text(), "已获得加成增幅0%");
  loop.tick(loop.fixedStep() / 2);
  EXPECT_EQ(page.recurrentPowerCurEffect.text(), "已获得加成增幅0%");
  loop.tick(loop.fixedStep() / 2);
  EXPECT_EQ(page.recurrentPowerCurEffect.text(), "已获得加成增幅7%");
}

TEST_F(RecurrentSystemTest, SublimationResetsTheShopToItsFirstLevel) {
  saveShop(6, 123);
  saveTotals(9, 8);
  build();
  // This clears the two totals but keeps level and points; the sublimation's notification then
  // clears those and brings the price back to 30.
  immo.OnImmo.invoke();  // a sublimation always sacrifices first
  sublimation.OnSublimation.invoke();
  EXPECT_EQ(recurrent.UpgradeCount(), 0);
  EXPECT_EQ(recurrent.RecurrentNumber(), 0);
  EXPECT_EQ(recurrent.CurPrice(), 30);
  for (const char* key : {"TotalFinalDamageAddition", "TotalSoulRankGrouth", "RecurrentNumber"}) {
    EXPECT_EQ(store.readDouble(key), 0) << key;
  }
  EXPECT_EQ(store.readInt("UpgradeCount"), 0);
  EXPECT_EQ(page.curPrice.text(), "30.0");
  EXPECT_EQ(page.lv.text(), "LV0");
  EXPECT_EQ(page.recurrentNumber.text(), "轮回点: 0.0");
  EXPECT_EQ(page.curEffect.text(), "灵魂等级成长性+0.0%\n最终伤害结算+0.0%\n   (每次轮回)");
  EXPECT_EQ(page.recurrentPowerCurEffect.text(), "已获得加成增幅0%");
}

// A fresh save's first life begins at rank 1 over soul rank 0: its reincarnation earns that one
// point and no more.
TEST_F(RecurrentSystemTest, TheFirstReincarnationOfAFreshSaveEarnsTheStartingRank) {
  build();
  ASSERT_EQ(player.Rank(), 1);
  recurrent.ProcessRecurrent();
  EXPECT_EQ(recurrent.RecurrentNumber(), 1);
}

// The destruction step takes back the one listener the controller has on each of the sacrifice,
// the sublimation and its upgrade button (the screen's other objects keep theirs).
TEST_F(RecurrentSystemTest, DestroyUnsubscribesAndDropsThePendingRefresh) {
  // 1000 points are well above the 101.2 asked at level 3, so a button still bound would raise the
  // level and fail the last check.
  saveShop(3, 1000);
  saveTotals(4, 4);
  build();
  openRecurrentPage();
  immo.OnImmo.invoke();  // schedules the delayed refresh
  // Written after the notification, so that only the delayed refresh could replace it; destroy()
  // must cancel that refresh, or it would write 0% here.
  page.recurrentPowerCurEffect.setText("unchanged");
  const std::size_t onImmo = immo.OnImmo.size();
  const std::size_t onSublimation = sublimation.OnSublimation.size();
  const std::size_t onClick = page.upgrade.onClick().size();
  recurrent.destroy();
  EXPECT_EQ(immo.OnImmo.size(), onImmo - 1);
  EXPECT_EQ(sublimation.OnSublimation.size(), onSublimation - 1);
  EXPECT_EQ(page.upgrade.onClick().size(), onClick - 1);
  loop.advance(0.1);
  EXPECT_EQ(page.recurrentPowerCurEffect.text(), "unchanged");
  page.upgrade.click();
  EXPECT_EQ(recurrent.UpgradeCount(), 3);
}

}  // namespace
}  // namespace lunhui
