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

TEST(GameData, TheBuiltInShopHasFiveWeaponsAndFiveArmoursEachInItsOwnSlot) {
  const EquipmentShopData& shop = GameData::builtIn().equipment;
  for (const auto* list : {&shop.weapons, &shop.armors}) {
    ASSERT_EQ(list->size(), 5u);
    bool slotTaken[6] = {};
    double lastPrice = 0, lastPercentage = 0, lastNeed = 0;
    for (const EquipmentData& e : *list) {
      EXPECT_FALSE(slotTaken[e.slot]) << e.name;
      slotTaken[e.slot] = true;
      // Each piece of the list is dearer, stronger and acts later than the one before it.
      EXPECT_GT(e.basicPrice, lastPrice) << e.name;
      EXPECT_GT(e.percentage, lastPercentage) << e.name;
      EXPECT_GT(e.acting.need, lastNeed) << e.name;
      EXPECT_FALSE(e.acting.info.empty()) << e.name;
      lastPrice = e.basicPrice;
      lastPercentage = e.percentage;
      lastNeed = e.acting.need;
    }
  }
  // The last pieces are bought on the way to the sacrifice threshold, not beyond it.
  EXPECT_LT(shop.weapons.back().basicPrice, 1e12);
  EXPECT_EQ(GameData::builtIn().text("EquipmentUIBottonBtn[Weapon].button"), "武器");
  EXPECT_EQ(GameData::builtIn().text("EquipmentUIBottonBtn[Armor].button"), "防具");
}

TEST(GameData, ABadShopIsRefusedWithTheFieldNamed) {
  struct Case {
    const char* json;
    const char* message;
  };
  for (Case c : {
           Case{R"({"equipment": {"weapons": [{"slot": 1}]}})", "game data: equipment.weapons[0].name must be given"},
           Case{R"({"equipment": {"weapons": [{"name": "a/b"}]}})", "game data: equipment.weapons[0].name must not contain"},
           Case{R"({"equipment": {"armors": [{"name": "甲", "slot": 6}]}})",
                "game data: equipment.armors[0].slot must be between 1 and 5"},
           Case{R"({"equipment": {"weapons": [{"name": "剑", "basicPrice": 0}]}})",
                "game data: equipment.weapons[0].basicPrice must be between"},
           Case{R"({"equipment": {"weapons": [{"name": "剑", "priceUpRate": 1}]}})",
                "game data: equipment.weapons[0].priceUpRate must be between"},
           Case{R"({"equipment": {"weapons": [{"name": "甲", "slot": 2}, {"name": "乙", "slot": 2}]}})",
                "game data: equipment.weapons[1].slot is used twice"},
           Case{R"({"equipment": {"weapons": [{"name": "同"}], "armors": [{"name": "同"}]}})",
                "game data: equipment.armors[0].name \"同\" is used twice"},
           Case{R"({"equipment": {"weapons": {"name": "剑"}}})", "game data: equipment.weapons must be a list"},
           Case{R"({"equipment": {"yellow": [1, 1, 1]}})", "game data: equipment.yellow must be [r, g, b, a]"}}) {
    try {
      (void)GameData::fromJson(c.json);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const GameDataError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(GameData, AShopWithTheSameSlotInEachListIsAccepted) {
  const GameData data = GameData::fromJson(
      R"({"equipment": {"weapons": [{"name": "剑", "slot": 2, "acting": {"need": 4}}], "armors": [{"name": "甲", "slot": 2}]}})");
  ASSERT_EQ(data.equipment.weapons.size(), 1u);
  EXPECT_EQ(data.equipment.weapons[0].slot, 2);
  EXPECT_DOUBLE_EQ(data.equipment.weapons[0].acting.need, 4);
  EXPECT_FLOAT_EQ(data.equipment.armors[0].priceUpRate, 1.2f);
}

TEST(GameData, AMissingFileIsRefused) {
  EXPECT_THROW(GameData::fromFile("/nonexistent/lunhui.json"), GameDataError);
}

}  // namespace
}  // namespace lunhui
