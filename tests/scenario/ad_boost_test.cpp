// The ad boost on the whole main screen, with the simulated video of the headless host, which
// ends by itself after its length of virtual time.
#include <gtest/gtest.h>

#include <string>

#include "platform/save_store.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"
#include "support/time_zone.h"

namespace lunhui {
namespace {

SimOptions In(const TempDir& dir) {
  SimOptions options;
  options.dataDir = dir.path().string();
  options.clock = "2026-12-23T08:00:00.000Z";
  return options;
}

TEST(AdBoost, AVideoWatchedOnTheBoostPageStartsTheBoostAndTheTopBarCountsItDown) {
  TempDir dir;
  SimDriver sim(In(dir));
  EXPECT_FALSE(sim.visible("AdsSystem.TopDurationText"));
  EXPECT_FALSE(sim.run("video").at("video").at("ready").get<bool>());
  sim.click("BottomBtn[Boost].button");
  ASSERT_TRUE(sim.visible("AdsSystem.ViewBtn"));
  sim.click("AdsSystem.ViewBtn");  // nothing has loaded yet
  EXPECT_TRUE(sim.visible("AdsSystem.无广告重试提醒"));
  sim.click("Screen.无广告重试提醒Close");

  sim.wait(2.1);
  EXPECT_TRUE(sim.run("video").at("video").at("ready").get<bool>());
  sim.click("AdsSystem.ViewBtn");
  const nlohmann::json playing = sim.run("video").at("video");
  EXPECT_TRUE(playing.at("playing").get<bool>());
  EXPECT_EQ(playing.at("secondsLeft").get<double>(), 15);
  sim.wait(10);
  EXPECT_EQ(sim.keys().contains("AdsViewCount"), false);  // nothing before the end
  sim.wait(5.1);
  EXPECT_EQ(sim.keys().at("AdsViewCount"), "1");
  EXPECT_EQ(sim.keys().at("AdditionDuration"), "3600");
  EXPECT_TRUE(sim.visible("AdsSystem.TopDurationText"));
  sim.wait(61);
  EXPECT_EQ(sim.text("AdsSystem.TopDurationText"), "增益 00:58:59");
  EXPECT_EQ(sim.text("AdsSystem.AddDurationText"), "( 3539 ):");
}

// The view count's cap counts its hours from 24 October 2023 at local midnight, the same
// midnight the developer calculator `Now` counts from, so the two agree in every time zone.
TEST(AdBoost, TheViewCountCapCountsFromLocalMidnightAsTheCalculatorNowDoes) {
  struct Case {
    const char* zone;
    const char* cap;  // at 2023-10-25 00:00 UTC
  };
  for (Case c : {Case{"UTC0", "744"}, Case{"CST-8", "752"}, Case{"EST5", "739"}}) {
    SCOPED_TRACE(c.zone);
    const ScopedTimeZone zone(c.zone);
    TempDir dir;
    FileSaveStore(dir.path()).writeDouble("AdsViewCount", 100000);
    SimOptions options = In(dir);
    options.clock = "2023-10-25T00:00:00.000Z";
    SimDriver sim(options);
    EXPECT_EQ(sim.keys().at("AdsViewCount"), c.cap);
    const nlohmann::json now = sim.run("calc Now").at("log");
    ASSERT_EQ(now.size(), 3u);
    EXPECT_TRUE(now[1].get<std::string>().starts_with("当前与 2023-10-24 00:00:00 相差 ")) << now[1];
    EXPECT_EQ(now[2], std::string("总差") + c.cap);
  }
}

TEST(AdBoost, AVideoClosedEarlyPaysNothing) {
  TempDir dir;
  SimDriver sim(In(dir));
  sim.wait(2.1);
  sim.click("AdsSystem.ViewBtn");
  sim.wait(14);
  sim.act("video close");
  sim.wait(5);
  EXPECT_FALSE(sim.keys().contains("AdsViewCount"));
  EXPECT_FALSE(sim.visible("AdsSystem.TopDurationText"));
  EXPECT_EQ(sim.text("AdsSystem.AddDurationText"), "( 0 ):");
}

TEST(AdBoost, TheBackKeyOpensTheQuitPanelAndItsConfirmationStopsTheHost) {
  TempDir dir;
  SimDriver sim(In(dir));
  sim.act("key Escape");
  ASSERT_TRUE(sim.visible("AdsSystem.退出界面"));
  sim.click("Screen.退出界面Confirm");
  EXPECT_TRUE(sim.host().quitRequested());
  EXPECT_EQ(sim.keys().at("AdditionDuration"), "0");
}

TEST(AdBoost, TheClockCommandMovesTheDevicesClock) {
  TempDir dir;
  SimDriver sim(In(dir));
  EXPECT_EQ(sim.run("clock").at("clock"), "2026-12-23T08:00:00.000Z");
  sim.act("clock 2027-01-01T00:00:00.000Z");
  EXPECT_EQ(sim.run("clock").at("clock"), "2027-01-01T00:00:00.000Z");
  EXPECT_TRUE(sim.run("clock yesterday").contains("error"));
}

}  // namespace
}  // namespace lunhui
