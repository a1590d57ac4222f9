// The 存档 section of the settings page through the headless host: the same export as the start
// screen, an import that ends the running game and lands with the save at rest (after a backup),
// the texts it refuses without touching the running game, and the line that says when the save
// last landed or why it does not. A late save (LateSave*, the ctest fixture late_save) moves the
// same way as a fresh one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "platform/save_backups.h"
#include "platform/save_store.h"
#include "support/late_save.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"
#include "transfer/save_text.h"

namespace lunhui {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The start screen and the settings page use the same ids for the export button and the tips line,
// so the helpers below can press and read them on either screen.
constexpr const char* kSettings = "BottomBtn[Settings].button";
constexpr const char* kExport = "SaveLoadWithOneTxt.获取存档";
constexpr const char* kImport = "SaveLoadWithOneTxt.加载存档";
constexpr const char* kTips = "SaveLoadWithOneTxt.Tips";
constexpr const char* kWarning = "SaveLoadWithOneTxt.警告";
constexpr const char* kLastSave = "LastSaveText.Text";

// The store lives only inside this function, so the values are in the folder before a game is
// started on it. A whole number is stored without a fraction: 12 reads back as "12".
void writeNumbers(const TempDir& dir, std::initializer_list<std::pair<const char*, double>> numbers) {
  FileSaveStore store(dir.path());
  for (const auto& [key, value] : numbers) store.writeDouble(key, value);
}

// Asks for the current screen anew at each call, so after an import it names the screen that took
// over.
std::string screenOf(SimDriver& sim) { return std::string(sim.host().game().current().name()); }

// Opens the start screen directly, so the main game never runs on the folder and the text
// describes the save as it lies there.
std::string startScreenExport(const TempDir& dir) {
  SimDriver sim(in(dir, "start"));
  sim.click(kExport);
  return sim.run("clipboard").at("clipboard");
}

// Needs a driver on the main screen. The export has a lasting effect: the next press of the import
// button only warns, so a test that wants an import at the first press must not call this on the
// same game.
std::string settingsPageExport(SimDriver& sim) {
  sim.click(kSettings);
  sim.click(kExport);
  EXPECT_EQ(sim.text(kTips), "存档本文已复制到黏贴板");
  return sim.run("clipboard").at("clipboard");
}

// Works on its own copy, so the caller's keys stay whole. Both sides of a comparison must pass
// through here, or this one key could make them differ.
json withoutTransferFile(json keys) {
  keys.erase("SourceTree.");
  return keys;
}

// Read from the folder, not from the running game, so it shows what is really on disk.
std::vector<SaveBackups::Entry> backupsOf(const TempDir& dir) { return SaveBackups(dir.path()).list(); }

// The main screen's export and the start screen's are one text for one save. The main screen's
// start settles the time away (OfflineTime): the start screen exports the save the main screen left.
void expectTheSameExportOnBothScreens(const TempDir& dir) {
  std::string onMain;
  {
    // The main game must be gone before the start screen opens the same folder, hence the block.
    SimDriver sim(in(dir));
    sim.wait(1);
    onMain = settingsPageExport(sim);
  }
  EXPECT_EQ(startScreenExport(dir), onMain);
}

TEST(SettingsSaves, TheExportOnTheSettingsPageIsTheStartScreensExport) {
  TempDir dir;
  writeNumbers(dir, {{"battleRank", 40}, {"SoulPrototype", 3}});
  expectTheSameExportOnBothScreens(dir);
}

TEST(SettingsSaves, AnImportOnTheSettingsPageEndsTheGameBacksUpItsSaveAndStartsOverOnTheOther) {
  TempDir source, target;
  writeNumbers(source, {{"battleRank", 12}, {"soulRank", 4321}});
  // SoulPrototype exists only in the target. Its absence after the import shows that the save was
  // replaced and not merged with the old one.
  writeNumbers(target, {{"battleRank", 900}, {"soulRank", 1e6}, {"SoulPrototype", 3}});
  const std::string text = startScreenExport(source);
  SimDriver sim(in(target));
  sim.click(kSettings);
  sim.wait(1);
  // Taken after a second, so that what the start itself changes is already in it. No game value is
  // changed between here and the import, so the backup must equal it.
  const json running = withoutTransferFile(sim.keys());
  sim.act("clipboard " + text);
  sim.click(kImport);  // nothing was exported here: no warning
  sim.wait(0.1);
  ASSERT_EQ(screenOf(sim), "start") << "the running game ended";
  EXPECT_EQ(sim.text(kTips), "存档加载成功");
  // Read while the start screen is up and before the game is started again, so these are the
  // imported values with nothing played on top.
  const json keys = sim.keys();
  EXPECT_EQ(keys.at("battleRank"), "12");
  EXPECT_FALSE(keys.contains("SoulPrototype"));
  const auto entries = backupsOf(target);
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries[0].reason, "import");
  json backedUp = SaveBackups(target.path()).read(entries[0].number);
  EXPECT_EQ(withoutTransferFile(backedUp), running) << "the running game's save, before the import";
  sim.click("LoadingText.StartGameBtn");
  sim.wait(2);
  EXPECT_EQ(screenOf(sim), "main");
  EXPECT_EQ(sim.keys().at("soulRank"), "4321") << "the game goes on with the imported save";
}

TEST(SettingsSaves, AfterAnExportOnTheSettingsPageTheFirstImportPressWarnsAndEndsNothing) {
  TempDir dir;
  writeNumbers(dir, {{"battleRank", 40}});
  SimDriver sim(in(dir));
  const std::string text = settingsPageExport(sim);
  // The text is valid and was exported a moment ago, so only the warning can hold the import back.
  sim.act("clipboard " + text);
  sim.click(kImport);
  sim.wait(0.1);
  EXPECT_TRUE(sim.visible(kWarning));
  EXPECT_EQ(screenOf(sim), "main");
  // The second press is the confirmation: the same text is now accepted and the running game ends.
  sim.click(kImport);
  sim.wait(0.1);
  EXPECT_EQ(screenOf(sim), "start");
  EXPECT_EQ(sim.text(kTips), "存档加载成功");
  EXPECT_FALSE(sim.keys().contains("HasGetSaveData"));
}

// Builds a text of exactly the given number of lines, each ended by a line break. The line at
// index 7 differs from the others, so it is present only from eight lines on.
std::string plainWith(std::size_t lines) {
  std::string text;
  for (std::size_t k = 0; k < lines; ++k) text += (k == 7 ? "Ormosia" : "VedirIrivuvaze") + std::string("\n");
  return text;
}

TEST(SettingsSaves, ATextTheImportRefusesLeavesTheRunningGameAndItsSaveAsTheyWere) {
  // The number of lines a save text must have comes from the game's own table, so the short case
  // stays exactly one line short when the table grows.
  const std::size_t n = GameData::builtIn().transfer.sourceTreeIndex.size();
  struct Case {
    std::string name;
    std::string clipboard;
    std::string tipsStart;
  };
  // The texts fail for different reasons: content, number of lines, and size, the last by a single
  // byte. Only the start of each message is compared, since what follows it may vary.
  const std::vector<Case> cases = {
      {"an empty clipboard", "", "黏贴板的文本非存档文本"},
      {"not a save text", "nothing of ours", "黏贴板的文本非存档文本"},
      {"one line short", save_text::scrambled(plainWith(n - 1)), "存档文本有 "},
      {"longer than any save text", std::string(save_text::kMaxClipboardBytes + 1, 'x'), "存档文本太长"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeNumbers(dir, {{"battleRank", 77}, {"SoulPrototype", 2}});
    SimDriver sim(in(dir));
    sim.click(kSettings);
    sim.wait(1);
    const json before = withoutTransferFile(sim.keys());
    // The empty case sends no command at all; each case has a new driver, so no text from an
    // earlier one is left on the clipboard.
    if (!c.clipboard.empty()) sim.act("clipboard " + c.clipboard);
    sim.click(kImport);
    sim.wait(0.1);
    EXPECT_EQ(screenOf(sim), "main");
    EXPECT_TRUE(sim.text(kTips).starts_with(c.tipsStart)) << sim.text(kTips);
    EXPECT_EQ(withoutTransferFile(sim.keys()), before);
    EXPECT_TRUE(backupsOf(dir).empty()) << "nothing was replaced, so nothing was backed up";
    // A refusal must leave both buttons usable, so the player can copy another text and try again.
    EXPECT_TRUE(sim.interactable(kImport));
    EXPECT_TRUE(sim.interactable(kExport));
  }
}

TEST(SettingsSaves, TheSectionShowsTheLocalTimeOfTheLastSaveThatLanded) {
  TempDir dir;
  SimDriver sim(in(dir));
  sim.click(kSettings);
  const DateTime first = *DateTime::fromText("2026-12-23T08:00:00.000Z");
  const DateTime second = *DateTime::fromText("2026-12-23T09:30:15.000Z");
  sim.act("clock " + first.toText());
  sim.click("SFXControlBtn.SwithcBtn");  // a change: the sound setting is written
  sim.wait(1);
  // The expected text goes through the same local conversion as the moment itself, so the test
  // does not depend on the time zone of the machine.
  EXPECT_EQ(sim.text(kLastSave), "上次存档 " + first.localText("%H:%M:%S"));
  sim.act("clock " + second.toText());
  sim.wait(1);
  EXPECT_EQ(sim.text(kLastSave), "上次存档 " + first.localText("%H:%M:%S")) << "nothing changed, nothing landed";
  sim.click("SFXControlBtn.SwithcBtn");
  sim.wait(1);
  EXPECT_EQ(sim.text(kLastSave), "上次存档 " + second.localText("%H:%M:%S"));
}

TEST(SettingsSaves, WhileSavingFailsTheSectionSaysWhyAndTheTimeComesBackOnceItLands) {
  TempDir dir;
  // A folder standing where the key's file belongs makes the write of this one key fail. It is
  // there before the game starts, so the first change of the sound setting runs into it.
  fs::create_directory(dir.path() / "SFXState");
  SimDriver sim(in(dir));
  sim.click(kSettings);
  sim.click("SFXControlBtn.SwithcBtn");
  sim.wait(1);
  ASSERT_EQ(sim.host().store().status().fault, SaveFault::NotAFile);
  EXPECT_EQ(sim.text(kLastSave), sim.host().store().status().notice());
  EXPECT_TRUE(sim.text(kLastSave).starts_with("存档失败"));
  fs::remove(dir.path() / "SFXState");
  // Nothing is pressed after the obstacle is gone: the store has to try the failed write again by
  // itself within these three seconds.
  sim.wait(3);
  EXPECT_TRUE(sim.text(kLastSave).starts_with("上次存档 ")) << sim.text(kLastSave);
}

class LateSaveSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* folder = lateSaveFolder();
    if (folder == nullptr) GTEST_SKIP() << kNoLateSave;
    // The tests work on a copy, so the imports and backups they make never touch the late save
    // itself. Without such a save the setup skips and the test bodies do not run.
    copySaveKeys(folder, late);
  }
  TempDir late;
};

TEST_F(LateSaveSettings, TheExportOnTheSettingsPageIsTheStartScreensExport) { expectTheSameExportOnBothScreens(late); }

TEST_F(LateSaveSettings, AFreshGamesTextImportedOnTheSettingsPageReplacesTheLateSaveAfterABackup) {
  TempDir fresh;
  const std::string text = startScreenExport(fresh);
  // Read on the start screen by a driver that ends with the lambda, so two games never have the
  // folder open at once.
  const json lateKeys = [&] {
    SimDriver sim(in(late, "start"));
    return sim.keys();
  }();
  // The checks below rest on this key: it must be in the late save, gone after the fresh game's
  // text is imported, and still present in the backup.
  ASSERT_TRUE(lateKeys.contains("HasSublimation"));
  SimDriver sim(in(late));
  sim.click(kSettings);
  sim.act("clipboard " + text);
  sim.click(kImport);
  sim.wait(0.1);
  ASSERT_EQ(screenOf(sim), "start");
  EXPECT_EQ(sim.text(kTips), "存档加载成功");
  EXPECT_FALSE(sim.keys().contains("HasSublimation"));
  const auto entries = backupsOf(late);
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries[0].reason, "import");
  EXPECT_TRUE(SaveBackups(late.path()).read(entries[0].number).contains("HasSublimation"));
}

}  // namespace
}  // namespace lunhui
