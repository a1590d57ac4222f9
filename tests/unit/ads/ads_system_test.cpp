// The ad boost over the real video wrapper and the simulated video service, on a virtual clock.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "ads/ads_module.h"
#include "ads/ads_system.h"
#include "ads/rewarded_ad_tool.h"
#include "platform/log.h"
#include "platform/simulated_ad_service.h"
#include "prestige/prestige_module.h"
#include "support/test_platform.h"
#include "support/time_zone.h"
#include "unit/game_screen.h"

namespace lunhui {
namespace {

using testing::GameScreen;
using testing::kFrame;
constexpr double kLoad = 2;
constexpr double kVideo = 15;

DateTime At(const char* text) { return *DateTime::fromText(text); }

// The game's main screen over the simulated video service, with the boost page open; every
// ability is locked but the four-speed one, which unlocks as in the game, by soul prototype.
class AdsFixture : public ::testing::Test, public TestPlatform {
 protected:
  void SetUp() override { app.setNow(At("2026-12-23T08:00:00.000Z")); }

  void Build(bool adFree = false) {
    data.ads.免广告 = adFree;
    platform.ads = &service;
    screen = std::make_unique<GameScreen>(platform, data, tool);
    ImmoAbility& fourSpeed = screen->assembly.prestige().fourCombatSpeed;
    fourSpeedNeed = fourSpeed.needSoulPrototype;
    screen->lockEveryAbility();
    fourSpeed.needSoulPrototype = fourSpeedNeed;
    tool.Init();  // as the start screen does once the main screen is loaded, before it starts
    screen->build();
    screen->openPage("BottomBtn[Boost].button");
  }
  AdsSystem& ads() { return screen->assembly.ads().adsSystem; }
  // The soul prototype reaches the four-speed ability's requirement.
  void UnlockFourSpeed() { screen->assembly.prestige().immoSystem.SetSoulPrototype(fourSpeedNeed); }
  void Wait(double seconds) { loop.advance(seconds, kFrame); }
  void Press() { EXPECT_TRUE(ads().ViewBtn->click()); }
  bool Shown(const char* id) { return screen->widget<Panel>(id).visible(); }
  Label& label(const char* id) { return screen->widget<Label>(id); }
  // Presses the watch button once a video is ready and waits the video out.
  void WatchOneVideo() {
    Wait(kLoad + kFrame);
    ASSERT_TRUE(tool.IsReady());
    Press();
    ASSERT_TRUE(service.playing());
    Wait(kVideo + kFrame);
  }

  GameData data;
  SimulatedAdService service{loop, {.loadSeconds = kLoad, .videoSeconds = kVideo}};
  RewardedAdTool tool{&service, {"a65f2c7e0b9d14", "k3f9a1c7e5b2d8046a9c1e7f3b5d2a8c0", "b65f2c7e1d08a3"}};
  std::unique_ptr<GameScreen> screen;
  double fourSpeedNeed = 0;
};

TEST_F(AdsFixture, AVideoWatchedToItsEndGrantsOneHourAndOneViewAndStartsTheBoost) {
  Build();
  EXPECT_FALSE(ads().IsEnabling);
  EXPECT_EQ(ads().CombatSpeed(), 1.0f);
  WatchOneVideo();
  EXPECT_EQ(ads().AdsViewCount(), 1);
  EXPECT_EQ(store.readDouble("AdsViewCount"), 1);
  EXPECT_EQ(store.readInt("AdditionDuration"), 3600);
  EXPECT_TRUE(ads().IsEnabling);
  EXPECT_EQ(ads().CombatSpeed(), 2.0f);
  EXPECT_DOUBLE_EQ(ads().ExpAddition(), 1 * 5 / 100.0 + 1.2000000476837158);
  EXPECT_DOUBLE_EQ(ads().StoneDropRate(), 2.05);
  EXPECT_EQ(ads().ExtraRankPerVictory(), 1);
  UnlockFourSpeed();
  EXPECT_EQ(ads().CombatSpeed(), 4.0f);
  EXPECT_EQ(label("AdsSystem.TopDurationText").text(), "增益 01:00:00");
  EXPECT_TRUE(label("AdsSystem.TopDurationText").visible());
}

TEST_F(AdsFixture, AVideoClosedEarlyGrantsNothingAndCountsNoView) {
  Build();
  Wait(kLoad + kFrame);
  Press();
  Wait(kVideo / 2);
  service.close();
  Wait(kVideo);
  EXPECT_EQ(ads().AdsViewCount(), 0);
  EXPECT_EQ(ads().ViewCount(), 0);
  EXPECT_EQ(ads().AdditionDuration(), 0);
  EXPECT_FALSE(store.exists("AdsViewCount"));
}

// The press used to count a view before it asked whether a video was ready: three presses with
// no video made the fourth grant the reward with no video at all.
TEST_F(AdsFixture, PressesWhileNoVideoIsReadyNeverGrantTheReward) {
  Build();
  for (int press = 0; press < 6; ++press) {
    Press();
    EXPECT_TRUE(Shown("AdsSystem.无广告重试提醒"));
    screen->widget<Panel>("AdsSystem.无广告重试提醒").setVisible(false);
  }
  EXPECT_EQ(ads().ViewCount(), 0);
  EXPECT_EQ(ads().AdsViewCount(), 0);
  EXPECT_FALSE(Shown("AdsSystem.跳过广告"));
  WatchOneVideo();  // once one has loaded, it plays and pays
  EXPECT_EQ(ads().AdsViewCount(), 1);
  EXPECT_EQ(ads().ViewCount(), 1);
}

TEST_F(AdsFixture, APressAboveTwentyThreeHoursLeftOnlyWarns) {
  store.writeInt("AdditionDuration", 82801);
  Build(/*adFree=*/true);
  Press();
  EXPECT_TRUE(Shown("AdsSystem.增益时长超过警告"));
  EXPECT_EQ(ads().AdsViewCount(), 0);
}

TEST_F(AdsFixture, APressAtExactlyTwentyThreeHoursLeftProceeds) {
  store.writeInt("AdditionDuration", 82800);
  Build(/*adFree=*/true);
  Press();
  EXPECT_FALSE(Shown("AdsSystem.增益时长超过警告"));
  EXPECT_EQ(ads().AdsViewCount(), 1);
  EXPECT_EQ(ads().AdditionDuration(), 86400);
}

// A reward that arrives late (its press was below the warning) still stops at 24 hours.
TEST_F(AdsFixture, ARewardNeverTakesTheBoostAboveTwentyFourHours) {
  store.writeInt("AdditionDuration", 85000);
  Build();
  tool.OnReward.invoke();
  EXPECT_EQ(ads().AdditionDuration(), 86400);
  EXPECT_EQ(store.readInt("AdditionDuration"), 86400);
}

TEST_F(AdsFixture, WithoutNetworkThePressOnlyWarns) {
  Build(/*adFree=*/true);
  app.setNetworkReachable(false);
  Press();
  EXPECT_TRUE(Shown("AdsSystem.联网警告"));
  EXPECT_EQ(ads().AdsViewCount(), 0);
}

// At most three presses in a row show a video; the next one grants the reward directly, says
// so, and starts the row again.
TEST_F(AdsFixture, AfterAtMostThreeVideosInARowThePressGrantsDirectly) {
  Build(/*adFree=*/true);
  int presses = 0;
  while (!Shown("AdsSystem.跳过广告")) {
    ASSERT_LT(presses, 4);
    Press();
    ++presses;
  }
  EXPECT_EQ(ads().AdsViewCount(), presses);
  EXPECT_EQ(ads().ViewCount(), 0);
}

TEST_F(AdsFixture, TheSkipRateShownStopsAtFiftyPercent) {
  store.writeDouble("AdsViewCount", 30);
  Build();
  const std::string text = label("AdsSystem.ExplainText").text();
  EXPECT_NE(text.find("\n2.等级获取效率120%(+150%)"), std::string::npos) << text;
  EXPECT_NE(text.find("\n1.每次胜利等级额外增加30("), std::string::npos) << text;
  EXPECT_NE(text.find("\n4.跳过广告几率+50%(每次观看+2%,最高50%)"), std::string::npos) << text;
}

// The rate shown reaches 50%, the chance stops at 45%: over many rewards at 30 views and more,
// the share of skips lies near 0.45 (with this seed and 4000 draws, within 0.03 of it; 0.5 is
// six standard deviations away).
TEST_F(AdsFixture, TheSkipChanceStopsAtFortyFivePercent) {
  store.writeDouble("AdsViewCount", 30);
  Build();
  int skips = 0;
  constexpr int kRewards = 4000;
  for (int i = 0; i < kRewards; ++i) {
    tool.OnReward.invoke();
    if (!ads().NextIsAD()) ++skips;
  }
  EXPECT_EQ(ads().AdsViewCount(), 30 + kRewards);  // each raise grants one reward
  EXPECT_NEAR(static_cast<double>(skips) / kRewards, 0.45, 0.03);
}

// The count is capped at one view per hour since 24 September 2023.
TEST_F(AdsFixture, TheViewCountIsCappedByTheClock) {
  const ScopedTimeZone zone("UTC0");  // the reference is local midnight
  store.writeDouble("AdsViewCount", 100000);
  app.setNow(At("2023-10-25T00:00:00.000Z"));  // 24 hours after the reference
  Build();
  EXPECT_EQ(ads().AdsViewCount(), 744);
  EXPECT_EQ(store.readDouble("AdsViewCount"), 744);
}

// A clock set back before 24 September 2023 made the cap negative and stored it; the count
// then stayed wrecked after the clock was fixed.
TEST_F(AdsFixture, AClockSetBackLeavesTheCountAlone) {
  store.writeDouble("AdsViewCount", 12);
  app.setNow(At("2000-01-01T00:00:00.000Z"));
  Build();
  EXPECT_EQ(ads().AdsViewCount(), 12);
  EXPECT_EQ(store.readDouble("AdsViewCount"), 12);
  EXPECT_EQ(ads().ExtraRankPerVictory(), 12);
}

TEST_F(AdsFixture, ANegativeStoredCountReadsAsNoCount) {
  store.writeDouble("AdsViewCount", -207900);
  Build();
  EXPECT_EQ(ads().AdsViewCount(), 0);
  EXPECT_EQ(ads().ExtraRankPerVictory(), 0);
}

TEST_F(AdsFixture, ACountBeyondThirtyTwoBitsReadsAsNoCount) {
  store.writeDouble("AdsViewCount", 1e300);
  Build();
  EXPECT_EQ(ads().AdsViewCount(), 0);
  EXPECT_EQ(ads().ExtraRankPerVictory(), 0);
}

TEST_F(AdsFixture, TheCountdownRunsInRealTimeAndSavesEveryFiveSeconds) {
  store.writeInt("AdditionDuration", 12);
  Build();
  EXPECT_TRUE(ads().IsEnabling);
  Wait(5 + kFrame);
  EXPECT_EQ(ads().AdditionDuration(), 7);
  EXPECT_EQ(store.readInt("AdditionDuration"), 7);
  loop.setGamePaused(true);  // the real clock runs on
  Wait(7 + kFrame);
  EXPECT_EQ(ads().AdditionDuration(), 0);
  EXPECT_FALSE(ads().IsEnabling);
  EXPECT_FALSE(ads().CountdownRunning());
  EXPECT_FALSE(label("AdsSystem.TopDurationText").visible());
  EXPECT_EQ(ads().StoneDropRate(), 1);
}

// The offline settlement spends the boost while the countdown waits for its next second: the
// countdown ends at 0, and neither the label nor the save ever holds -1.
TEST_F(AdsFixture, ABoostSpentDuringTheCountdownsWaitEndsAtZero) {
  store.writeInt("AdditionDuration", 100);
  Build();
  Wait(2.5);
  ASSERT_TRUE(ads().CountdownRunning());
  ads().SetAdditionDuration(0);
  Wait(1 + kFrame);
  EXPECT_EQ(ads().AdditionDuration(), 0);
  EXPECT_FALSE(ads().IsEnabling);
  EXPECT_FALSE(ads().CountdownRunning());
  EXPECT_EQ(label("AdsSystem.AddDurationText").text(), "( 0 ):");
  app.onFocusLost().invoke();
  EXPECT_EQ(store.readInt("AdditionDuration"), 0);
  ads().Quit();
  EXPECT_EQ(store.readInt("AdditionDuration"), 0);
}

TEST_F(AdsFixture, StartingWithNoBoostTimeEndsTheCountdownAtOnce) {
  Build();
  EXPECT_FALSE(ads().IsEnabling);
  EXPECT_FALSE(ads().CountdownRunning());
  EXPECT_EQ(label("AdsSystem.AddDurationText").text(), "( 0 ):");
}

// The developer action ends the boost at once; the save keeps the old time until the next write.
TEST_F(AdsFixture, TheDeveloperCloseEndsTheBoostWithoutWriting) {
  store.writeInt("AdditionDuration", 600);
  Build();
  ads().Test_CloseAddition();
  EXPECT_FALSE(ads().IsEnabling);
  EXPECT_FALSE(ads().CountdownRunning());
  EXPECT_EQ(ads().CombatSpeed(), 1.0f);
  EXPECT_EQ(store.readInt("AdditionDuration"), 600);
  Wait(2);
  EXPECT_EQ(ads().AdditionDuration(), 0);
  tool.OnReward.invoke();  // a reward starts the countdown again
  EXPECT_TRUE(ads().CountdownRunning());
  EXPECT_EQ(ads().AdditionDuration(), 3600);
}

TEST_F(AdsFixture, FocusChangesSaveTheTimeLeft) {
  store.writeInt("AdditionDuration", 100);
  Build();
  Wait(3 + kFrame);
  app.onFocusLost().invoke();
  EXPECT_EQ(store.readInt("AdditionDuration"), 97);
}

TEST_F(AdsFixture, TheBackKeyTogglesTheQuitPanelWhoseConfirmQuits) {
  Build();
  app.onBackKey().invoke();
  EXPECT_TRUE(Shown("AdsSystem.退出界面"));
  app.onBackKey().invoke();
  EXPECT_FALSE(Shown("AdsSystem.退出界面"));
  app.onBackKey().invoke();
  EXPECT_TRUE(screen->widget<Button>("Screen.退出界面Confirm").click());
  EXPECT_TRUE(app.quitRequested());
}

// --- the video wrapper -------------------------------------------------------------------------

// Counts what the wrapper asks of the service.
class CountingAdService : public AdService {
 public:
  std::map<std::string, int> calls;
  AdCallbacks callbacks;
  void setDebugLogging(bool) override { ++calls["debug"]; }
  void initialise(const std::string&, const std::string&) override { ++calls["initialise"]; }
  void setCallbacks(AdCallbacks c) override {
    ++calls["callbacks"];
    callbacks = std::move(c);
  }
  void enableAutoLoad(const std::string&) override { ++calls["autoLoad"]; }
  void load(const std::string&) override {}
  bool isReady(const std::string&) const override { return true; }
  void show(const std::string&) override { ++calls["show"]; }
  void close() override {}
  void setLocalExtra(const std::string&, const std::map<std::string, std::string>&) override {}
};

// A second start of loading (a double tap on 开始游戏) registered every callback again, and
// each video paid twice.
TEST(RewardedAdTool, InitIsIdempotent) {
  CountingAdService service;
  RewardedAdTool tool(&service, {"a65f2c7e0b9d14", "k3f9a1c7e5b2d8046a9c1e7f3b5d2a8c0", "b65f2c7e1d08a3"});
  int rewards = 0;
  Subscription s = tool.OnReward.subscribe([&] { ++rewards; });
  tool.Init();
  tool.Init();
  tool.addAutoLoadAdPlacementID();
  EXPECT_EQ(service.calls["initialise"], 1);
  EXPECT_EQ(service.calls["callbacks"], 1);
  EXPECT_EQ(service.calls["autoLoad"], 1);
  service.callbacks.onRewarded();
  EXPECT_EQ(rewards, 1);
}

// The load failure's line names the placement, the service's error code and its message; the
// play failure's carries the message as a JSON string.
TEST(RewardedAdTool, TheFailureLinesCarryWhatTheServiceReported) {
  lunhui::log::LogCapture capture;
  CountingAdService service;
  RewardedAdTool tool(&service, {"a65f2c7e0b9d14", "k3f9a1c7e5b2d8046a9c1e7f3b5d2a8c0", "b65f2c7e1d08a3"});
  tool.Init();
  service.callbacks.onLoadFailed({"2004", "no fill"});
  service.callbacks.onPlayFailed({"3001", "player \"crashed\""});
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0].text, "Developer callback onAdLoadFail :b65f2c7e1d08a3--erg.code:2004--msg:no fill");
  EXPECT_EQ(capture.lines()[1].text, "Developer onAdVideoPlayFail------->\"player \\\"crashed\\\"\"");
}

TEST(RewardedAdTool, TheApplicationKeyIsNeverLogged) {
  lunhui::log::LogCapture capture;
  TestPlatform p;
  SimulatedAdService service(p.loop, {.loadSeconds = 1, .videoSeconds = 2});
  service.setDebugLogging(true);
  RewardedAdTool tool(&service, {"a65f2c7e0b9d14", "k3f9a1c7e5b2d8046a9c1e7f3b5d2a8c0", "b65f2c7e1d08a3"});
  tool.Init();
  p.loop.advance(1.1);
  tool.showAutoAd();
  p.loop.advance(2.1);
  ASSERT_FALSE(capture.lines().empty());
  for (const auto& line : capture.lines()) EXPECT_EQ(line.text.find("k3f9a1c7e5b2d8046a9c1e7f3b5d2a8c0"), std::string::npos);
}

TEST(RewardedAdTool, WithoutAServiceNoVideoIsEverReady) {
  RewardedAdTool tool(nullptr, {});
  tool.Init();
  tool.showAutoAd();
  EXPECT_FALSE(tool.IsReady());
}

// --- the simulated service ---------------------------------------------------------------------

TEST(SimulatedAdService, APresentedVideoPaysOnlyWhenItRanItsLength) {
  TestPlatform p;
  SimulatedAdService service(p.loop, {.loadSeconds = 1, .videoSeconds = 15});
  double presented = 0;
  service.present = [&](double seconds) { presented = seconds; };
  int rewards = 0, closes = 0;
  AdCallbacks callbacks;
  callbacks.onRewarded = [&] { ++rewards; };
  callbacks.onClosed = [&] { ++closes; };
  service.setCallbacks(std::move(callbacks));
  service.initialise("a", "k");
  service.enableAutoLoad("p");
  EXPECT_FALSE(service.isReady("p"));
  p.loop.advance(1.1);
  ASSERT_TRUE(service.isReady("p"));
  service.show("p");
  EXPECT_EQ(presented, 15);
  p.loop.advance(5);
  service.finishVideo();  // a page that says "done" after 5 s has not watched it
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closes, 1);
  p.loop.advance(1.1);  // loads the next one by itself
  service.show("p");
  p.loop.advance(15.1);
  service.finishVideo();
  EXPECT_EQ(rewards, 1);
  service.finishVideo();  // a second page's "done" for the same video
  EXPECT_EQ(rewards, 1);
}

TEST(SimulatedAdService, APresentedVideoNobodyFinishesIsClosedWithoutReward) {
  TestPlatform p;
  SimulatedAdService service(p.loop, {.loadSeconds = 1, .videoSeconds = 15});
  service.present = [](double) {};
  int rewards = 0;
  AdCallbacks callbacks;
  callbacks.onRewarded = [&] { ++rewards; };
  service.setCallbacks(std::move(callbacks));
  service.initialise("a", "k");
  service.enableAutoLoad("p");
  p.loop.advance(1.1);
  service.show("p");
  p.loop.advance(60);
  EXPECT_FALSE(service.playing());
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(service.isReady("p"));
}

}  // namespace
}  // namespace lunhui
