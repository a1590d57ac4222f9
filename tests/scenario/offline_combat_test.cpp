// Offline combat on the whole main screen: the offer measures battles while its panel is open, a
// confirmation stores the rate and quits, and the next start settles the time away.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "platform/save_store.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

constexpr const char* kLeft = "2026-12-20T08:00:00.000Z";

DateTime At(const char* text) { return *DateTime::fromText(text); }
std::string Later(const char* text, double minutes) {
  return DateTime{At(text).millisecondsSinceEpoch + static_cast<std::int64_t>(minutes * 60000)}.toText();
}

SimOptions In(const TempDir& dir, const std::string& clock, const std::string& dataFile = "") {
  SimOptions options;
  options.dataDir = dir.path().string();
  options.clock = clock;
  options.dataFile = dataFile;
  return options;
}

double Number(SimDriver& sim, const std::string& key) {
  const nlohmann::json keys = sim.keys();
  if (!keys.contains(key)) return -1;
  return std::stod(keys.at(key).get<std::string>());
}

// A save that left for offline combat at kLeft.
struct Away {
  std::int32_t perMinute;
  double base, pro;
  std::optional<std::int32_t> boost;
  std::int32_t upgrades = 0;
};
void WriteAway(const TempDir& dir, const Away& a, const char* leftAt = kLeft) {
  FileSaveStore store(dir.path());
  store.writeBool("IsOffline", true);
  store.writeDateTime("OfflineTime", At(leftAt));
  store.writeInt("CombatCountPerMin", a.perMinute);
  store.writeDouble("OfflineStonePerCb", a.base);
  store.writeDouble("OfflineStonePerCbPro", a.pro);
  if (a.boost) store.writeInt("AdditionDuration", *a.boost);
  if (a.upgrades > 0) store.writeInt("UpgradeCount", a.upgrades);
}

std::int32_t BattlesPerMinute(SimDriver& sim) {
  std::smatch m;
  const std::string text = sim.text("BattleSystem.OfflineCombatCountText");
  if (!std::regex_match(text, m, std::regex("战斗次数: ?(\\d+) ?次/分钟"))) ADD_FAILURE() << text;
  return std::stoi(m[1]);
}

// Fights one battle: waits for its settlement, then for the battle to end.
void FightOne(SimDriver& sim) {
  sim.click("BattleSystem.Battle");
  ASSERT_FALSE(sim.visible("BattleSystem.SettleUI"));
  for (int i = 0; i < 600 && !sim.visible("BattleSystem.SettleUI"); ++i) sim.wait(0.1);
  ASSERT_TRUE(sim.visible("BattleSystem.SettleUI"));
  sim.wait(5);
}

TEST(OfflineCombat, AVictoryWhileTheOfferIsOpenMeasuresTheRateAndTheConfirmationQuits) {
  TempDir dir;
  std::int32_t perMinute = 0;
  {
    SimDriver sim(In(dir, kLeft));
    sim.click("BattleSystem.ConfiremOfflineBtn");  // hidden, and nothing measured: nothing happens
    FightOne(sim);                                  // a battle with the panel closed measures nothing
    sim.click("BattleSystem.OfflineBtn");
    ASSERT_TRUE(sim.visible("BattleSystem.OfflineInfCanvas"));
    EXPECT_EQ(BattlesPerMinute(sim), 0);
    sim.click("BattleSystem.ConfiremOfflineBtn");
    EXPECT_FALSE(sim.host().quitRequested());

    FightOne(sim);
    perMinute = BattlesPerMinute(sim);
    // 60 s over the battle's length plus 2.3 s: a battle takes a moment, so fewer than 26.
    EXPECT_GT(perMinute, 0);
    EXPECT_LT(perMinute, 26);
    EXPECT_EQ(Number(sim, "OfflineStonePerCb"), 1);  // ((1/500)^(5/7) + 1) / 2, rounded
    EXPECT_EQ(Number(sim, "OfflineStonePerCbPro"), 1);
    EXPECT_NE(sim.text("BattleSystem.OfflineCombatRewardText").find("3.属性石(三色各+1/每战斗"), std::string::npos);

    sim.click("BattleSystem.ConfiremOfflineBtn");
    sim.wait(1);
    EXPECT_TRUE(sim.host().quitRequested());
    const nlohmann::json keys = sim.keys();
    EXPECT_EQ(keys.at("IsOffline"), "true");
    EXPECT_EQ(keys.at("CombatCountPerMin"), std::to_string(perMinute));
    EXPECT_EQ(DateTime::fromText(keys.at("OfflineTime").get<std::string>()), At(kLeft));
  }
  // Ten hours later.
  SimDriver sim(In(dir, Later(kLeft, 600)));
  ASSERT_TRUE(sim.visible("BattleSystem.OfflineRewardCanvas"));
  EXPECT_EQ(sim.text("BattleSystem.OfflineRewardText").rfind("经历了" + std::to_string(600 * perMinute) + "场战斗\n", 0),
            0u);
  EXPECT_EQ(Number(sim, "HealthStone"), 600 * perMinute);
  EXPECT_EQ(sim.keys().at("IsOffline"), "false");
  EXPECT_EQ(Number(sim, "CombatCountPerMin"), 0);
  EXPECT_EQ(Number(sim, "OfflineStonePerCb"), 0);
}

TEST(OfflineCombat, CancelClearsTheMeasurement) {
  TempDir dir;
  SimDriver sim(In(dir, kLeft));
  sim.click("BattleSystem.OfflineBtn");
  FightOne(sim);
  ASSERT_GT(BattlesPerMinute(sim), 0);
  sim.click("BattleSystem.CancelOfflineBtn");
  EXPECT_FALSE(sim.visible("BattleSystem.OfflineInfCanvas"));
  EXPECT_EQ(sim.text("BattleSystem.OfflineCombatCountText"), "战斗次数: 0 次/分钟");
  EXPECT_EQ(Number(sim, "OfflineStonePerCb"), 0);
  sim.click("BattleSystem.OfflineBtn");
  sim.click("BattleSystem.ConfiremOfflineBtn");
  sim.wait(1);
  EXPECT_FALSE(sim.host().quitRequested());
}

struct Settled {
  const char* name;
  double minutes;
  Away away;
  double battles, stones, boostLeft;
};

class Settlement : public ::testing::TestWithParam<Settled> {};

TEST_P(Settlement, OfTheTimeAway) {
  const Settled& c = GetParam();
  TempDir dir;
  WriteAway(dir, c.away);
  SimDriver sim(In(dir, Later(kLeft, c.minutes)));
  ASSERT_TRUE(sim.visible("BattleSystem.OfflineRewardCanvas"));
  const std::string text = sim.text("BattleSystem.OfflineRewardText");
  EXPECT_EQ(text.rfind("经历了" + std::to_string(static_cast<std::int64_t>(c.battles)) + "场战斗\n", 0), 0u) << text;
  for (const char* stone : {"HealthStone", "AttackStone", "DefenseStone"}) EXPECT_EQ(Number(sim, stone), c.stones) << stone;
  EXPECT_EQ(Number(sim, "AdditionDuration"), c.boostLeft);
  EXPECT_EQ(sim.keys().at("IsOffline"), "false");
}

INSTANTIATE_TEST_SUITE_P(
    OfflineCombat, Settlement,
    ::testing::Values(
        // 600 minutes at 20 a minute without boost time: every battle at the base rate.
        Settled{"TenHoursWithoutBoost", 600, {20, 2, 5, std::nullopt}, 12000, 24000, 0},
        // Four days away count as 5040 minutes.
        Settled{"MoreThanThreeAndAHalfDaysCountAsThreeAndAHalf", 4 * 1440, {1, 1, 1, std::nullopt}, 5040, 5040, 0},
        // An hour of boost over 100 minutes: 60 minutes at the boosted rate, the rest at the base.
        Settled{"TheBoostEndsWithinTheTimeAway", 100, {10, 1, 3, 3600}, 1000, 3 * 600 + 1 * 400, 0},
        // A day of boost over 10 minutes: all boosted, and the boost keeps the rest.
        Settled{"TheBoostOutlastsTheTimeAway", 10, {10, 1, 3, 86400}, 100, 300, 86400 - 600},
        // A part of a minute counts nothing.
        Settled{"UnderAMinute", 0.9, {20, 2, 5, 600}, 0, 0, 600}),
    [](const ::testing::TestParamInfo<Settled>& info) { return std::string(info.param.name); });

// The settlement spends the running boost; the countdown's next second ends it at 0.
TEST(OfflineCombat, ABoostSpentAwayShowsZeroAfterTheCountdownsNextSecond) {
  TempDir dir;
  WriteAway(dir, {10, 1, 3, 600});
  SimDriver sim(In(dir, Later(kLeft, 100)));
  sim.wait(3);
  EXPECT_EQ(sim.text("AdsSystem.AddDurationText"), "( 0 ):");
  EXPECT_EQ(Number(sim, "AdditionDuration"), 0);
}

TEST(OfflineCombat, EveryCompletedOfflineLifeCountsForTheReincarnationTotals) {
  TempDir dir;
  const std::string data = (dir.path() / "data.json").string();
  std::ofstream(data) << R"({"player": {"lifetime": 5}})";
  TempDir save;
  WriteAway(save, {1, 1, 1, std::nullopt, /*upgrades=*/3});
  SimDriver sim(In(save, Later(kLeft, 12), data));  // 12 battles: two lives of 5
  EXPECT_EQ(Number(sim, "TotalSoulRankGrouth"), 2 * 3 * 1.0);
  EXPECT_EQ(Number(sim, "TotalFinalDamageAddition"), 2 * 3 * 1.0);
  EXPECT_NE(sim.text("BattleSystem.OfflineRewardText").find("灵魂等级属性成长+6%"), std::string::npos)
      << sim.text("BattleSystem.OfflineRewardText");
}

// The device's clock was set back below the stored time: the minutes away would be negative,
// and so every battle, stone and growth. Nothing is settled, the boost time stays.
TEST(OfflineCombat, AClockSetBackSettlesNothingAndKeepsTheBoost) {
  TempDir dir;
  WriteAway(dir, {20, 2, 5, 5000, /*upgrades=*/3});
  SimDriver sim(In(dir, Later(kLeft, -600)));
  ASSERT_TRUE(sim.visible("BattleSystem.OfflineRewardCanvas"));
  EXPECT_NE(sim.text("BattleSystem.OfflineRewardText").find("设备时间被调回"), std::string::npos);
  EXPECT_EQ(Number(sim, "AdditionDuration"), 5000);
  EXPECT_EQ(Number(sim, "HealthStone"), -1);  // never written
  EXPECT_EQ(Number(sim, "TotalSoulRankGrouth"), -1);
  EXPECT_EQ(sim.keys().at("IsOffline"), "false");
  sim.click("Screen.OfflineRewardClose");
  EXPECT_FALSE(sim.visible("BattleSystem.OfflineRewardCanvas"));
}

TEST(OfflineCombat, AStartWithoutAConfirmedPeriodShowsNoReward) {
  TempDir dir;
  SimDriver sim(In(dir, kLeft));
  EXPECT_FALSE(sim.visible("BattleSystem.OfflineRewardCanvas"));
  EXPECT_EQ(sim.keys().at("IsOffline"), "false");
}

}  // namespace
}  // namespace lunhui
