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
                 Case{R"({"immo": {"getEffectRate": 150}})", "game data: immo.getEffectRate must be between 0 and 100"},
                 Case{R"({"immo": {"fixedExpBonus": -1}})", "game data: immo.fixedExpBonus must be between"},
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

TEST(GameData, TheSacrificeTunablesAreRead) {
  const GameData data = GameData::fromJson(R"({"immo": {"soulPrototypeExpBonus": 2, "fixedExpBonus": 3, "getEffectRate": 7.5}})");
  EXPECT_EQ(data.immo.soulPrototypeExpBonus, 2);
  EXPECT_EQ(data.immo.fixedExpBonus, 3);
  EXPECT_EQ(data.immo.getEffectRate, 7.5f);
}

TEST(GameData, AMissingFileIsRefused) {
  EXPECT_THROW(GameData::fromFile("/nonexistent/lunhui.json"), GameDataError);
}

}  // namespace
}  // namespace lunhui
