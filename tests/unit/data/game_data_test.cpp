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
                 Case{R"({"ads": {"免广告": 1}})", "game data: ads.免广告 must be true or false"},
                 Case{R"({"ads": {"appId": "A65f2c7e0b9d14"}})", "game data: ads.appId must be a lowercase letter followed by 13"},
                 Case{R"({"ads": {"appKey": "k3f9a1c7e5b2d8046a9c1e7f3b5d2a8c"}})",
                      "game data: ads.appKey must be a lowercase letter followed by 32 hexadecimal digits"},
                 Case{R"({"ads": {"placementId": "b65f2c7e1d08ag"}})", "game data: ads.placementId must be"},
                 Case{R"({"ads": {"videoSeconds": 0}})", "game data: ads.videoSeconds must be between 1 and"},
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
