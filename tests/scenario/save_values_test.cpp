// What the game makes of the values it finds in its save: bad ones read as absent with one
// warning and the game's default applies; the life under way goes on after a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "combat/battle_system.h"
#include "combat/player.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {


// Stores the text under the key as a plain file, past the typed writers of the store, so that
// texts they would not produce, such as "yes" for a switch, reach the game byte for byte. The
// stream is a temporary and closes at the end of the statement, so the file is complete before a
// game starts on the folder.
void putRaw(const TempDir& dir, const std::string& key, const std::string& text) {
  std::ofstream(dir.path() / key, std::ios::binary) << text;
}

// Every label the player reads: the top bar, the battle page and the shop.
const std::vector<std::string> kShownLabels = {
    "Player.RankShow",          "Player.LifetimeShow",        "BattleSystem.BattleCountText",
    "BattleSystem.BattleRankText", "BattleSystem.HealthStoneCountText", "BattleSystem.AttackStoneCountText",
    "BattleSystem.DefenseStoneCountText", "BattleSystem.TotalAdditionText", "CombatUISystem.PlayerProperty",
    "CombatUISystem.PersonalDetailsText", "RecurrentSystem.RecurrentNumberText", "RecurrentSystem.LVText",
    "RecurrentSystem.CurPriceText", "RecurrentSystem.CurEffectText", "RecurrentSystem.RecurrentedAdditionText",
    "SFXControlBtn.BtnText",    "BattleSystem.AutoCombatBtnText",
};

// Keyed by widget id, so two games compare in one EXPECT_EQ and a failure names the label that
// differs.
std::map<std::string, std::string> shown(SimDriver& sim) {
  std::map<std::string, std::string> texts;
  for (const std::string& id : kShownLabels) texts[id] = sim.text(id);
  return texts;
}

TEST(BadSaveValues, EachReadsAsAbsentWithOneWarningAndTheGameShowsItsDefault) {
  TempDir fresh;
  std::map<std::string, std::string> defaults;
  {
    // The defaults are read from a game on an empty folder instead of being written out here, so a
    // changed default needs no change in this test. The driver ends with the block, before the
    // first bad value is tried.
    SimDriver sim(in(fresh));
    defaults = shown(sim);
  }
  struct Case {
    const char* key;
    const char* stored;
  };
  // Each case breaks one rule: not a number, infinite, negative, outside a small set of states
  // (99), not a boolean ("yes"), or below the lowest allowed value. For curRank that lowest value
  // is 1, so 0.5 is refused here while 1 is kept in the edge test below.
  for (Case c : {Case{"battleRank", "nan"}, Case{"battleRank", "-5"}, Case{"battleRank", "-inf"},
                 Case{"soulRank", "nan"}, Case{"soulRank", "inf"}, Case{"soulRank", "-1"}, Case{"curRank", "nan"},
                 Case{"curRank", "0.5"}, Case{"battleCount", "-5"}, Case{"LifeLevel", "nan"},
                 Case{"HealthStone", "-3"}, Case{"AttackStone", "nan"}, Case{"DefenseStoneUsed", "-inf"},
                 Case{"HealthStoneEffect", "nan"}, Case{"SFXState", "99"}, Case{"SFXState", "-1"},
                 Case{"UpgradeCount", "-5"}, Case{"RecurrentNumber", "nan"}, Case{"TotalSoulRankGrouth", "-inf"},
                 Case{"TotalFinalDamageAddition", "nan"}, Case{"IsAutoCombating", "yes"},
                 Case{"桃木剑Own", "-5"}, Case{"SoulPrototype", "nan"}, Case{"BOSS01战胜次数", "-1"},
                 Case{"LifeLevelAddition", "-inf"}}) {
    TempDir dir;
    putRaw(dir, c.key, c.stored);
    // The capture must exist before the driver, because the values are read while the game starts
    // and the warning would otherwise be missed.
    log::LogCapture capture;
    SimDriver sim(in(dir));
    EXPECT_EQ(shown(sim), defaults) << c.key << " = " << c.stored;
    // An ASSERT, since the next line reads the first warning and must not run on an empty list. It
    // ends the whole test, so the cases after a failing one are not tried.
    ASSERT_EQ(capture.warnings().size(), 1u) << c.key << " = " << c.stored;
    // The quotes belong to the search: "LifeLevel" in quotes is not found in a warning about
    // "LifeLevelAddition".
    EXPECT_NE(capture.warnings()[0].find(std::string("\"") + c.key + "\""), std::string::npos) << capture.warnings()[0];
  }
}

TEST(BadSaveValues, AnUndefinedBattleRankDoesNotSpreadIntoTheStones) {
  TempDir dir;
  putRaw(dir, "battleRank", "nan");
  SimDriver sim(in(dir));
  // Automatic combat is switched on before the first battle, so that battles can follow one
  // another during the 30 seconds and a bad rank has more than one chance to reach the stones.
  sim.click("BattleSystem.AutoCombat");
  sim.click("BattleSystem.Battle");
  sim.wait(30);
  BattleSystem& battle = sim.screen().battleSystem();
  EXPECT_TRUE(std::isfinite(battle.BattleRank()));
  for (double count : {battle.HealthStone(), battle.AttackStone(), battle.DefenseStone()}) EXPECT_TRUE(std::isfinite(count));
  const std::map<std::string, std::string> keys = sim.keys();
  // The whole save is searched, not only the three stones, so a value that went bad on the way to
  // some other key fails the test too.
  for (const auto& [key, text] : keys) {
    EXPECT_NE(text, "nan") << key;
    EXPECT_NE(text, "inf") << key;
  }
}

// The counterpart of the refused values above: 0 is kept where -3 or -5 is not, and sound state 3
// where 99 is not. The label shows that the 3 was really used, and the empty warning list that
// none of the four was refused.
TEST(BadSaveValues, GoodValuesAtTheEdgesOfTheirRangesAreKept) {
  TempDir dir;
  putRaw(dir, "SFXState", "3");
  putRaw(dir, "UpgradeCount", "0");
  putRaw(dir, "HealthStone", "0");
  putRaw(dir, "curRank", "1");
  log::LogCapture capture;
  SimDriver sim(in(dir));
  EXPECT_EQ(sim.text("SFXControlBtn.BtnText"), "音效:关");
  EXPECT_TRUE(capture.warnings().empty());
}

// --- The life under way ---------------------------------------------------------------------

TEST(LifeAcrossRestarts, TheLevelAndTheBattlesOfTheLifeAreRestoredAndABattleCutShortIsGivenBack) {
  TempDir dir;
  std::string rank, count;
  double rawRank = 0;
  FileSaveStore(dir.path()).writeDouble("soulRank", 1000);  // strong enough to win every battle here
  {
    // The end of this block is the quit: the driver goes away with the fourth battle still
    // running, and the next one has only the folder to go by.
    SimDriver sim(in(dir));
    for (int battle = 0; battle < 3; ++battle) {
      sim.click("BattleSystem.Battle");
      sim.wait(5);
    }
    ASSERT_EQ(sim.text("BattleSystem.BattleCountText"), "3");
    rank = sim.text("Player.RankShow");
    // The raw level is kept beside the label's text, because two levels that differ slightly could
    // be written alike.
    rawRank = sim.screen().player().RawRank();
    ASSERT_GT(rawRank, 1);
    // Taken before the fourth press, so it holds "3", which is what the restart must show.
    count = sim.text("BattleSystem.BattleCountText");
    sim.click("BattleSystem.Battle");  // quit while this one runs
    sim.wait(0.3);
    // A battle counts from its start, so the save is left in the state the test is about. Without
    // this check a restart showing 3 would prove nothing.
    ASSERT_EQ(sim.text("BattleSystem.BattleCountText"), "4");
  }
  SimDriver again(in(dir));
  EXPECT_EQ(again.text("Player.RankShow"), rank);
  EXPECT_EQ(again.screen().player().RawRank(), rawRank);
  EXPECT_EQ(again.text("BattleSystem.BattleCountText"), count);
  // The battle given back can be fought: the count goes from 3 to 4 again and the level grows from
  // the restored one, not from 1.
  again.click("BattleSystem.Battle");
  again.wait(5);
  EXPECT_EQ(again.text("BattleSystem.BattleCountText"), "4");
  EXPECT_GT(again.screen().player().RawRank(), rawRank);
}

TEST(LifeAcrossRestarts, ASpentLifeStaysSpentAndAReincarnationStartsAFreshOne) {
  TempDir dir;
  {
    FileSaveStore store(dir.path());
    store.writeInt("battleCount", 30);
    store.writeDouble("curRank", 80);
  }
  SimDriver sim(in(dir));
  // The stored 30 battles spend the life only if its length is 30 as well; with another length the
  // presses below would test something else.
  ASSERT_EQ(sim.screen().player().Lifetime, 30);
  sim.click("BattleSystem.Battle");
  EXPECT_EQ(sim.text("BattleSystem.BattleStateText"), "寿尽请轮回");
  EXPECT_EQ(sim.text("BattleSystem.BattleCountText"), "30");
  // The reincarnation turns the life's level 80 into soul rank 80 and sets the level back to 1 and
  // the count to 0. The page, the player and the save must agree on it.
  sim.click("BattleSystem.Button轮回");
  EXPECT_EQ(sim.text("BattleSystem.BattleCountText"), "0");
  EXPECT_EQ(sim.screen().player().RawRank(), 1);
  EXPECT_EQ(sim.screen().player().RawSoulRank(), 80);
  const std::map<std::string, std::string> keys = sim.keys();
  EXPECT_EQ(keys.at("battleCount"), "0");
  EXPECT_EQ(keys.at("curRank"), "1");
  EXPECT_EQ(keys.at("soulRank"), "80");
}

// The equipped pieces are put on again a moment after the start, whose limits are counted
// without them: a battle rank chosen with them on was cut by a restart.
TEST(LifeAcrossRestarts, ABattleRankChosenWithTheEquippedPieceOnIsKept) {
  // Without a battle rank the key is not written at all, so the game starts with its default. The
  // two measuring runs use that, and only the last run stores a rank.
  auto save = [](const TempDir& dir, bool equipped, std::optional<double> battleRank) {
    FileSaveStore store(dir.path());
    store.writeBool("HasImmo", true);
    store.writeDouble("soulRank", 1e6);
    store.writeLong("桃木剑Own", 60);
    store.writeBool("桃木剑IsEquiping", equipped);
    if (battleRank) store.writeDouble("battleRank", *battleRank);
  };
  // The highest rank the limits let the player choose, with the piece on or off.
  auto highestRank = [&](bool equipped) {
    TempDir dir;
    save(dir, equipped, std::nullopt);
    SimDriver sim(in(dir));
    sim.wait(0.2);
    BattleSystem& battle = sim.screen().battleSystem();
    // The limits are counted again once the piece is on. The request for 1e300 is then cut to the
    // limit, so reading the rank back gives the limit itself.
    battle.ReCountBattleRankS上限();
    battle.SetBattleRank(1e300);
    return battle.BattleRank();
  };
  const double chosen = highestRank(true);
  // If the piece did not raise the limit, a start that cut the rank to the limits without it would
  // go unnoticed.
  ASSERT_LT(highestRank(false), chosen) << "the piece must raise the limits for this to show anything";
  TempDir dir;
  save(dir, true, chosen);
  SimDriver sim(in(dir));
  sim.wait(0.2);
  EXPECT_EQ(sim.screen().battleSystem().BattleRank(), chosen);
  // The save is checked as well as the running game: a cut rank written back during the start
  // would lose the choice at the next restart.
  EXPECT_EQ(sim.keys().at("battleRank"), SaveStore::doubleText(chosen));
}

// --- Overflow ------------------------------------------------------------------------------

// A growing value that overflows stays at the largest double: the page shows it, the save holds
// it, and a restart shows the same, where a stored infinity read as absent and the life's level
// fell back to 1.
TEST(Overflow, ALevelGainPastTheLargestDoubleStaysAtItOnThePageInTheSaveAndAfterARestart) {
  TempDir dir;
  {
    FileSaveStore store(dir.path());
    store.writeBool("HasImmo", true);
    store.writeDouble("SoulPrototype", 1e308);
    store.writeDouble("soulRank", 1000);  // strong enough to win
  }
  std::string shown;
  {
    SimDriver sim(in(dir));
    for (int victory = 0; victory < 2; ++victory) {  // the second one adds the largest double to itself
      sim.click("BattleSystem.Battle");
      sim.wait(5);
    }
    // Exact equality is meant: without the stop at the largest double, the second victory would
    // make the level infinite, which is not equal to it.
    ASSERT_EQ(sim.screen().player().RawRank(), std::numeric_limits<double>::max());
    shown = sim.text("Player.RankShow");
    EXPECT_EQ(shown.find("∞"), std::string::npos) << shown;
    EXPECT_EQ(sim.text("BattleSystem.SettleUIInf").find("∞"), std::string::npos);
    EXPECT_EQ(sim.keys().at("curRank"), SaveStore::doubleText(std::numeric_limits<double>::max()));
  }
  SimDriver again(in(dir));
  EXPECT_EQ(again.text("Player.RankShow"), shown);
}

TEST(Overflow, AnOfflineRatePastTheLargestDoubleGivesTheLargestStoneCounts) {
  TempDir dir;
  {
    FileSaveStore store(dir.path());
    store.writeBool("IsOffline", true);
    store.writeDateTime("OfflineTime", *DateTime::fromText("2026-12-20T08:00:00.000Z"));
    // Ten minutes at 60 battles a minute are 600 battles; at 1e308 stones each that is 6e310, far
    // past the largest double of about 1.8e308.
    store.writeInt("CombatCountPerMin", 60);
    store.writeDouble("OfflineStonePerCb", 1e308);
    store.writeDouble("OfflineStonePerCbPro", 1e308);
  }
  // The clock stands ten minutes after the stored OfflineTime. The time away is settled during the
  // start, so the keys can be read without a wait.
  SimOptions tenMinutesLater = in(dir);
  tenMinutesLater.clock = "2026-12-20T08:10:00.000Z";
  std::string shown;
  {
    SimDriver sim(tenMinutesLater);
    const std::map<std::string, std::string> keys = sim.keys();
    for (const char* stone : {"HealthStone", "AttackStone", "DefenseStone"})
      EXPECT_EQ(keys.at(stone), SaveStore::doubleText(std::numeric_limits<double>::max())) << stone;
    shown = sim.text("BattleSystem.HealthStoneCountText");
    EXPECT_EQ(shown.find("∞"), std::string::npos) << shown;
    EXPECT_EQ(sim.text("BattleSystem.OfflineRewardText").find("∞"), std::string::npos);
  }
  // The same clock again, so the restart begins at the same moment and the label has to come from
  // the saved count.
  SimDriver again(tenMinutesLater);
  EXPECT_EQ(again.text("BattleSystem.HealthStoneCountText"), shown);
}

}  // namespace
}  // namespace lunhui
