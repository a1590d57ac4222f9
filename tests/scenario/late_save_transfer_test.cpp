// The save text of a whole game (every layer open, the longest progress series: some 67 KB, more
// than one message of a page may hold) between the headless host and the page host, both ways:
// the page host takes it as the page sends it, in parts, and hands its own export to the page
// whole. The save is made once by the ctest fixture late_save (tests/make-late-save), which names
// its folder in LUNHUI_LATE_SAVE.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/client_protocol.h"
#include "support/page_view.h"
#include "support/late_save.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"
#include "wasm/page_host.h"

namespace lunhui {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kImport = "SaveLoadWithOneTxt.加载存档";
constexpr const char* kExport = "SaveLoadWithOneTxt.获取存档";
constexpr const char* kTips = "SaveLoadWithOneTxt.Tips";

class LateSaveTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* folder = lateSaveFolder();
    if (folder == nullptr) GTEST_SKIP() << kNoLateSave;
    copySaveKeys(folder, source);  // a copy: the export writes into the folder it runs on
  }

  // The save keys of a folder but those that stay behind (the transfer file, the export mark).
  static json carriedKeys(const TempDir& dir) {
    SimDriver sim(in(dir, "start"));
    json keys = sim.keys();
    keys.erase("SourceTree.");
    keys.erase("HasGetSaveData");
    return keys;
  }

  TempDir source;
};

TEST_F(LateSaveTransfer, TheSaveTextOfAWholeGameGoesFromTheHeadlessHostThroughThePageHostAndBack) {
  const json original = carriedKeys(source);
  ASSERT_TRUE(original.contains("StatsSeries"));
  ASSERT_TRUE(original.contains("HasSublimation")) << "a save of the last layer";
  std::string text;
  {
    SimDriver sim(in(source, "start"));
    sim.click(kExport);
    text = sim.run("clipboard").at("clipboard");
  }
  ASSERT_GT(text.size(), kMaxClientMessageBytes) << "the text does not fit one message of a page";

  TempDir phone;
  {
    PageView page;
    PageHost host(phone.path(), 7, {[&](const std::string& m) { page.take(m); }, [] {}});
    host.connect();
    for (const std::string& message : pastePress(text, kImport)) host.receive(message);
    host.frame(1.0 / 60);
    ASSERT_EQ(page.text(kTips), "存档加载成功");
    // Its own export goes to the page whole, the very same text.
    host.receive(json{{"type", "click"}, {"id", kExport}}.dump());
    host.frame(1.0 / 60);
    EXPECT_EQ(page.text(kTips), "存档本文已复制到黏贴板");
    EXPECT_EQ(page.clipboard, text);
  }
  EXPECT_EQ(carriedKeys(phone), original);

  TempDir back;
  {
    SimDriver sim(in(back, "start"));
    sim.act("clipboard " + text);
    sim.click(kImport);
    EXPECT_EQ(sim.text(kTips), "存档加载成功");
  }
  EXPECT_EQ(carriedKeys(back), original);
}

}  // namespace
}  // namespace lunhui
