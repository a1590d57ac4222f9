/*
 * Tests how GameData is read from JSON text, from a file and from the built-in data. Reading
 * starts from default values and replaces the fields the JSON gives; a bad field stops the load
 * with a GameDataError that names its path. The tables of bad input share one pattern: each row
 * pairs a JSON text with the start of the expected message. Other tests hold the built-in data to
 * the rules of the game, such as rising prices, and to the defaults in code. File tests cover what
 * fromFile refuses before reading.
 */
#include "data/game_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace lunhui {
namespace {

namespace fs = std::filesystem;

// These values are pinned, so changing them in the built-in data means changing them here too.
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
  // Looking up an unknown ability does not throw; it yields an entry with default values, here a
  // need of 1.
  EXPECT_DOUBLE_EQ(data.ability("NoSuchAbility").need, 1.0);
  // An unknown text key gives back the fallback passed by the caller.
  EXPECT_EQ(data.text("Nope.Label", "fallback"), "fallback");
}

TEST(GameData, ABadFileIsRefusedWithTheFieldNamed) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The rows cover wrong types, ranges, malformed JSON, numbers beyond a double, unknown fields
  // and repeated fields. A double ends near 1.8e308, so 1e999 must be reported as too large rather
  // than become infinity. A near miss such as "lifetim" gets a suggestion, while "zzzzzzzz"
  // resembles nothing and gets the list of known fields instead. A repeated key is refused even
  // when both values are valid.
  for (Case c : {Case{R"({"player": {"lifetime": "long"}})", "game data: player.lifetime must be a number"},
                 Case{R"({"player": {"lifetime": 2.5}})", "game data: player.lifetime must be a whole number"},
                 Case{R"({"player": {"lifetime": 0}})", "game data: player.lifetime must be between 1 and"},
                 Case{R"({"recurrent": {"priceGrouthRate": 1}})", "game data: recurrent.priceGrouthRate must be between"},
                 Case{R"({"battle": []})", "game data: battle must be an object"},
                 Case{R"({"abilities": {"X": {"lockColour": [1, 2, 3, 4]}}})",
                      "game data: abilities.X.lockColour must be [r, g, b, a]"},
                 Case{R"({"texts": {"A.B": 3}})", "game data: texts.A.B must be a text"},
                 Case{R"({"ads": {"免广告": 1}})", "game data: ads.免广告 must be true or false"},
                 Case{R"({"ads": {"appId": "A65f2c7e0b9d14"}})", "game data: ads.appId must be a lowercase letter followed by 13"},
                 Case{R"({"ads": {"appKey": "k3f9a1c7e5b2d8046a9c1e7f3b5d2a8c"}})",
                      "game data: ads.appKey must be a lowercase letter followed by 32 hexadecimal digits"},
                 Case{R"({"ads": {"placementId": "b65f2c7e1d08ag"}})", "game data: ads.placementId must be"},
                 Case{R"({"ads": {"videoSeconds": 0}})", "game data: ads.videoSeconds must be between 1 and"},
                 Case{R"({"player": )", "game data: not valid JSON"},
                 Case{R"({"player": {"lifetime": 1e999}})",
                      "game data: player.lifetime must be a number a double can hold (1e999 is too large)"},
                 Case{R"({"battle": {"j": -1e400}})", "game data: battle.j must be a number a double can hold"},
                 Case{R"({"abilities": {"X": {"lockColour": [1, 1e999, 0, 0]}}})",
                      "game data: abilities.X.lockColour[1] must be a number a double can hold"},
                 Case{R"({"player": {"lifetim": 3}})", R"(game data: player.lifetim is not a known field (did you mean "lifetime"?))"},
                 Case{R"({"sounds": {}})", R"(game data: sounds is not a known field (did you mean "sound"?))"},
                 Case{R"({"abilities": {"X": {"Need": 3}}})", R"(game data: abilities.X.Need is not a known field (did you mean "need"?))"},
                 Case{R"({"battle": {"zzzzzzzz": 1}})", "game data: battle.zzzzzzzz is not a known field (known fields: j, showTime)"},
                 Case{R"({"abilities": {"X": 1}})", "game data: abilities.X must be an object"},
                 Case{R"({"player": {"lifetime": 5, "lifetime": 30}})",
                      "game data: player.lifetime is given twice (each field once)"},
                 Case{R"({"battle": {}, "battle": {}})", "game data: battle is given twice"},
                 Case{R"({"abilities": {"X": {"lockColour": [1, 1, 0, 0]}, "X": {}}})", "game data: abilities.X is given twice"},
                 Case{R"({"equipment": {"weapons": [{"name": "a", "name": "b"}]}})",
                      "game data: equipment.weapons[0].name is given twice"}}) {
    try {
      (void)GameData::fromJson(c.json);
      // ADD_FAILURE records the failure and goes on, so one accepted row does not hide the rows
      // after it.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const GameDataError& e) {
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test. Rows may therefore leave out the end of a message, such as an upper limit.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(GameData, TheBuiltInShopHasFiveWeaponsAndFiveArmoursEachInItsOwnSlot) {
  const EquipmentShopData& shop = GameData::builtIn().equipment;
  for (const auto* list : {&shop.weapons, &shop.armors}) {
    ASSERT_EQ(list->size(), 5u);
    // Slots run from 1 to 5 and index the array directly, so it has six places and place 0 stays
    // unused. It is reset for each list, because weapons and armours may use the same slot
    // numbers.
    bool slotTaken[6] = {};
    // Starting from 0 also requires the first piece to have a price, percentage and need above
    // zero.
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
  // A slot must be unique within its own list, but a name must be unique across weapons and
  // armours together. When two pieces clash, the message names the later one, as with
  // weapons[1].slot. Colours need four components, so three are refused.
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

// The counterpart of the duplicate slot row above: one weapon and one armour may both use slot 2.
TEST(GameData, AShopWithTheSameSlotInEachListIsAccepted) {
  const GameData data = GameData::fromJson(
      R"({"equipment": {"weapons": [{"name": "剑", "slot": 2, "acting": {"need": 4}}], "armors": [{"name": "甲", "slot": 2}]}})");
  ASSERT_EQ(data.equipment.weapons.size(), 1u);
  EXPECT_EQ(data.equipment.weapons[0].slot, 2);
  EXPECT_DOUBLE_EQ(data.equipment.weapons[0].acting.need, 4);
  // The armour gives no priceUpRate, so it gets the default of 1.2.
  EXPECT_FLOAT_EQ(data.equipment.armors[0].priceUpRate, 1.2f);
}

TEST(FurnaceData, TheBuiltInEntriesStrengthenPiecesTheShopSells) {
  const GameData& data = GameData::builtIn();
  // Furnace entries refer to shop pieces by name, so the match must be exact; renaming a piece in
  // the shop means renaming it in the furnace too.
  auto sells = [](const std::vector<EquipmentData>& list, const std::string& name) {
    for (const EquipmentData& e : list)
      if (e.name == name) return true;
    return false;
  };
  for (const SoulStrengtheningData* e : {&data.furnace.VoidBOSS03, &data.furnace.VoidBOSS04}) {
    EXPECT_TRUE(sells(data.equipment.weapons, e->weapon)) << e->weapon;
    EXPECT_TRUE(sells(data.equipment.armors, e->armor)) << e->armor;
    EXPECT_FALSE(e->unlockText.empty());
  }
  // The two entries must strengthen different weapons, since the loader refuses a weapon shared by
  // both.
  EXPECT_NE(data.furnace.VoidBOSS03.weapon, data.furnace.VoidBOSS04.weapon);
  // The soul lamp boss names the floor-counting entry's pieces the third equipment.
  EXPECT_FALSE(data.furnace.VoidBOSS03.capCountsSoulLampFloors);
  EXPECT_TRUE(data.furnace.VoidBOSS04.capCountsSoulLampFloors);
  // Index 2 is the third weapon of the list, so reordering the shop's weapons would break this
  // link.
  EXPECT_EQ(data.furnace.VoidBOSS04.weapon, data.equipment.weapons[2].name);
}

TEST(FurnaceData, ABadFurnaceIsRefusedWithTheFieldNamed) {
  struct Case {
    const char* json;
    const char* message;
  };
  // A minimal valid shop with one weapon and one armour, for the cases below whose furnace names
  // have to be found.
  constexpr const char* shop = R"("equipment": {"weapons": [{"name": "剑"}], "armors": [{"name": "甲"}]})";
  // The first two rows give no equipment section, so the names they use are not found among the
  // pieces. The others check a range, a whole number and a true or false value.
  for (Case c : {Case{R"({"furnace": {"VoidBOSS03": {"weapon": "剑"}}})",
                      "game data: furnace.VoidBOSS03.weapon \"剑\" is not a weapon of equipment.weapons"},
                 Case{R"({"furnace": {"VoidBOSS04": {"armor": "剑"}}})",
                      "game data: furnace.VoidBOSS04.armor \"剑\" is not an armour"},
                 Case{R"({"furnace": {"VoidBOSS03": {"cost": 0}}})", "game data: furnace.VoidBOSS03.cost must be between"},
                 Case{R"({"furnace": {"VoidBOSS03": {"cap": 10.5}}})", "game data: furnace.VoidBOSS03.cap must be a whole number"},
                 Case{R"({"furnace": {"VoidBOSS04": {"capCountsSoulLampFloors": 1}}})",
                      "game data: furnace.VoidBOSS04.capCountsSoulLampFloors must be true or false"}}) {
    try {
      (void)GameData::fromJson(c.json);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const GameDataError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
  // The shop does sell this weapon, so each entry is valid by itself and the refusal can come only
  // from both entries naming it.
  const std::string twice = std::string("{") + shop +
                            R"(, "furnace": {"VoidBOSS03": {"weapon": "剑"}, "VoidBOSS04": {"weapon": "剑"}}})";
  try {
    (void)GameData::fromJson(twice);
    ADD_FAILURE() << "accepted one weapon in both entries";
  } catch (const GameDataError& e) {
    // The whole message is compared here, not just its start.
    EXPECT_STREQ(e.what(), "game data: furnace.VoidBOSS04.weapon is strengthened by both entries");
  }
  // The same shop with one entry whose names are both found, showing that the checks above let a
  // correct furnace through.
  const GameData ok = GameData::fromJson(std::string("{") + shop +
                                         R"(, "furnace": {"VoidBOSS04": {"weapon": "剑", "armor": "甲", "cap": 7, "cost": 3,
                                              "capCountsSoulLampFloors": true}}})");
  EXPECT_EQ(ok.furnace.VoidBOSS04.weapon, "剑");
  EXPECT_EQ(ok.furnace.VoidBOSS04.cap, 7);
  EXPECT_EQ(ok.furnace.VoidBOSS04.cost, 3);
  EXPECT_TRUE(ok.furnace.VoidBOSS04.capCountsSoulLampFloors);
  EXPECT_TRUE(ok.furnace.VoidBOSS03.weapon.empty()) << "an entry the file leaves out strengthens nothing";
}

TEST(GameData, TheSacrificeTunablesAreRead) {
  const GameData data = GameData::fromJson(R"({"immo": {"soulPrototypeExpBonus": 2, "fixedExpBonus": 3, "getEffectRate": 7.5}})");
  EXPECT_EQ(data.immo.soulPrototypeExpBonus, 2);
  EXPECT_EQ(data.immo.fixedExpBonus, 3);
  // 7.5 has an exact binary form, so comparing the float for equality is reliable.
  EXPECT_EQ(data.immo.getEffectRate, 7.5f);
}

// A missing file raises the same error type as bad contents, so a caller can handle both with one
// catch.
TEST(GameData, AMissingFileIsRefused) {
  EXPECT_THROW(GameData::fromFile("/nonexistent/lunhui.json"), GameDataError);
}

}  // namespace
}  // namespace lunhui

namespace lunhui {
namespace {

// The whole ladder is compared, so a change to the built-in file must also be made in
// DefaultLadderBosses(), and the other way round.
TEST(LadderData, TheBuiltInFileHoldsTheShippedLadder) {
  // The file and the values a data file falls back to are one ladder.
  EXPECT_EQ(GameData::builtIn().ladderBosses, GameData::DefaultLadderBosses());
}

TEST(LadderData, TheShippedLadderClimbsFromTheFirstLivesToBelowTheFirstSacrifice) {
  const auto& ladder = GameData::builtIn().ladderBosses;
  constexpr double kFirstSacrifice = 1e12;
  // Starting from 0 means the first boss just needs a SoulRank above zero. Each later one must be
  // more than ten times the one before, so with five bosses the last exceeds the first by more
  // than 10^4; to stay below 1e12 the first has to be under 1e8.
  double previous = 0;
  for (std::size_t i = 0; i < ladder.size(); ++i) {
    const BOSSDate& d = ladder[i];
    SCOPED_TRACE(d.NameOrType);
    // 序号 counts from 1 and must match the position in the list, so entry 0 holds 1.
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
  // Entries are matched to the shipped bosses by position. All five must be present, so an
  // unchanged boss is written as an empty object. The last entry may give 序号 because 5 is its own
  // position.
  const GameData data = GameData::fromJson(
      R"({"ladderBosses": [{"SoulRank": 50, "NameOrType": "木人", "Award2_攻速": 1.5}, {}, {}, {}, {"序号": 5}]})");
  const auto shipped = GameData::DefaultLadderBosses();
  EXPECT_EQ(data.ladderBosses[0].SoulRank, 50);
  EXPECT_EQ(data.ladderBosses[0].NameOrType, "木人");
  EXPECT_FLOAT_EQ(data.ladderBosses[0].Award2_攻速, 1.5f);
  // A field left out of a changed entry still comes from the shipped boss at the same position.
  EXPECT_EQ(data.ladderBosses[0].BOSSHealthEffRange, shipped[0].BOSSHealthEffRange);
  EXPECT_EQ(data.ladderBosses[1], shipped[1]);
}

TEST(LadderData, ABadLadderIsRefusedWithTheFieldNamed) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The allowed range of 序号 shrinks to the entry's own position, hence "between 1 and 1" for the
  // first boss. Indexes in the messages count from 0, so ladderBosses[4] is the fifth boss.
  for (Case c : {Case{R"({"ladderBosses": [{}, {}, {}, {}]})", "game data: ladderBosses must list the five bosses"},
                 Case{R"({"ladderBosses": {}})", "game data: ladderBosses must be a list"},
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

TEST(GameData, AFileThatIsNotARegularFileOrTooLargeIsRefusedUnread) {
  TempDir dir;
  const fs::path huge = dir.path() / "huge.json";
  // Sparse: the size says too large before a byte is read.
  std::ofstream(huge) << "{}";
  // The limit is 4194304 bytes, so this file is one byte over it. The temporary stream above
  // closes at the end of its statement, so the two bytes are written before the size is changed.
  fs::resize_file(huge, GameData::kMaxFileBytes + 1);
  struct Case {
    std::string path;
    const char* message;
  };
  // /dev/zero can be opened but has no end, so the file type has to be checked before any reading
  // starts. A directory fails the same check.
  for (const Case& c : {Case{"/nonexistent/lunhui.json", "no such file"}, Case{"/dev/zero", "is not a regular file"},
                        Case{dir.path().string(), "is not a regular file"},
                        Case{huge.string(), "is larger than 4194304 bytes"}}) {
    try {
      (void)GameData::fromFile(c.path);
      ADD_FAILURE() << "accepted " << c.path;
    } catch (const GameDataError& e) {
      // The text may stand anywhere in the message here, unlike the prefix tests in the tables
      // above.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(GameData, ALinkToAGoodFileIsFollowed) {
  TempDir dir;
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is loaded.
  std::ofstream(dir.path() / "data.json") << R"({"player": {"lifetime": 7}})";
  fs::create_symlink(dir.path() / "data.json", dir.path() / "link.json");
  // The regular file check has to look at the link's target; checking the link itself would refuse
  // this path.
  EXPECT_EQ(GameData::fromFile((dir.path() / "link.json").string()).player.lifetime, 7);
}

}  // namespace
}  // namespace lunhui

namespace lunhui {
namespace {

// As with the ladder, the built-in file and the defaults in code must be changed together.
TEST(VoidBossData, TheBuiltInFileHoldsTheShippedVoidBossesAndHammerStone) {
  EXPECT_EQ(GameData::builtIn().voidBosses, GameData::DefaultVoidBosses());
  EXPECT_EQ(GameData::builtIn().hammerStoneBoss, GameData::DefaultHammerStoneBoss());
}

TEST(VoidBossData, VoidBossesInAFileReplaceTheFieldsTheyGive) {
  // The void bosses are overlaid by position like the ladder, while the hammer stone boss is a
  // single object overlaid field by field.
  const GameData data = GameData::fromJson(
      R"({"voidBosses": [{"SoulRank": 7, "BOSSSoul增幅位数": 3}, {}, {}, {}, {}], "hammerStoneBoss": {"NameOrType": "石头"}})");
  const auto shipped = GameData::DefaultVoidBosses();
  EXPECT_EQ(data.voidBosses[0].SoulRank, 7);
  EXPECT_EQ(data.voidBosses[0].BOSSSoul增幅位数, 3);
  EXPECT_EQ(data.voidBosses[0].NameOrType, shipped[0].NameOrType);
  EXPECT_EQ(data.voidBosses[4], shipped[4]);
  EXPECT_EQ(data.hammerStoneBoss.NameOrType, "石头");
  // The file changes just the name, so this value must still be the default.
  EXPECT_EQ(data.hammerStoneBoss.BOSSSoul增幅位数, GameData::DefaultHammerStoneBoss().BOSSSoul增幅位数);
}

TEST(VoidBossData, BadVoidBossesAreRefusedWithTheFieldNamed) {
  struct Case {
    const char* json;
    const char* message;
  };
  // In the "too strong" and life level rows a base value and a 增幅位数 value are given together, and
  // the message names the whole entry instead of one field. 序号 must again match the position: the
  // third entry accepts 3 and refuses 2.
  for (Case c : {Case{R"({"voidBosses": [{}, {}]})", "game data: voidBosses must list the five bosses of the void"},
                 Case{R"({"voidBosses": [{}, {}, {"序号": 2}, {}, {}]})", "game data: voidBosses[2].序号 must be between 3 and 3"},
                 Case{R"({"voidBosses": [{}, {}, {}, {}, {"SoulRank": 1e200, "BOSSSoul增幅位数": 200}]})",
                      "game data: voidBosses[4] is too strong"},
                 Case{R"({"voidBosses": [{"BOSSHealthEffRange": 1e12, "BOSSAllProperty增幅位数": 300}, {}, {}, {}, {}]})",
                      "game data: voidBosses[0] is too strong"},
                 Case{R"({"voidBosses": [{}, {"LifeLevel": 1e300, "BOSSLevellife增幅位数": 300}, {}, {}, {}]})",
                      "game data: voidBosses[1] has a life level"},
                 Case{R"({"hammerStoneBoss": {"BOSSSoul增幅位数": 300, "SoulRank": 1e10}})", "game data: hammerStoneBoss is too strong"},
                 Case{R"({"hammerStoneBoss": {"AttackSpeed": 0}})", "game data: hammerStoneBoss.AttackSpeed must be between"}}) {
    try {
      (void)GameData::fromJson(c.json);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const GameDataError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(SoulLampData, TheBuiltInFileHoldsTheShippedWanderingSoulAndTheFinalFloor) {
  const GameData& data = GameData::builtIn();
  // The boss is compared with its default as a whole; lastGameLevel lies outside that struct and
  // so needs its own check.
  EXPECT_EQ(data.soulLampBoss.boss, GameData::DefaultSoulLampBoss());
  EXPECT_EQ(data.soulLampBoss.lastGameLevel, 200);
  EXPECT_EQ(data.soulPrayer.correctionToleranceLevel, 10000);
}

TEST(SoulLampData, AFileReplacesTheFieldsItGivesAndRefusesALifeLevelOf0) {
  // In the file LastGameLevel sits beside the boss's own fields, but it is loaded into
  // soulLampBoss.lastGameLevel while the others go into soulLampBoss.boss.
  const GameData data = GameData::fromJson(
      R"({"soulLampBoss": {"SoulRank": 5, "BOSSLevellife增幅位数": 3, "LastGameLevel": 50}, "soulPrayer": {"correctionToleranceLevel": 7}})");
  EXPECT_EQ(data.soulLampBoss.boss.SoulRank, 5);
  EXPECT_EQ(data.soulLampBoss.boss.BOSSLevellife增幅位数, 3);
  EXPECT_EQ(data.soulLampBoss.boss.NameOrType, GameData::DefaultSoulLampBoss().NameOrType);
  EXPECT_EQ(data.soulLampBoss.lastGameLevel, 50);
  EXPECT_EQ(data.soulPrayer.correctionToleranceLevel, 7);
  // Zero is refused for the life level and for the last floor alike. Just the error type is
  // checked here, not the message.
  for (const char* json : {R"({"soulLampBoss": {"LifeLevel": 0}})", R"({"soulLampBoss": {"LastGameLevel": 0}})"}) {
    EXPECT_THROW((void)GameData::fromJson(json), GameDataError) << json;
  }
}

}  // namespace
}  // namespace lunhui
