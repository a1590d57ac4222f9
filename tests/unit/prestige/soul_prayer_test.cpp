// The soul prayer: one press and its level loop, the jump above level 10000, the limit that grows
// with the soul lamp boss's floor and with sublimations, and the load-time correction.
#include "prestige/soul_prayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

// The crystals as the prayer sees them; counts the setter's notifications.
class FakeSublimation : public SublimationLink {
 public:
  double soulSPAR = 0;
  int changes = 0;
  double SoulSPAR() const override { return soulSPAR; }
  void SetSoulSPAR(double value) override {
    soulSPAR = value;
    ++changes;
    OnSoulSPARChange.invoke();
  }  bool HasSublimation() const override { return false; }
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

class FakeLadder : public LadderBossLink {
 public:
  double lifeLevelAddition = -1;  // not written
  void SetLifeLevelAddition(double value) override { lifeLevelAddition = value; }
  float ExpAddition() const override { return 0; }
  void ResetWhenRecurrent() override {}
  void CheckAllBOSS() override {}
  void OtherBattleStart() override {}
  void OtherBattleEnd() override {}
  void BattleVictory() override {}
  Button* BattleBtn() override { return nullptr; }  double LifeLevelAddition() const override { return 0; }
};

// The soul prayer of the game's screen, whose crystals, ladder and soul lamp floor are fakes a
// test sets; every ability stays locked, so that only the prayer spends the crystals.
class SoulPrayer : public ::testing::Test, protected TestPlatform {
 protected:
  SoulPrayer() : screen(makeScreen()) {}

  // Creation and activation of every object in screen order, then every start step; then the
  // prayer page is opened, where the prayer is pressed.
  void start() {
    screen->build();
    screen->openPage("BottomBtn[Soul].button", "SoulUIBottonBtn[Prayer].button");
  }
  // A prayer at a level and effect, as a save would load it.
  void startAt(double level, double effect) {
    store.writeDouble("CurSoulPrayerLv", level);
    store.writeDouble("CurSoulPrayerEffect", effect);
    start();
  }
  // The game ends and a new screen on the same save is made, not yet built: a restart.
  void restart() {
    screen.reset();
    screen = makeScreen();
  }
  // The screen answers to other fakes (made anew, not yet built).
  void answerTo(MainAssembly::Fakes other) {
    fakes = other;
    restart();
  }
  void pray() { ASSERT_TRUE(prayer().UpgradeBtn->click()); }
  double stored(const char* key) const { return store.readDouble(key).value(); }

  SublimationAbility_SoulPrayer& prayer() { return screen->assembly.prestige().soulPrayer; }
  Label& lvText() { return label("AbiliatyLvText"); }
  Label& useEffectText() { return label("UseEffectText"); }
  Label& totalEffectText() { return label("TotalEffectText"); }
  Label& consumeText() { return label("ConsumeText"); }

  GameData data = GameData::builtIn();
  FakeSublimation sublimation;
  FakeFloor floor;
  FakeLadder ladder;
  RewardedAdTool noVideos{nullptr, {}};
  MainAssembly::Fakes fakes{.sublimation = &sublimation, .ladderBoss = &ladder, .soulLampBoss = &floor};

 private:
  std::unique_ptr<testing::GameScreen> makeScreen() {
    auto s = std::make_unique<testing::GameScreen>(platform, data, noVideos, fakes);
    s->lockEveryAbility();
    return s;
  }
  Label& label(const char* field) { return screen->widget<Label>(std::string("SublimationAbility_SoulPrayer.") + field); }

  std::unique_ptr<testing::GameScreen> screen;  // after the data and the fakes it reads and subscribes to
};

TEST_F(SoulPrayer, AFreshPrayerShowsLevel0AndItsFirstCost) {
  start();
  EXPECT_EQ(lvText().text(), "灵魂祈求\nLV0");
  EXPECT_EQ(useEffectText().text(), "祈求效果\n升华收益+1倍");
  EXPECT_EQ(consumeText().text(), "祈求\n消耗:300灵魂结晶");
  EXPECT_EQ(totalEffectText().text(), "总增益:\n+0倍");
  // The other objects of the screen write keys of their own.
  for (const char* key : {"CurSoulPrayerLv", "CurSoulPrayerEffect", "UpLimitForSublimate"})
    EXPECT_FALSE(store.exists(key)) << key << ": a fresh prayer writes nothing";
}

TEST_F(SoulPrayer, TheLevelLimitGrowsWithTheFloorAndTheSublimationExtra) {
  start();
  struct Case {
    double floor, extra, limit;
  };
  for (Case c : {Case{1, 0, 101}, Case{2, 0, 203}, Case{200, 0, 40100}, Case{200, 37, 40137}, Case{7, 0, 728}}) {
    floor.floor = c.floor;
    prayer().UpLimitForSublimate = c.extra;
    EXPECT_EQ(prayer().LevelLimit(), c.limit) << c.floor << " " << c.extra;
  }
}

// One press from a level with crystals and a limit: levels bought, effect, crystals left.
TEST_F(SoulPrayer, OnePressBuysLevelsWhileTheCrystalsTheReserveTheLimitAndTheHundredAllow) {
  struct Case {
    const char* what;
    double level, effect, crystals, floor, extra;
    double levelAfter, effectAfter, crystalsAfter;
  };
  const Case cases[] = {
      {"399 crystals do not pay level 1 with its reserve", 0, 0, 399, 1, 0, 0, 0, 399},
      {"400 buy level 1 and leave 100, below the 500 of level 2", 0, 0, 400, 1, 0, 1, 1, 100},
      {"900 buy levels 1 and 2 (300 + 400) and keep the reserve", 0, 0, 900, 1, 0, 2, 3, 200},
      // 100 levels cost 100 × 300 + 100 × (0 + … + 99) = 525000.
      {"at most 100 levels per press", 0, 0, 1e7, 2, 0, 100, 5050, 1e7 - 525000},
      {"the loop stops at the limit", 5000, 12502500, 1e9, 1, 4902, 5003, 12502500 + 5001 + 5002 + 5003,
       1e9 - (500300 + 500400 + 500500)},
      {"at the limit nothing is bought", 101, 5151, 1e9, 1, 0, 101, 5151, 1e9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    floor.floor = c.floor;
    prayer().UpLimitForSublimate = c.extra;
    store.writeDouble("UpLimitForSublimate", c.extra);
    startAt(c.level, c.effect);
    sublimation.soulSPAR = c.crystals;
    const int changesBefore = sublimation.changes;
    pray();
    EXPECT_EQ(prayer().CurLv(), c.levelAfter);
    EXPECT_EQ(prayer().CurEffect(), c.effectAfter);
    EXPECT_EQ(sublimation.soulSPAR, c.crystalsAfter);
    EXPECT_EQ(stored("CurSoulPrayerLv"), c.levelAfter);
    EXPECT_EQ(stored("CurSoulPrayerEffect"), c.effectAfter);
    EXPECT_EQ(sublimation.changes, changesBefore + 1) << "every press sets the crystals once";
    restart();
  }
}

TEST_F(SoulPrayer, ThePressWritesTheLabelsOfTheNewLevel) {
  start();
  sublimation.soulSPAR = 900;
  pray();
  EXPECT_EQ(lvText().text(), "灵魂祈求\nLV2");
  EXPECT_EQ(useEffectText().text(), "祈求效果\n升华收益+3倍");
  EXPECT_EQ(consumeText().text(), "祈求\n消耗:500灵魂结晶");
  EXPECT_EQ(totalEffectText().text(), "总增益:\n+3倍");
}

TEST_F(SoulPrayer, AboveLevel10000APressJumpsToTheLimitWithoutSpendingCrystals) {
  floor.floor = 100;  // limit 5050 + 10000 + extra
  store.writeDouble("UpLimitForSublimate", 10000);
  startAt(10001, 50015001);
  const double limit = prayer().LevelLimit();
  ASSERT_EQ(limit, 25050);
  sublimation.soulSPAR = 1000500;  // the cost of level 10002 and the reserve
  pray();
  const double d = limit - 10001;
  EXPECT_EQ(prayer().CurLv(), limit);
  EXPECT_EQ(prayer().CurEffect(), 50015001 + d * (d + 1) / 2 + 10001 * d);
  EXPECT_EQ(prayer().CurEffect(), limit * (limit + 1) / 2) << "the effect of level L is L(L + 1) / 2";
  EXPECT_EQ(sublimation.soulSPAR, 1000500);
}

TEST_F(SoulPrayer, AtLevel10000ExactlyThePressStillBuysLevelByLevel) {
  floor.floor = 100;
  store.writeDouble("UpLimitForSublimate", 10000);
  startAt(10000, 50005000);
  sublimation.soulSPAR = 1000300 + 100;  // the cost of level 10001 and the reserve
  pray();
  EXPECT_EQ(prayer().CurLv(), 10001);
  EXPECT_EQ(sublimation.soulSPAR, 100);
}

TEST_F(SoulPrayer, AboveLevel10000TooFewCrystalsStopTheJump) {
  floor.floor = 100;
  store.writeDouble("UpLimitForSublimate", 10000);
  startAt(10001, 50015001);
  sublimation.soulSPAR = 1000499;
  pray();
  EXPECT_EQ(prayer().CurLv(), 10001);
  EXPECT_EQ(sublimation.soulSPAR, 1000499);
}

TEST_F(SoulPrayer, HighLevelsRaiseTheLimitAtEverySublimation) {
  struct Case {
    double level, floor, raise;
  };
  for (Case c : {Case{39999, 250, 0}, Case{40000, 250, 25}, Case{74999, 250, 25}, Case{75000, 250, 87},  // 3.5 × 25
                 Case{80000, 9, 0}, Case{80000, 300, 120}}) {
    floor.floor = c.floor;
    store.writeDouble("UpLimitForSublimate", 5);
    // The tolerance keeps these levels as stored, whatever their limit.
    prayer().CorrectionToleranceLevel = 1e9;
    startAt(c.level, 0);
    sublimation.OnSublimation.invoke();
    EXPECT_EQ(prayer().UpLimitForSublimate, 5 + c.raise) << c.level << " at floor " << c.floor;
    EXPECT_EQ(stored("UpLimitForSublimate"), 5 + c.raise);
    restart();
  }
}

TEST_F(SoulPrayer, AStoredLevelAboveItsLimitIsCutBackOnLoadAboveTheTolerance) {
  struct Case {
    double level, tolerance;
    bool cut;
  };
  // Floor 30: 465 + 3000, and 535 from sublimations, make a limit of 4000.
  for (Case c : {Case{5000, 4999, true}, Case{5000, 5000, false}, Case{4000, 0, false}}) {
    SCOPED_TRACE(c.level);
    store.clear();
    floor.floor = 30;
    store.writeDouble("UpLimitForSublimate", 535);
    prayer().CorrectionToleranceLevel = c.tolerance;
    sublimation.soulSPAR = 1e6;
    ladder.lifeLevelAddition = -1;
    startAt(c.level, 777);
    ASSERT_EQ(prayer().CurLevelLimit(), 4000);
    if (c.cut) {
      EXPECT_EQ(prayer().CurLv(), 4000);
      EXPECT_EQ(prayer().CurEffect(), 4000 + 8002000);
      EXPECT_EQ(stored("CurSoulPrayerLv"), 4000);
      EXPECT_EQ(sublimation.soulSPAR, 150);
      EXPECT_EQ(ladder.lifeLevelAddition, 1500);
    } else {
      EXPECT_EQ(prayer().CurLv(), c.level);
      EXPECT_EQ(prayer().CurEffect(), 777);
      EXPECT_EQ(sublimation.soulSPAR, 1e6);
      EXPECT_EQ(ladder.lifeLevelAddition, -1);
    }
    restart();
  }
}

// The stored texts an edited or damaged save may hold for the level.
const char* const kNoLevels[] = {"-5", "2.5", "nan", "inf", "level"};

TEST_F(SoulPrayer, AStoredLevelThatIsNoLevelIsIgnored) {
  for (const char* bad : kNoLevels) {
    SCOPED_TRACE(bad);
    store.putRaw("CurSoulPrayerLv", bad);
    start();
    EXPECT_EQ(prayer().CurLv(), 0);
    sublimation.soulSPAR = 400;
    pray();
    EXPECT_EQ(prayer().CurLv(), 1);
    EXPECT_EQ(sublimation.soulSPAR, 100);
    restart();
  }
}

// The effect was bought with the levels; kept without them, the same levels could be bought
// again on top of it.
TEST_F(SoulPrayer, ARefusedLevelTakesItsStoredEffectAlongInTheSaveToo) {
  for (const char* bad : kNoLevels) {
    SCOPED_TRACE(bad);
    store.putRaw("CurSoulPrayerLv", bad);
    store.writeDouble("CurSoulPrayerEffect", 5050);
    start();
    EXPECT_EQ(prayer().CurEffect(), 0);
    EXPECT_EQ(totalEffectText().text(), "总增益:\n+0倍");
    EXPECT_EQ(stored("CurSoulPrayerLv"), 0);
    EXPECT_EQ(stored("CurSoulPrayerEffect"), 0);
    sublimation.soulSPAR = 400;
    pray();
    EXPECT_EQ(prayer().CurEffect(), 1);
    restart();
  }
}

TEST_F(SoulPrayer, AStoredEffectComesBackWithItsLevelOrWithoutAnyStoredLevel) {
  startAt(100, 5050);
  EXPECT_EQ(prayer().CurEffect(), 5050);
  restart();
  store.remove("CurSoulPrayerLv");
  start();
  EXPECT_EQ(prayer().CurEffect(), 5050);
}

TEST_F(SoulPrayer, WithoutASoulLampBossTheLimitIsThatOfFloor1) {
  answerTo({.sublimation = &sublimation, .ladderBoss = &ladder, .soulLampBoss = &AbsentPeer<SoulLampBossLink>::instance()});
  start();
  EXPECT_EQ(prayer().LevelLimit(), 101);
}

TEST_F(SoulPrayer, WithoutASublimationNothingCanBeBought) {
  answerTo({.sublimation = &AbsentPeer<SublimationLink>::instance(),
            .ladderBoss = &AbsentPeer<LadderBossLink>::instance(),
            .soulLampBoss = &floor});
  start();
  pray();
  EXPECT_EQ(prayer().CurLv(), 0);
  EXPECT_EQ(stored("CurSoulPrayerLv"), 0);
}

}  // namespace
}  // namespace lunhui
