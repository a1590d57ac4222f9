#include "data/game_data.h"

#include <gtest/gtest.h>

namespace lunhui {
namespace {

TEST(GameData, TheBuiltInFileLoadsWithItsDocumentedValues) {
  const GameData& data = GameData::builtIn();
  EXPECT_EQ(data.player.lifetime, 30);
  EXPECT_DOUBLE_EQ(data.recurrent.upgradeBasicPrice, 30.0);
  EXPECT_FLOAT_EQ(data.recurrent.priceGrouthRate, 1.5f);
  EXPECT_DOUBLE_EQ(data.battle.j, 50000);
  EXPECT_FALSE(data.ability("ImmoAblity_OnBtnSetRank").info.empty());
}

TEST(GameData, AbsentFieldsKeepTheirDefaults) {
  const GameData data = GameData::fromJson(R"({"player": {"lifetime": 12}})");
  EXPECT_EQ(data.player.lifetime, 12);
  EXPECT_FLOAT_EQ(data.battle.showTime, 3.0f);
  EXPECT_DOUBLE_EQ(data.ability("NoSuchAbility").need, 1.0);
  EXPECT_EQ(data.text("Nope.Label", "fallback"), "fallback");
}

TEST(GameData, ABadFileIsRefusedWithTheFieldNamed) {
  struct Case {
    const char* json;
    const char* message;
  };
  for (Case c : {Case{R"({"player": {"lifetime": "long"}})", "game data: player.lifetime must be a number"},
                 Case{R"({"player": {"lifetime": 2.5}})", "game data: player.lifetime must be a whole number"},
                 Case{R"({"player": {"lifetime": 0}})", "game data: player.lifetime must be between 1 and"},
                 Case{R"({"recurrent": {"priceGrouthRate": 1}})", "game data: recurrent.priceGrouthRate must be between"},
                 Case{R"({"battle": []})", "game data: battle must be an object"},
                 Case{R"({"abilities": {"X": {"lockColour": [1, 2, 3, 4]}}})",
                      "game data: abilities.X.lockColour must be [r, g, b, a]"},
                 Case{R"({"texts": {"A.B": 3}})", "game data: texts.A.B must be a text"},
                 Case{R"({"player": )", "game data: not valid JSON"}}) {
    try {
      (void)GameData::fromJson(c.json);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const GameDataError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(GameData, AMissingFileIsRefused) {
  EXPECT_THROW(GameData::fromFile("/nonexistent/lunhui.json"), GameDataError);
}

}  // namespace
}  // namespace lunhui

namespace lunhui {
namespace {

TEST(LadderData, TheBuiltInFileHoldsTheShippedLadder) {
  // The file and the values a data file falls back to are one ladder.
  EXPECT_EQ(GameData::builtIn().ladderBosses, GameData::DefaultLadderBosses());
}

TEST(LadderData, TheShippedLadderClimbsFromTheFirstLivesToBelowTheFirstSacrifice) {
  const auto& ladder = GameData::builtIn().ladderBosses;
  constexpr double kFirstSacrifice = 1e12;
  double previous = 0;
  for (std::size_t i = 0; i < ladder.size(); ++i) {
    const BOSSDate& d = ladder[i];
    SCOPED_TRACE(d.NameOrType);
    EXPECT_EQ(d.序号, static_cast<int>(i + 1));
    EXPECT_FALSE(d.NameOrType.empty());
    EXPECT_GT(d.SoulRank, previous * 10) << "each boss a clear step above the last";
    EXPECT_LT(d.SoulRank, kFirstSacrifice);
    EXPECT_GT(d.Award1_寿命, 0);
    EXPECT_GT(d.Award2_攻速, 0);
    EXPECT_GT(d.Award2_每级成长增幅, 0);
    EXPECT_GT(d.Award2_等级获取效率, 0);
    // The detail text shows health, attack and defence strengths but not the combat factor.
    EXPECT_EQ(d.CombatEffRange, 1);
    previous = d.SoulRank;
  }
}

TEST(LadderData, ALadderInAFileReplacesTheFieldsItGives) {
  const GameData data = GameData::fromJson(
      R"({"ladderBosses": [{"SoulRank": 50, "NameOrType": "木人", "Award2_攻速": 1.5}, {}, {}, {}, {"序号": 5}]})");
  const auto shipped = GameData::DefaultLadderBosses();
  EXPECT_EQ(data.ladderBosses[0].SoulRank, 50);
  EXPECT_EQ(data.ladderBosses[0].NameOrType, "木人");
  EXPECT_FLOAT_EQ(data.ladderBosses[0].Award2_攻速, 1.5f);
  EXPECT_EQ(data.ladderBosses[0].BOSSHealthEffRange, shipped[0].BOSSHealthEffRange);
  EXPECT_EQ(data.ladderBosses[1], shipped[1]);
}

TEST(LadderData, ABadLadderIsRefusedWithTheFieldNamed) {
  struct Case {
    const char* json;
    const char* message;
  };
  for (Case c : {Case{R"({"ladderBosses": [{}, {}, {}, {}]})", "game data: ladderBosses must list the five bosses"},
                 Case{R"({"ladderBosses": {}})", "game data: ladderBosses must list the five bosses"},
                 Case{R"({"ladderBosses": [{"序号": 2}, {}, {}, {}, {}]})", "game data: ladderBosses[0].序号 must be between 1 and 1"},
                 Case{R"({"ladderBosses": [{}, {"SoulRank": 0}, {}, {}, {}]})", "game data: ladderBosses[1].SoulRank must be between 1"},
                 Case{R"({"ladderBosses": [{}, {}, {"AttackSpeed": 0}, {}, {}]})", "game data: ladderBosses[2].AttackSpeed must be between"},
                 Case{R"({"ladderBosses": [{}, {}, {}, {"BOSSHealthEffRange": 0}, {}]})",
                      "game data: ladderBosses[3].BOSSHealthEffRange must be between"},
                 Case{R"({"ladderBosses": [{}, {}, {}, {}, {"Award1_寿命": 1.5}]})",
                      "game data: ladderBosses[4].Award1_寿命 must be a whole number"},
                 Case{R"({"ladderBosses": [{}, {}, {}, {}, 3]})", "game data: ladderBosses[4] must be an object"}}) {
    try {
      (void)GameData::fromJson(c.json);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const GameDataError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace lunhui
