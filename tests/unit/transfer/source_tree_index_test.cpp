// The file index of the save text, fixed in the game data: its check entry, its last entry and
// every equipment's keys, and the refusals of an index that could not carry a save.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/game_data.h"

namespace lunhui {
namespace {

// The tests take transfer.sourceTreeIndex from the built-in data or from small JSON texts given to
// GameData::fromJson, and look up whole keys in it by exact match. A refused text must throw
// GameDataError, and the tests search its message for the fragment that tells which rule was
// broken.
bool has(const std::vector<std::string>& index, const std::string& key) {
  return std::find(index.begin(), index.end(), key) != index.end();
}

TEST(SourceTreeIndex, TheBuiltInIndexChecksLineEightAndEndsWithANameNeverRestored) {
  const auto& index = GameData::builtIn().transfer.sourceTreeIndex;
  // Stops the test here on a shorter list, since index[7] below would read past its end.
  ASSERT_GE(index.size(), 8u);
  EXPECT_EQ(index[7], "AplicationDate");
  EXPECT_EQ(index.back(), "HasGetSaveData");
  for (const auto* list : {&GameData::builtIn().equipment.weapons, &GameData::builtIn().equipment.armors})
    for (const auto& e : *list) {
      EXPECT_TRUE(has(index, e.name + "Own")) << e.name;
      EXPECT_TRUE(has(index, e.name + "IsEquiping")) << e.name;
    }
}

TEST(SourceTreeIndex, AFileWithoutAnIndexAddsItsOwnEquipmentBeforeTheLastEntry) {
  // The JSON has no transfer section, so the index checked here is one that fromJson supplies
  // itself.
  const GameData data = GameData::fromJson(R"({"equipment": {"weapons": [{"name": "木棍", "slot": 1}]}})");
  const auto& index = data.transfer.sourceTreeIndex;
  EXPECT_EQ(index[7], "AplicationDate");
  EXPECT_EQ(index.back(), "HasGetSaveData");
  EXPECT_TRUE(has(index, "木棍Own"));
  EXPECT_TRUE(has(index, "木棍IsEquiping"));
}

TEST(SourceTreeIndex, AnIndexThatCannotCarryASaveIsRefusedWithTheReason) {
  // Seven fillers put the next entry at index[7], the checked place. With "battleRank" there the
  // list is long enough but the name is wrong; a second "a" repeats the first filler.
  const std::string seven = R"("a", "b", "c", "d", "e", "f", "g")";
  struct Case {
    std::string index;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"[" + seven + "]", "eighth entry"},
      {"[" + seven + R"(, "battleRank", "z"])", "eighth entry"},
      {"[" + seven + R"(, "AplicationDate", "a"])", "listed twice"},
      {"[" + seven + R"(, "AplicationDate", "x/y"])", "save file name"},
      {"[" + seven + R"(, "AplicationDate", 5])", "save file name"},
      {R"("battleRank")", "list"},
  };
  for (const Case& c : cases) {
    try {
      GameData::fromJson(R"({"transfer": {"sourceTreeIndex": )" + c.index + "}}");
      // Reached only when fromJson did not throw. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << c.index << " was accepted";
    } catch (const GameDataError& e) {
      EXPECT_NE(std::string(e.what()).find("transfer.sourceTreeIndex"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

TEST(SourceTreeIndex, AnIndexThatLeavesOutAnEquipmentKeyIsRefused) {
  try {
    // The index lists 木棍Own but not 木棍IsEquiping, so the message has to name the one key that is
    // absent.
    GameData::fromJson(R"({"equipment": {"weapons": [{"name": "木棍", "slot": 1}]},
                           "transfer": {"sourceTreeIndex": ["a", "b", "c", "d", "e", "f", "g", "AplicationDate",
                                                            "木棍Own", "HasGetSaveData"]}})");
    ADD_FAILURE() << "accepted";
  } catch (const GameDataError& e) {
    EXPECT_NE(std::string(e.what()).find("木棍IsEquiping"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace lunhui
