// The soul lamp: its steps, their costs and effects, and the floor gates of its button.
#include "prestige/soul_lamp_ability.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "ads/rewarded_ad_tool.h"
#include "combat/controller_links.h"
#include "data/game_data.h"
#include "platform/save_store.h"
#include "platform/widgets.h"
#include "prestige/prestige_module.h"
#include "shell/main_assembly.h"
#include "support/test_platform.h"
#include "unit/game_screen.h"

namespace lunhui {
namespace {

class FakeSublimation : public SublimationLink {
 public:
  double soulSPAR = 0;
  double SoulSPAR() const override { return soulSPAR; }
  void SetSoulSPAR(double value) override { soulSPAR = value; }  bool HasSublimation() const override { return false; }
  Button* SublimationButton() override { return nullptr; }
  void ExecuteSublimation() override {}
};

class FakeFloor : public SoulLampBossLink {
 public:
  double floor = 1;
  double CurLevel() const override { return floor; }
  bool IsLastGame() const override { return false; }
  void OtherBattleStart() override {}
  void OtherBattleEnd() override {}
  void BattleVictory() override {}
  Button* BattleBtn() override { return nullptr; }
};

// The soul lamp of the game's screen, whose crystals and soul lamp boss floor are fakes a test
// sets; every ability stays locked, so that only the lamp spends the crystals.
class SoulLamp : public ::testing::Test, protected TestPlatform {
 protected:
  SoulLamp() : screen(makeScreen()) {}

  // Creation and activation of every object in screen order, then every start step; then the
  // prayer page is opened, where the lamp is lit.
  void start() {
    screen->build();
    screen->openPage("BottomBtn[Soul].button", "SoulUIBottonBtn[Prayer].button");
  }
  // The game ends and a new screen on the same save is made, not yet built: a restart.
  void restart() {
    screen.reset();
    screen = makeScreen();
  }
  // The soul lamp boss reaches a floor: it tells the lamp after each victory.
  void reach(double floor) {
    boss.floor = floor;
    lamp().CheckUnlock(floor);
  }

  SoulLampAbility& lamp() { return screen->assembly.prestige().soulLamp; }
  Panel& consumeCanvas() { return *lamp().consumeCanvas; }
  Button& consumeCanvasClose() { return *lamp().consumeCanvasClose; }
  Button& upgradeBtn() { return *lamp().UpgradeBtn; }
  Label& curEffectText() { return *lamp().CurEffectText; }
  Label& consumeText() { return *lamp().ConsumeText; }

  GameData data = GameData::builtIn();
  FakeSublimation sublimation;
  FakeFloor boss;
  RewardedAdTool noVideos{nullptr, {}};

 private:
  std::unique_ptr<testing::GameScreen> makeScreen() {
    auto s = std::make_unique<testing::GameScreen>(
        platform, data, noVideos, MainAssembly::Fakes{.sublimation = &sublimation, .soulLampBoss = &boss});
    s->lockEveryAbility();
    return s;
  }

  std::unique_ptr<testing::GameScreen> screen;  // after the data and the fakes it reads and subscribes to
};

TEST_F(SoulLamp, AFreshLampShowsTheFirstCostAndWaitsForFloor50) {
  start();
  EXPECT_EQ(consumeText().text(), "本次升级需消耗灵魂结晶数:500");
  EXPECT_EQ(curEffectText().text(), "当前总增益:0");
  EXPECT_FALSE(upgradeBtn().interactable());
  // The other objects of the screen write keys of their own.
  for (const char* key : {"SoulLampAbilityHasUnlockCount", "SoulLampAbilityCurEffect"})
    EXPECT_FALSE(store.exists(key)) << key << ": a fresh lamp writes nothing";
  for (double floor : {1.0, 49.0}) {
    reach(floor);
    EXPECT_FALSE(upgradeBtn().interactable()) << floor;
  }
  reach(50);
  EXPECT_TRUE(upgradeBtn().interactable());
}

TEST_F(SoulLamp, AtFloor50599CrystalsShowTheNoticeAnd600BuyTheFirstStep) {
  start();
  reach(50);
  sublimation.soulSPAR = 599;
  ASSERT_TRUE(upgradeBtn().click());
  EXPECT_TRUE(consumeCanvas().visible());
  EXPECT_EQ(lamp().HasUnlockCount(), 40);
  EXPECT_EQ(sublimation.soulSPAR, 599);
  ASSERT_TRUE(consumeCanvasClose().click());
  EXPECT_FALSE(consumeCanvas().visible());

  sublimation.soulSPAR = 600;
  ASSERT_TRUE(upgradeBtn().click());
  EXPECT_EQ(sublimation.soulSPAR, 100);
  EXPECT_EQ(lamp().CurEffect(), 1);
  EXPECT_EQ(curEffectText().text(), "当前总增益:1");
  EXPECT_EQ(consumeText().text(), "本次升级需消耗灵魂结晶数:600");
  EXPECT_EQ(store.readInt("SoulLampAbilityHasUnlockCount"), 50);
  EXPECT_EQ(store.readDouble("SoulLampAbilityCurEffect"), 1);
  EXPECT_FALSE(upgradeBtn().interactable()) << "floor 50 opens one step only";
}

// The k-th step needs floor 40 + 10k and 500 + 100k crystals, spends 400 + 100k, adds k.
TEST_F(SoulLamp, EachStepOpensTenFloorsAfterTheLastAndCostsAHundredMore) {
  start();
  sublimation.soulSPAR = 1e6;
  double spent = 0;
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    reach(40 + 10 * k - 1);
    EXPECT_FALSE(upgradeBtn().interactable());
    reach(40 + 10 * k);
    ASSERT_TRUE(upgradeBtn().interactable());
    ASSERT_TRUE(upgradeBtn().click());
    spent += 400 + 100 * k;
    EXPECT_EQ(sublimation.soulSPAR, 1e6 - spent);
    EXPECT_EQ(lamp().CurEffect(), k * (k + 1) / 2);
    EXPECT_EQ(lamp().HasUnlockCount(), 40 + 10 * k);
  }
}

TEST_F(SoulLamp, AFloorFarAheadKeepsTheButtonOpenForEveryStepItAllows) {
  start();
  sublimation.soulSPAR = 1e6;
  reach(75);  // opens the steps at 50, 60 and 70
  int steps = 0;
  while (upgradeBtn().click()) ++steps;
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(lamp().CurEffect(), 6);
  EXPECT_FALSE(upgradeBtn().interactable());
}

TEST_F(SoulLamp, APressBelowItsFloorIsRefusedEvenIfTheButtonWasOpened) {
  start();
  sublimation.soulSPAR = 1e6;
  upgradeBtn().setInteractable(true);  // a switch that ignores the floor
  lamp().UpgradeEvent();
  EXPECT_EQ(lamp().HasUnlockCount(), 40);
  EXPECT_EQ(sublimation.soulSPAR, 1e6);
}

TEST_F(SoulLamp, StepsComeBackFromTheSaveAndTheFloorReopensTheNext) {
  store.writeInt("SoulLampAbilityHasUnlockCount", 70);
  store.writeDouble("SoulLampAbilityCurEffect", 6);
  start();
  EXPECT_EQ(consumeText().text(), "本次升级需消耗灵魂结晶数:800");
  EXPECT_EQ(curEffectText().text(), "当前总增益:6");
  reach(79);
  EXPECT_FALSE(upgradeBtn().interactable());
  reach(80);
  EXPECT_TRUE(upgradeBtn().interactable());
}

TEST_F(SoulLamp, AStoredMarkThatNoStepReachesIsIgnored) {
  for (std::int32_t bad : {-1000, 0, 30, 55, 5010, std::numeric_limits<std::int32_t>::max()}) {
    SCOPED_TRACE(bad);
    store.writeInt("SoulLampAbilityHasUnlockCount", bad);
    start();
    EXPECT_EQ(lamp().HasUnlockCount(), 40);
    reach(50);
    sublimation.soulSPAR = 600;
    ASSERT_TRUE(upgradeBtn().click());
    EXPECT_EQ(sublimation.soulSPAR, 100) << "the first step at its price";
    restart();
  }
}

// The effect was bought with the steps; kept without them, the same steps could be bought again
// on top of it.
TEST_F(SoulLamp, ARefusedMarkTakesItsStoredEffectAlongInTheSaveToo) {
  for (const char* bad : {"55", "-1000", "5010", "mark"}) {
    SCOPED_TRACE(bad);
    store.putRaw("SoulLampAbilityHasUnlockCount", bad);
    store.writeDouble("SoulLampAbilityCurEffect", 6);
    start();
    EXPECT_EQ(lamp().CurEffect(), 0);
    EXPECT_EQ(curEffectText().text(), "当前总增益:0");
    EXPECT_EQ(store.readInt("SoulLampAbilityHasUnlockCount"), 40);
    EXPECT_EQ(store.readDouble("SoulLampAbilityCurEffect"), 0);
    reach(50);
    sublimation.soulSPAR = 600;
    ASSERT_TRUE(upgradeBtn().click());
    EXPECT_EQ(lamp().CurEffect(), 1);
    restart();
  }
}

TEST_F(SoulLamp, AStoredEffectWithoutAnyStoredMarkIsKept) {
  store.writeDouble("SoulLampAbilityCurEffect", 6);
  start();
  EXPECT_EQ(lamp().CurEffect(), 6);
}

}  // namespace
}  // namespace lunhui
