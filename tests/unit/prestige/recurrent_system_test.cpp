#include "prestige/recurrent_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/combat_ui_system.h"
#include "combat/player.h"
#include "platform/frame_loop.h"
#include "platform/save_store.h"
#include "platform/widgets.h"
#include "unit/combat/lone_combat.h"

namespace lunhui {
namespace {

// The sacrifice controller as far as the reincarnation shop sees it: its notification.
class FakeImmo : public ImmoLink {
 public:
  bool HasImmo() const override { return false; }
  double SoulPrototype() const override { return 0; }
  double TotalExpBonus() const override { return 1; }
  Button* SacrificeButton() override { return nullptr; }
  void ExecuteImmo() override {}
  void ExecuteRetroImmo() override {}
  void SetSoulPrototype(double) override {}
};

class FakeSublimation : public SublimationLink {
 public:
  double SoulSPAR() const override { return 0; }
  bool HasSublimation() const override { return false; }
  Button* SublimationButton() override { return nullptr; }
  void ExecuteSublimation() override {}
  void SetSoulSPAR(double) override {}  // reincarnation never spends crystals
};

// The RecurrentPower ability with an unlock state the test sets.
class SwitchAbility : public Ability {
 public:
  bool unlocked = false;
  bool IsUnlock() const override { return unlocked; }
  void create() override {}
};

// The widgets of the reincarnation page, made once per screen.
struct Page {
  WidgetTree tree;
  Label& recurrentNumber = tree.add<Label>("RecurrentSystem.RecurrentNumberText");
  Label& recurrentedAddition = tree.add<Label>("RecurrentSystem.RecurrentedAdditionText");
  Label& curPrice = tree.add<Label>("RecurrentSystem.CurPriceText");
  Label& curEffect = tree.add<Label>("RecurrentSystem.CurEffectText");
  Label& recurrentPowerCurEffect = tree.add<Label>("RecurrentSystem.RecurrentPowerCurEffectText");
  Label& lv = tree.add<Label>("RecurrentSystem.LVText");
  Button& upgrade = tree.add<Button>("RecurrentSystem.UpgradeBtn");
};

class RecurrentSystemTest : public ::testing::Test {
 protected:
  // Builds the controller as the main screen does: wire, create, activate, start.
  std::unique_ptr<RecurrentSystem> build(Page& widgets) {
    auto system = std::make_unique<RecurrentSystem>(loop, store);
    system->link({.player = &player,
                  .combatUI = &lone.combatUI,
                  .immo = &immo,
                  .sublimation = &sublimation,
                  .recurrentPower = &recurrentPower});
    system->RecurrentNumberText = &widgets.recurrentNumber;
    system->RecurrentedAdditionText = &widgets.recurrentedAddition;
    system->CurPriceText = &widgets.curPrice;
    system->CurEffectText = &widgets.curEffect;
    system->RecurrentPowerCurEffectText = &widgets.recurrentPowerCurEffect;
    system->LVText = &widgets.lv;
    system->UpgradeBtn = &widgets.upgrade;
    system->create();
    system->activate();
    system->start();
    return system;
  }

  // A save in which the shop is at `level` with `points` unspent.
  void saveShop(std::int32_t level, double points) {
    store.writeInt("UpgradeCount", level);
    store.writeDouble("RecurrentNumber", points);
  }

  void saveTotals(double finalDamage, double soulRankGrouth) {
    store.writeDouble("TotalFinalDamageAddition", finalDamage);
    store.writeDouble("TotalSoulRankGrouth", soulRankGrouth);
  }

  FrameLoop loop;
  MemorySaveStore store;
  FakeImmo immo;
  FakeSublimation sublimation;
  SwitchAbility recurrentPower;
  testing::LoneCombat lone{loop, store, &immo, &sublimation};
  Player& player = lone.player;
  Page page;
};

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
  auto system = build(page);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    system->SetUpgradeCount(c.level);
    EXPECT_EQ(system->CurPrice(), c.price);
    EXPECT_EQ(page.curPrice.text(), c.text);
    EXPECT_EQ(page.lv.text(), "LV" + std::to_string(c.level));
    EXPECT_EQ(store.readInt("UpgradeCount"), c.level);
  }
}

TEST_F(RecurrentSystemTest, PurchasesNeedMorePointsThanThePrice) {
  struct Case {
    const char* name;
    std::int32_t level;
    double points;
    bool buyMax;
    std::int32_t levelAfter;
    double pointsAfter;
  };
  const std::vector<Case> cases = {
      {"equal points buy nothing", 0, 30, false, 0, 30},
      {"a tenth above the price buys one", 0, 30.1, false, 1, 0.1},
      {"one purchase per press", 0, 100, false, 1, 70},
      {"buying the most stops when 25 does not exceed 67.5", 0, 100, true, 2, 25},
      {"buying the most with equal points buys nothing", 2, 67.5, true, 2, 67.5},
      {"buying the most at a higher level", 3, 300, true, 5, 300 - 101.2 - 151.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.clear();
    saveShop(c.level, c.points);
    Page widgets;
    auto system = build(widgets);
    if (c.buyMax) {
      system->UpgradeMaxRecurrentSystem();
    } else {
      EXPECT_TRUE(widgets.upgrade.click());
    }
    EXPECT_EQ(system->UpgradeCount(), c.levelAfter);
    EXPECT_NEAR(system->RecurrentNumber(), c.pointsAfter, 1e-9);
    EXPECT_EQ(store.readInt("UpgradeCount"), c.levelAfter);
    EXPECT_NEAR(store.readDouble("RecurrentNumber").value_or(-1), c.pointsAfter, 1e-9);
    system->destroy();
  }
}

TEST_F(RecurrentSystemTest, APurchaseRefreshesPointsPriceLevelAndEffectTexts) {
  saveShop(0, 30.1);
  auto system = build(page);
  page.upgrade.click();
  EXPECT_EQ(page.recurrentNumber.text(), "轮回点: 0.1");
  EXPECT_EQ(page.curPrice.text(), "45.0");
  EXPECT_EQ(page.lv.text(), "LV1");
  EXPECT_EQ(page.curEffect.text(), "灵魂等级成长性+1.0%\n最终伤害结算+1.0%\n   (每次轮回)");
  EXPECT_EQ(page.recurrentPowerCurEffect.text(), "已获得加成增幅0%");
}

TEST_F(RecurrentSystemTest, EffectTextScalesWithThePerLevelTunables) {
  saveShop(4, 0);
  Page widgets;
  auto system = std::make_unique<RecurrentSystem>(loop, store);
  system->FinalDamageAdditionPerCount = 2.5;
  system->SoulRankGrouthPerCount = 0.5;
  system->CurEffectText = &widgets.curEffect;
  system->create();
  system->activate();
  system->start();
  EXPECT_EQ(widgets.curEffect.text(), "灵魂等级成长性+2.0%\n最终伤害结算+10.0%\n   (每次轮回)");
}

TEST_F(RecurrentSystemTest, ReincarnationAddsTheLevelBonusAndTheRankGainedBeyondTheSoulRank) {
  struct Case {
    const char* name;
    std::int32_t level;
    double rank, soulRank;
    double finalDamageAfter, soulRankGrouthAfter;  // from stored totals 10 and 4
    double pointsAfter;                            // from 5 stored points
  };
  const std::vector<Case> cases = {
      {"level 0 keeps the totals", 0, 50, 20, 10, 4, 35},
      {"level 3 adds 3 to each total", 3, 50, 20, 13, 7, 35},
      {"a rank below the soul rank earns nothing", 3, 20, 50, 13, 7, 5},
      {"a rank equal to the soul rank earns nothing", 1, 50, 50, 11, 5, 5},
      {"ranks are compared rounded to one decimal", 1, 50.04, 50, 11, 5, 5},
      {"a rounded tenth above earns a tenth", 1, 50.06, 50, 11, 5, 5.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.clear();
    saveShop(c.level, 5);
    saveTotals(10, 4);
    player.SetCharacterRank(c.rank);
    player.SetSoulRank(c.soulRank);
    Page widgets;
    auto system = build(widgets);
    system->ProcessRecurrent();
    EXPECT_EQ(system->TotalFinalDamageAddition(), c.finalDamageAfter);
    EXPECT_EQ(system->TotalSoulRankGrouth(), c.soulRankGrouthAfter);
    EXPECT_EQ(store.readDouble("TotalFinalDamageAddition"), c.finalDamageAfter);
    EXPECT_EQ(store.readDouble("TotalSoulRankGrouth"), c.soulRankGrouthAfter);
    EXPECT_NEAR(system->RecurrentNumber(), c.pointsAfter, 1e-9);
    EXPECT_NEAR(store.readDouble("RecurrentNumber").value_or(-1), c.pointsAfter, 1e-9);
    EXPECT_EQ(system->UpgradeCount(), c.level);  // the bought level survives
    system->destroy();
  }
}

TEST_F(RecurrentSystemTest, ReincarnationRefreshesOnlyThePointsAndTheTotalsTexts) {
  saveShop(3, 0);
  player.SetCharacterRank(40);
  player.SetSoulRank(10);
  auto system = build(page);
  const std::vector<Label*> untouched = {&page.curPrice, &page.curEffect, &page.recurrentPowerCurEffect, &page.lv};
  for (Label* label : untouched) label->setText("untouched");
  system->ProcessRecurrent();
  EXPECT_EQ(page.recurrentedAddition.text(), "已获得加成:\n灵魂等级 属性成长+3.0%\n最终伤害结算+3.0%");
  EXPECT_EQ(page.recurrentNumber.text(), "轮回点: 30.0");
  for (const Label* label : untouched) EXPECT_EQ(label->text(), "untouched") << label->id();
}

TEST_F(RecurrentSystemTest, ASecondControllerOnTheSameSaveRestoresLevelPointsAndTotals) {
  saveShop(0, 100);
  player.SetCharacterRank(60);
  player.SetSoulRank(0);
  {
    auto first = build(page);
    first->UpgradeMaxRecurrentSystem();  // levels 1 and 2, 25 points left
    first->ProcessRecurrent();           // +2 to each total, +60 points
    first->SetTotalSoulRankGrouth(first->TotalSoulRankGrouth() + 0.5);
    first->destroy();
  }
  Page widgets;
  auto second = build(widgets);
  EXPECT_EQ(second->UpgradeCount(), 2);
  EXPECT_EQ(second->RecurrentNumber(), 85);
  EXPECT_EQ(second->TotalFinalDamageAddition(), 2);
  EXPECT_EQ(second->TotalSoulRankGrouth(), 2.5);
  EXPECT_EQ(second->CurPrice(), 67.5);
  EXPECT_EQ(widgets.lv.text(), "LV2");
  EXPECT_EQ(widgets.recurrentNumber.text(), "轮回点: 85.0");
  EXPECT_EQ(widgets.curPrice.text(), "67.5");
  EXPECT_EQ(widgets.recurrentedAddition.text(), "已获得加成:\n灵魂等级 属性成长+2.5%\n最终伤害结算+2.0%");
  // Activation writes the restored totals back.
  EXPECT_EQ(store.readDouble("TotalSoulRankGrouth"), 2.5);
  EXPECT_EQ(store.readDouble("TotalFinalDamageAddition"), 2);
}

TEST_F(RecurrentSystemTest, WithNothingStoredLevelAndPointsTextsKeepTheirFirstText) {
  page.lv.setText("LV?");
  page.recurrentNumber.setText("轮回点: ?");
  auto system = build(page);
  EXPECT_EQ(page.lv.text(), "LV?");
  EXPECT_EQ(page.recurrentNumber.text(), "轮回点: ?");
  EXPECT_EQ(page.curPrice.text(), "30.0");
  EXPECT_EQ(page.recurrentedAddition.text(), "已获得加成:\n灵魂等级 属性成长+0.0%\n最终伤害结算+0.0%");
  EXPECT_TRUE(store.snapshot().empty()) << "nothing is written before something changes";
}

TEST_F(RecurrentSystemTest, RecurrentPowerAmplifiesTheShownTotalsButNotTheStoredOnes) {
  saveShop(20, 0);
  saveTotals(10, 5);
  recurrentPower.unlocked = true;
  auto system = build(page);
  EXPECT_DOUBLE_EQ(system->RecurrentPowerFactor(), 1.2);
  EXPECT_EQ(page.recurrentedAddition.text(), "已获得加成:\n灵魂等级 属性成长+6.0%\n最终伤害结算+12.0%");
  EXPECT_EQ(page.recurrentPowerCurEffect.text(), "已获得加成增幅20%");
  EXPECT_EQ(system->TotalFinalDamageAddition(), 10);  // the damage factor reads the plain total
  EXPECT_EQ(system->TotalSoulRankGrouth(), 5);

  recurrentPower.unlocked = false;
  EXPECT_EQ(system->RecurrentPowerFactor(), 1);
  system->UpdateRecurrentPowerCureffectText();
  EXPECT_EQ(page.recurrentPowerCurEffect.text(), "已获得加成增幅0%");
}

TEST_F(RecurrentSystemTest, SacrificeZeroesTheTotalsAndKeepsLevelAndPoints) {
  saveShop(5, 42);
  saveTotals(9, 8);
  Label& details = page.tree.add<Label>("CombatUISystem.PersonalDetailsText");
  lone.combatUI.PersonalDetailsText = &details;
  auto system = build(page);

  immo.OnImmo.invoke();
  EXPECT_EQ(system->TotalFinalDamageAddition(), 0);
  EXPECT_EQ(system->TotalSoulRankGrouth(), 0);
  EXPECT_EQ(store.readDouble("TotalFinalDamageAddition"), 0);
  EXPECT_EQ(store.readDouble("TotalSoulRankGrouth"), 0);
  EXPECT_EQ(system->UpgradeCount(), 5);
  EXPECT_EQ(system->RecurrentNumber(), 42);
  EXPECT_EQ(page.recurrentedAddition.text(), "已获得加成:\n灵魂等级 属性成长+0.0%\n最终伤害结算+0.0%");
  EXPECT_EQ(page.curEffect.text(), "灵魂等级成长性+5.0%\n最终伤害结算+5.0%\n   (每次轮回)");
  EXPECT_NE(details.text().find("生命值: "), std::string::npos) << "the combat display is refreshed";
}

TEST_F(RecurrentSystemTest, SacrificeReadsTheRecurrentPowerStateOneFixedStepOfRealTimeLater) {
  saveShop(7, 0);
  auto system = build(page);
  loop.setGamePaused(true);  // the wait runs on the real clock
  immo.OnImmo.invoke();
  recurrentPower.unlocked = true;  // the sacrifice grants its soul prototype after notifying
  EXPECT_EQ(page.recurrentPowerCurEffect.text(), "已获得加成增幅0%");
  loop.tick(loop.fixedStep() / 2);
  EXPECT_EQ(page.recurrentPowerCurEffect.text(), "已获得加成增幅0%");
  loop.tick(loop.fixedStep() / 2);
  EXPECT_EQ(page.recurrentPowerCurEffect.text(), "已获得加成增幅7%");
}

TEST_F(RecurrentSystemTest, SublimationResetsTheShopToItsFirstLevel) {
  saveShop(6, 123);
  saveTotals(9, 8);
  auto system = build(page);
  immo.OnImmo.invoke();  // a sublimation always sacrifices first
  sublimation.OnSublimation.invoke();
  EXPECT_EQ(system->UpgradeCount(), 0);
  EXPECT_EQ(system->RecurrentNumber(), 0);
  EXPECT_EQ(system->CurPrice(), 30);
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

TEST_F(RecurrentSystemTest, WithoutTheDeeperControllersNothingIsSubscribed) {
  Page widgets;
  RecurrentSystem system(loop, store);
  system.link({.player = &player, .combatUI = &lone.combatUI, .immo = nullptr, .sublimation = nullptr, .recurrentPower = nullptr});
  system.UpgradeBtn = &widgets.upgrade;
  system.create();
  system.activate();
  system.start();
  EXPECT_TRUE(immo.OnImmo.empty());
  EXPECT_TRUE(sublimation.OnSublimation.empty());
  EXPECT_EQ(widgets.upgrade.onClick().size(), 1u);
  system.ProcessRecurrent();  // a player of a life never begun: no gain
  EXPECT_EQ(system.RecurrentNumber(), 0);
}

TEST_F(RecurrentSystemTest, DestroyUnsubscribesAndDropsThePendingRefresh) {
  saveShop(3, 1000);
  saveTotals(4, 4);
  auto system = build(page);
  immo.OnImmo.invoke();  // schedules the delayed refresh
  page.recurrentPowerCurEffect.setText("unchanged");
  system->destroy();
  EXPECT_TRUE(immo.OnImmo.empty());
  EXPECT_TRUE(sublimation.OnSublimation.empty());
  EXPECT_TRUE(page.upgrade.onClick().empty());
  loop.advance(0.1);
  EXPECT_EQ(page.recurrentPowerCurEffect.text(), "unchanged");
  page.upgrade.click();
  EXPECT_EQ(system->UpgradeCount(), 3);
}

}  // namespace
}  // namespace lunhui
