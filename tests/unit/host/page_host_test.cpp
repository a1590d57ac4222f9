// The page host as the page's script drives it: the tree on connecting, the frames of a visible
// and of a hidden page, the hook that has the save folder copied to the browser's storage, and
// how a failed copy there is shown.
#include "wasm/page_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "platform/save_store.h"
#include "support/page_view.h"
#include "support/temp_dir.h"
#include "transfer/save_text.h"

namespace lunhui {
namespace {

class PageHostTest : public ::testing::Test {
 protected:
  PageHostTest() : host(dir.path(), 7, {[this](const std::string& m) { messages.push_back(m); }, [this] { ++saves; }}) {}

  nlohmann::json lastOfType(const std::string& type) const {
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
      nlohmann::json message = nlohmann::json::parse(*it);
      if (message["type"] == type) return message;
    }
    return nullptr;
  }

  // A widget's properties as the client holds them: from the last tree, with every later diff.
  nlohmann::json widgetState(const std::string& id) const {
    nlohmann::json state;
    for (const std::string& text : messages) {
      const nlohmann::json message = nlohmann::json::parse(text);
      if (message["type"] == "tree") {
        state = nullptr;
        for (const nlohmann::json& widget : message["widgets"])
          if (widget["id"] == id) state = widget;
      } else if (message["type"] == "diff" && message["widgets"].contains(id)) {
        state.update(message["widgets"][id]);
      }
    }
    return state;
  }

  void startTheGame() {
    host.connect();
    host.receive(R"({"type":"click","id":"LoadingText.StartGameBtn"})");
    for (int i = 0; i < 120 && lastOfType("tree")["screen"] != "main"; ++i) host.frame(1.0 / 60);
    ASSERT_EQ(lastOfType("tree")["screen"], "main");
  }

  TempDir dir;
  std::vector<std::string> messages;
  int saves = 0;
  PageHost host;
};

TEST_F(PageHostTest, TheClientGetsTheStartScreenWhenItConnects) {
  EXPECT_TRUE(messages.empty()) << "nothing is sent before the client is there";
  host.connect();
  const nlohmann::json tree = lastOfType("tree");
  ASSERT_FALSE(tree.is_null());
  EXPECT_EQ(tree["screen"], "start");
  host.connect();
  EXPECT_EQ(messages.size(), 1u) << "a second connect sends no second tree";
}

TEST_F(PageHostTest, AVisibleFrameIsOneFrameAndAHiddenGapIsPlayedInShortFramesUpToAMinute) {
  struct Case {
    double seconds;
    std::uint64_t frames;
    double played;
  };
  const Case cases[] = {
      {1.0 / 60, 1, 1.0 / 60},  // an animation frame
      {0.25, 1, 0.25},          // the longest single frame
      {1.0, 4, 1.0},            // a hidden page's timer
      {2.1, 9, 2.1},            // the rest in a shorter last frame
      {600, 240, 60},           // a frozen page goes on from now after a minute's catch-up
      {0, 0, 0},
      {-1, 0, 0},
      {std::nan(""), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    const std::uint64_t frames = host.loop().frameCount();
    const double time = host.loop().realTime();
    host.frame(c.seconds);
    EXPECT_EQ(host.loop().frameCount() - frames, c.frames);
    EXPECT_NEAR(host.loop().realTime() - time, c.played, 1e-6);
  }
}

TEST_F(PageHostTest, AFrameThatWroteTheSaveAsksForItToBeStored) {
  startTheGame();
  // A battle saves what it changes.
  host.receive(R"({"type":"click","id":"BattleSystem.Battle"})");
  for (int i = 0; i < 120 && saves == 0; ++i) host.frame(0.25);
  ASSERT_GT(saves, 0) << "the battle's writes are reported";
  EXPECT_FALSE(std::filesystem::is_empty(dir.path()));
  const int before = saves;
  host.flush();
  EXPECT_EQ(saves, before) << "with nothing pending, a flush writes nothing to store";
}

TEST_F(PageHostTest, AFailedCopyToTheBrowsersStorageIsShownOnTheTopBarUntilACopyLands) {
  struct Case {
    const char* errorName;
    SaveFault fault;
  };
  startTheGame();
  ASSERT_EQ(widgetState("Screen.SaveNotice")["visible"], false);
  for (const Case c : {Case{"QuotaExceededError", SaveFault::DiskFull}, Case{"AbortError", SaveFault::Other},
                       Case{"InvalidStateError", SaveFault::Other}}) {
    SCOPED_TRACE(c.errorName);
    host.storageCopyFailed(c.errorName, "the browser's words");
    host.frame(1.0 / 60);
    const nlohmann::json notice = widgetState("Screen.SaveNotice");
    EXPECT_EQ(notice["visible"], true);
    SaveStatus expected;
    expected.fault = c.fault;
    EXPECT_EQ(notice["text"], expected.notice());

    host.storageCopyLanded();
    host.frame(1.0 / 60);
    EXPECT_EQ(widgetState("Screen.SaveNotice")["visible"], false);
  }
}

TEST_F(PageHostTest, UnknownInputIsDroppedAndTheGameGoesOn) {
  host.connect();
  host.receive("not json");
  host.receive(R"({"type":"click","id":"No.Such.Button"})");
  host.frame(1.0 / 60);
  EXPECT_EQ(lastOfType("tree")["screen"], "start");
  EXPECT_FALSE(host.quit());
}

// A save text of this game's index with a battle rank of 321 and nothing else.
std::string saveTextWithBattleRank321() {
  std::string plain;
  for (const std::string& name : GameData::builtIn().transfer.sourceTreeIndex)
    plain += std::string(name == "battleRank"                ? "321"
                         : name == save_text::kCheckName ? save_text::kCheckMark
                                                         : save_text::kEmptyEntry) +
             "\n";
  return save_text::scrambled(plain);
}

// The press of 导入存档 acts on the text the page sent for it, as the page sent it (whole or in
// parts), and on nothing else; with no whole text it imports nothing and says why.
TEST(PageHostImport, AnImportActsOnTheTextOfItsPressAndSaysWhyWhenThereIsNone) {
  const std::string import = "SaveLoadWithOneTxt.加载存档";
  const std::string saveText = saveTextWithBattleRank321();
  std::vector<std::string> lastPartLost = pastePress(saveText, import, 100);
  lastPartLost.erase(lastPartLost.end() - 2);
  struct Case {
    std::string name;
    std::vector<std::string> messages;
    std::string tips;
    bool imported;
  };
  const std::vector<Case> cases = {
      {"the save text whole", pastePress(saveText, import), "存档加载成功", true},
      {"the save text in parts", pastePress(saveText, import, 100), "存档加载成功", true},
      {"a press without a text", {nlohmann::json{{"type", "click"}, {"id", import}}.dump()},
       "没有收到剪贴板的文本，存档未改动", false},
      {"the last part lost", lastPartLost, "没有收到剪贴板的文本，存档未改动", false},
      {"a text over the largest", pastePress(std::string(save_text::kMaxClipboardBytes + 1, 'x'), import, 60000),
       "存档文本太长（超过 1048576 个字），存档未改动", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    PageView page;
    PageHost host(dir.path(), 7, {[&](const std::string& m) { page.take(m); }, [] {}});
    host.connect();
    for (const std::string& message : c.messages) host.receive(message);
    host.frame(1.0 / 60);
    EXPECT_EQ(page.text("SaveLoadWithOneTxt.Tips"), c.tips);
    EXPECT_EQ(FileSaveStore(dir.path()).snapshot().contains("battleRank"), c.imported);
  }
}

}  // namespace
}  // namespace lunhui
