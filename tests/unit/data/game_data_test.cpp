#include "data/game_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace lunhui {
namespace {

namespace fs = std::filesystem;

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
                 Case{R"({"abilities": {"X": 1}})", "game data: abilities.X must be an object"}}) {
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
  fs::resize_file(huge, GameData::kMaxFileBytes + 1);
  struct Case {
    std::string path;
    const char* message;
  };
  for (const Case& c : {Case{"/nonexistent/lunhui.json", "no such file"}, Case{"/dev/zero", "is not a regular file"},
                        Case{dir.path().string(), "is not a regular file"},
                        Case{huge.string(), "is larger than 4194304 bytes"}}) {
    try {
      (void)GameData::fromFile(c.path);
      ADD_FAILURE() << "accepted " << c.path;
    } catch (const GameDataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(GameData, ALinkToAGoodFileIsFollowed) {
  TempDir dir;
  std::ofstream(dir.path() / "data.json") << R"({"player": {"lifetime": 7}})";
  fs::create_symlink(dir.path() / "data.json", dir.path() / "link.json");
  EXPECT_EQ(GameData::fromFile((dir.path() / "link.json").string()).player.lifetime, 7);
}

}  // namespace
}  // namespace lunhui
