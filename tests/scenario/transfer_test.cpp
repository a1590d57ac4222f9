// The save text transfer and the rolling backups through the headless host: a save carried
// between two fresh save folders, the warning on the second press, the texts an import refuses
// without touching a file, the backups taken before each change and restored from the settings
// page and the command line, and the developer's save clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "host/options.h"
#include "platform/data_folder_lock.h"
#include "platform/files.h"
#include "platform/save_backups.h"
#include "transfer/save_backup_system.h"
#include "platform/save_store.h"
#include "prestige/prestige_module.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"
#include "transfer/save_text.h"

namespace lunhui {
namespace {

using nlohmann::json;

// The first two are whole command lines for act(); the other two are bare widget names for text()
// and visible().
constexpr const char* kExport = "click SaveLoadWithOneTxt.获取存档";
constexpr const char* kImport = "click SaveLoadWithOneTxt.加载存档";
constexpr const char* kTips = "SaveLoadWithOneTxt.Tips";
constexpr const char* kWarning = "SaveLoadWithOneTxt.警告";

const std::vector<std::string>& index() { return GameData::builtIn().transfer.sourceTreeIndex; }

// A value for every key of the index (the check entry excepted), as the game writes them, so
// that a round trip that drops or shifts any line shows.
void writeFullSave(const TempDir& dir) {
  FileSaveStore store(dir.path());
  int n = 0;
  for (const std::string& key : index()) {
    if (key == save_text::kCheckName) continue;
    ++n;
    // The name decides how the value is written. The flags alternate with n, and the fraction of
    // 0.25 shows up a value that is rounded to a whole number on the way.
    if (key.starts_with("Is") || key.ends_with("Live") || key.ends_with("IsEquiping") || key.starts_with("Has")) {
      store.writeBool(key, n % 2 == 0);
    } else if (key == "OfflineTime") {
      store.writeDateTime(key, DateTime{1766400000000 + n});
    } else {
      store.writeDouble(key, n + 0.25);
    }
  }
}

// A save of just these numbers, as the game writes them.
void writeNumbers(const TempDir& dir, std::initializer_list<std::pair<const char*, double>> numbers) {
  FileSaveStore store(dir.path());
  for (const auto& [key, value] : numbers) store.writeDouble(key, value);
}

// Reads the keys from the start screen, with no game running that could change them. The driver
// ends with the call, so the caller can open the folder again; two hosts on one folder are
// refused.
json keysOf(const TempDir& dir) {
  SimDriver sim(in(dir, "start"));
  return sim.keys();
}

// The clipboard belongs to the driver, so the text is returned as a string and has to be put into
// another driver with the "clipboard" command. The export also writes to the folder: afterwards it
// holds the export mark HasGetSaveData and the transfer file "SourceTree.".
std::string exportFrom(const TempDir& dir) {
  SimDriver sim(in(dir, "start"));
  sim.act(kExport);
  EXPECT_EQ(sim.text(kTips), "存档本文已复制到黏贴板");
  return sim.run("clipboard").at("clipboard").get<std::string>();
}

// Works on its own copy of the keys, so the caller's object stays whole. A name that is not there
// is passed over.
json without(json keys, const std::vector<std::string>& names) {
  for (const auto& name : names) keys.erase(name);
  return keys;
}

std::size_t backupCount(const TempDir& dir) { return SaveBackups(dir.path()).list().size(); }

TEST(SaveTransfer, ASaveTextCarriesEveryKeyToAFreshFolder) {
  TempDir source, target;
  writeFullSave(source);
  const std::string text = exportFrom(source);
  {
    // This driver must end before keysOf opens the same folder below.
    SimDriver sim(in(target, "start"));
    sim.act("clipboard " + text);
    sim.act(kImport);  // nothing was exported here: no warning
    EXPECT_FALSE(sim.visible(kWarning));
    EXPECT_EQ(sim.text(kTips), "存档加载成功");
  }
  // Read after the export, so that the source holds its transfer file too and can be compared with
  // the target.
  const json before = keysOf(source);
  // With an index of N names, writeFullSave writes N - 1 keys and the transfer file makes it N. A
  // smaller number would mean that the comparison below covers less than the whole index.
  ASSERT_EQ(before.size(), index().size()) << "every key of the index but the check entry, and the transfer file";
  // The export mark stays behind; the transfer file holds the same plain text on both sides.
  EXPECT_EQ(keysOf(target), without(before, {"HasGetSaveData"}));
}

// Guards against a key that the game saves but the index lacks, since an import would lose it
// without a word. The play passes through fights, automatic reincarnation, a sacrifice and a
// settings switch to get many keys written; a feature that saves a new key is covered here once
// this play reaches it.
TEST(SaveTransfer, EveryKeyAGameWritesIsInTheIndex) {
  TempDir dir;
  // This soul rank is what lets the sacrifice further down go through in so short a play.
  writeNumbers(dir, {{"soulRank", 1e12}});
  SimDriver sim(in(dir));
  sim.click("BattleSystem.AutoCombat");
  sim.click("BattleSystem.AutoRecurrent");
  sim.click("BattleSystem.Battle");
  sim.wait(60);
  sim.click("BottomBtn[Soul].button");
  sim.click("SoulUIBottonBtn[Immo].button");
  sim.click("ImmoSystem.ImmoBtn");
  sim.wait(30);
  sim.click("SFXControlBtn.SwithcBtn");
  const json keys = sim.keys();
  EXPECT_TRUE(keys.contains("SoulPrototype")) << "the sacrifice took place";
  // Checked in one direction: the index may name keys that this play does not write.
  for (const auto& [key, value] : keys.items())
    EXPECT_TRUE(std::find(index().begin(), index().end(), key) != index().end()) << key << " is not carried";
}

// An import replaces the save and does not merge into it. Were SoulPrototype left at 3, the target
// would become a mixture of two saves that neither player ever had.
TEST(SaveTransfer, AKeyTheSourceNeverWroteIsRemovedFromTheTarget) {
  TempDir source, target;
  writeNumbers(source, {{"battleRank", 12}});
  writeNumbers(target, {{"battleRank", 900}, {"SoulPrototype", 3}});
  const std::string text = exportFrom(source);
  SimDriver sim(in(target, "start"));
  sim.act("clipboard " + text);
  sim.act(kImport);
  const json keys = sim.keys();
  EXPECT_EQ(keys.at("battleRank"), "12");
  EXPECT_FALSE(keys.contains("SoulPrototype"));
}

TEST(SaveTransfer, TheGameStartsOnTheImportedSave) {
  TempDir source, target;
  {
    SimDriver sim(in(source));
    sim.click("BattleSystem.AutoCombat");
    sim.click("BattleSystem.Battle");
    sim.wait(30);
  }
  // The rank is read after a restart, because the target will also show a rank loaded from its
  // save. The lambda ends its driver before exportFrom opens the same folder.
  const std::string rankShown = [&] {
    SimDriver sim(in(source));
    return sim.text("Player.RankShow");
  }();
  const std::string text = exportFrom(source);
  SimDriver sim(in(target, "start"));
  sim.act("clipboard " + text);
  sim.act(kImport);
  sim.click("LoadingText.StartGameBtn");
  sim.wait(2);
  EXPECT_EQ(sim.text("Player.RankShow"), rankShown);
}

TEST(SaveTransfer, AfterAnExportHereTheFirstImportPressWarnsAndTheSecondLoads) {
  TempDir dir;
  writeNumbers(dir, {{"battleRank", 40}});
  SimDriver sim(in(dir, "start"));
  sim.act(kExport);
  {
    // Changing the rank to 41 behind the export tells the outcomes apart: 41 means that nothing
    // was loaded, 40 that the exported text was.
    FileSaveStore store(dir.path());
    store.writeDouble("battleRank", 41);  // played on after the export
  }
  sim.act(kImport);
  EXPECT_TRUE(sim.visible(kWarning));
  EXPECT_EQ(sim.keys().at("battleRank"), "41") << "the warning changes nothing";
  sim.click("SaveLoadWithOneTxt.警告Close");
  sim.act(kImport);
  EXPECT_EQ(sim.text(kTips), "存档加载成功");
  EXPECT_EQ(sim.keys().at("battleRank"), "40");
  EXPECT_FALSE(sim.keys().contains("HasGetSaveData"));
  // Until the next export, an import runs on the first press.
  sim.act("clipboard nothing of ours");
  // The successful import removed the mark, so this press goes straight to the check of the
  // clipboard. The refusal shown below proves that it was not held back by a warning.
  sim.act(kImport);
  EXPECT_FALSE(sim.visible(kWarning));
  EXPECT_EQ(sim.text(kTips), "黏贴板的文本非存档文本");
}

// The first press warns without judging the clipboard, and the second one does the import and
// refuses the text. As a refusal leaves the export mark in place, the third press counts as a
// first one again.
TEST(SaveTransfer, AConfirmingPressWithAWrongClipboardKeepsTheWarningForTheNextImport) {
  TempDir dir;
  SimDriver sim(in(dir, "start"));
  sim.act(kExport);
  sim.act("clipboard not a save text");
  sim.act(kImport);
  ASSERT_TRUE(sim.visible(kWarning));
  sim.click("SaveLoadWithOneTxt.警告Close");
  sim.act(kImport);
  EXPECT_EQ(sim.text(kTips), "黏贴板的文本非存档文本");
  EXPECT_TRUE(sim.keys().contains("HasGetSaveData"));
  sim.act(kImport);
  EXPECT_TRUE(sim.visible(kWarning)) << "the next import is warned about again";
}

// The warning asked for the confirming press; once that press has acted, its outcome is shown
// alone, and the next import is warned about again only where the export mark is still there.
TEST(SaveTransfer, TheConfirmingPressHidesTheWarningWhateverItsOutcome) {
  for (const bool aSaveText : {true, false}) {
    SCOPED_TRACE(aSaveText);
    TempDir dir;
    writeNumbers(dir, {{"battleRank", 40}});
    SimDriver sim(in(dir, "start"));
    sim.act(kExport);
    // In the other case the clipboard still holds the text that this driver has just exported.
    if (!aSaveText) sim.act("clipboard not a save text");
    sim.act(kImport);
    ASSERT_TRUE(sim.visible(kWarning));
    sim.act(kImport);  // confirmed without closing the warning first
    EXPECT_EQ(sim.text(kTips), aSaveText ? "存档加载成功" : "黏贴板的文本非存档文本");
    EXPECT_FALSE(sim.visible(kWarning));
    sim.act(kImport);
    // The success has removed the export mark, so there is no new warning; the refusal has kept
    // it, so the warning comes back.
    EXPECT_EQ(sim.visible(kWarning), !aSaveText);
  }
}

// Plain texts that are not whole save texts of this index.
std::string plainWith(std::size_t lines, const std::string& line8 = "Ormosia", const std::string& line1 = "5") {
  std::string text;
  for (std::size_t k = 0; k < lines; ++k) text += (k == 7 ? line8 : k == 0 ? line1 : std::string("VedirIrivuvaze")) + "\n";
  return text;
}

TEST(SaveTransfer, ATextThatIsNotAWholeSaveTextIsRefusedAndNoFileChanges) {
  const std::string lines = "存档文本有 ";
  const std::string notASave = "黏贴板的文本非存档文本";
  struct Case {
    std::string name;
    std::string clipboard;
    // Compared as a prefix, since the messages about the line count and the length go on with
    // numbers.
    std::string tipsStart;
  };
  // The cases with n - 1 and n - 2 lines expect a refusal by count, which holds while neither
  // number is listed in earlierIndexLengths. Once a key is added and the old length is recorded
  // there, a text of that length is accepted and these counts have to be chosen anew.
  const std::size_t n = index().size();
  const std::vector<Case> cases = {
      {"empty", "", notASave},
      {"plain, unscrambled", plainWith(n), notASave},
      {"seven lines", save_text::scrambled(plainWith(7)), notASave},
      {"line 8 is no check mark", save_text::scrambled(plainWith(n, "Ormosia2")), notASave},
      {"one line short", save_text::scrambled(plainWith(n - 1)), lines},
      {"two lines short (the last entry missing too)", save_text::scrambled(plainWith(n - 2)), lines},
      {"one line too many", save_text::scrambled(plainWith(n + 1)), lines},
      {"a line that is no plain value", save_text::scrambled(plainWith(n, "Ormosia", "5\t6")), notASave},
      // Longer than any value the store reads back, and than any save text.
      {"a value of more than a mebibyte",
       save_text::scrambled(plainWith(n, "Ormosia", std::string(save_text::kMaxPlainBytes, '9'))), "存档文本太长"},
      // U+2A00 unscrambles to U+DC00, a lone surrogate: no text at all.
      {"unscrambles to a lone surrogate", "\xE2\xA8\x80", notASave},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeNumbers(dir, {{"battleRank", 77}, {"SoulPrototype", 2}});
    const json before = keysOf(dir);
    SimDriver sim(in(dir, "start"));
    // For the empty case the clipboard is left as a new driver has it.
    if (!c.clipboard.empty()) sim.act("clipboard " + c.clipboard);
    sim.act(kImport);
    EXPECT_TRUE(sim.text(kTips).starts_with(c.tipsStart)) << sim.text(kTips);
    // The transfer file is left out of the comparison because it receives the incoming text before
    // that text is checked, so it may differ even after a refusal.
    EXPECT_EQ(without(sim.keys(), {"SourceTree."}), without(before, {"SourceTree."}));
    EXPECT_EQ(backupCount(dir), 0u) << "nothing was replaced, so nothing was backed up";
    // A refusal must leave both buttons usable, so that the player can try another text or start
    // the game on the unchanged save.
    EXPECT_TRUE(sim.interactable("SaveLoadWithOneTxt.加载存档"));
    EXPECT_TRUE(sim.interactable("LoadingText.StartGameBtn"));
  }
}

// The longest save text the store holds moves whole; one character more is refused as too long,
// in words that say so.
TEST(SaveTransfer, ASaveTextOfTheLargestSizeImportsAndOneCharacterMoreIsRefusedAsTooLong) {
  const std::size_t n = index().size();
  const std::size_t others = plainWith(n).size() - 2;  // all but the first line's "5\n"
  for (const std::size_t extra : {0, 1}) {
    SCOPED_TRACE(extra);
    const std::string value(save_text::kMaxPlainBytes - others - 1 + extra, '7');
    const std::string plain = plainWith(n, "Ormosia", value);
    ASSERT_EQ(plain.size(), save_text::kMaxPlainBytes + extra);
    TempDir dir;
    writeNumbers(dir, {{"battleRank", 77}});
    SimDriver sim(in(dir, "start"));
    sim.act("clipboard " + save_text::scrambled(plain));
    sim.act(kImport);
    if (extra == 0) {
      EXPECT_EQ(sim.text(kTips), "存档加载成功");
      EXPECT_EQ(sim.keys().at(index()[0]), value);
    } else {
      EXPECT_EQ(sim.text(kTips), "存档文本太长（超过 1048576 个字），存档未改动");
      EXPECT_EQ(sim.keys().at("battleRank"), "77");
    }
  }
}

TEST(SaveTransfer, TheRefusalOfAShortTextNamesBothCounts) {
  TempDir dir;
  SimDriver sim(in(dir, "start"));
  sim.act("clipboard " + save_text::scrambled(plainWith(20)));
  sim.act(kImport);
  EXPECT_EQ(sim.text(kTips), "存档文本有 20 行，本游戏的存档需要 " + std::to_string(index().size()) + " 行：存档未改动");
}

// The text an earlier version exported: the index of that version ends with the names added
// since (which stand just before the last entry) left out.
std::string earlierTextOf(const std::string& text, std::size_t earlierLength) {
  // Needs a whole text of the present index with more than earlierLength lines. With 10 lines and
  // an earlier length of 7, the elements 6 to 8 are erased; 0 to 5 and the last one remain, which
  // makes 7. The last line must be the last element, so splitLines may not add an empty one after
  // the final newline.
  std::vector<std::string> lines = Files::splitLines(save_text::unscrambled(text).value_or(""));
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(earlierLength) - 1, lines.end() - 1);
  std::string plain;
  for (const std::string& line : lines) plain += line + "\n";
  return save_text::scrambled(plain);
}

TEST(SaveTransfer, ATextOfAnEarlierVersionImportsAndResetsTheKeysAddedSince) {
  const std::vector<std::size_t>& earlier = GameData::builtIn().transfer.earlierIndexLengths;
  ASSERT_FALSE(earlier.empty());
  const std::size_t length = earlier.front();
  ASSERT_LT(length, index().size());
  // The last entry of the earlier index has moved back to make room for the new names, so its old
  // position, length - 1, now holds the first of them. With a length of 7 that is element 6.
  const std::string added = index()[length - 1];  // the first name the earlier index lacks
  TempDir source, target;
  writeNumbers(source, {{"battleRank", 12}, {added.c_str(), 40}});
  writeNumbers(target, {{"battleRank", 900}, {added.c_str(), 7}});
  const std::string text = earlierTextOf(exportFrom(source), length);
  SimDriver sim(in(target, "start"));
  // One line more than the earlier length must still be refused: the lengths are matched exactly,
  // not as a minimum. This step needs length + 1 to be no accepted count itself, so the index must
  // have grown by more than one name since then.
  sim.act("clipboard " + save_text::scrambled(plainWith(length + 1)));
  sim.act(kImport);
  EXPECT_EQ(sim.text(kTips), "存档文本有 " + std::to_string(length + 1) + " 行，本游戏的存档需要 " +
                                 std::to_string(index().size()) + " 行：存档未改动");
  sim.act("clipboard " + text);
  sim.act(kImport);
  EXPECT_EQ(sim.text(kTips), "存档加载成功");
  const json keys = sim.keys();
  EXPECT_EQ(keys.at("battleRank"), "12");
  // The target had 7 under this key and the source 40. Finding neither shows that the key was
  // reset, not kept and not filled from a neighbouring line.
  EXPECT_FALSE(keys.contains(added)) << "the earlier version never wrote " << added;
}

TEST(SaveTransfer, AnImportBacksUpTheSaveItReplaces) {
  TempDir source, target;
  writeNumbers(source, {{"battleRank", 3}});
  writeNumbers(target, {{"battleRank", 5000}, {"SoulPrototype", 9}});
  // Taken before any driver opens the folder, so it holds the two numbers and nothing that an
  // import adds.
  const std::map<std::string, std::string> replaced = FileSaveStore(target.path()).snapshot();
  const std::string text = exportFrom(source);
  SimDriver sim(in(target, "start"));
  sim.act("clipboard " + text);
  sim.act(kImport);
  SaveBackups backups(target.path());
  const auto entries = backups.list();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].reason, "import");
  // The transfer file already holds the incoming text: it is written before the text is checked.
  auto backedUp = backups.read(entries[0].number);
  backedUp.erase("SourceTree.");
  EXPECT_EQ(backedUp, replaced);
}

TEST(SaveTransfer, AnImportThatCannotBackUpTheSaveReplacesNothing) {
  TempDir source, target;
  // The source folder is empty, so this text has no battle rank. An import that went on without
  // its backup would remove the 5000 that the last check looks for.
  const std::string text = exportFrom(source);
  writeNumbers(target, {{"battleRank", 5000}});
  // A plain file under the folder's name makes it impossible to create the backup folder, on any
  // platform and whatever the user's rights.
  std::ofstream(target.path() / SaveBackups::kFolder) << "a file where the backup folder should be";
  SimDriver sim(in(target, "start"));
  sim.act("clipboard " + text);
  sim.act(kImport);
  EXPECT_EQ(sim.text(kTips), "无法备份当前存档，存档未改动");
  EXPECT_EQ(sim.keys().at("battleRank"), "5000");
}

TEST(SaveTransfer, TheSaveTextOfOneHostIsTheClipboardLineOfTheSim) {
  TempDir dir;
  SimDriver sim(in(dir, "start"));
  sim.act(kExport);
  const json answer = sim.run("clipboard");
  ASSERT_TRUE(answer.contains("clipboard"));
  const std::string text = answer.at("clipboard");
  ASSERT_FALSE(text.empty());
  // Every character is an ideograph: a save text survives any clipboard.
  const auto units = save_text::toUtf16(text);
  ASSERT_TRUE(units.has_value());
  // Tested unit by unit, as bytes of the UTF-8 text would say nothing about the range. The cast
  // makes a failure print the number of the unit.
  for (char16_t u : *units) EXPECT_TRUE(u >= 0x4E0A && u <= 0x4E7E) << static_cast<int>(u);
}

// --- Backups ----------------------------------------------------------------------------------

TEST(SaveBackupsInPlay, EachReincarnationIsBackedUpWithTheLifeItEnds) {
  TempDir dir;
  const auto data = dir.path() / "short-life.json";
  std::ofstream(data) << R"({"player": {"lifetime": 2}})";
  SimOptions options = in(dir);
  options.dataFile = data.string();
  {
    SimDriver sim(options);
    sim.click("BattleSystem.AutoCombat");
    sim.click("BattleSystem.Battle");
    sim.wait(25);
    ASSERT_TRUE(sim.interactable("BattleSystem.Button轮回"));
    sim.click("BattleSystem.Button轮回");
    sim.wait(0.5);
    // The reset has reached the save by now, so the count of 2 found in the backup below can only
    // come from a copy made before it.
    EXPECT_EQ(sim.keys().at("battleCount"), "0");
  }
  SaveBackups backups(dir.path());
  const auto entries = backups.list();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].reason, "reincarnation");
  EXPECT_EQ(backups.read(entries[0].number).at("battleCount"), "2") << "the spent life, before its reset";
}

// The automatic sacrifice after a reincarnation runs in the reincarnation's frame: the save that
// both change is backed up once, under the reincarnation.
TEST(SaveBackupsInPlay, ChangesOfOneFrameAreBackedUpOnceUnderTheFirst) {
  TempDir dir;
  // Strong enough for the start to keep the battle rank: a rank it cuts is stored cut.
  writeNumbers(dir, {{"soulRank", 1e12}, {"battleRank", 5000}});
  SimDriver sim(in(dir));
  sim.wait(0.1);
  // Counted after the start, so that the comparison below covers just what the two calls add.
  const std::size_t before = backupCount(dir);
  // Both calls are made directly, with no wait between them, so they fall into the same frame.
  // Clicks with a wait in between would give two frames and test something else.
  sim.screen().prestige().recurrentSystem.ProcessRecurrent();
  sim.screen().prestige().immoSystem.ExecuteImmo();
  sim.wait(0.1);
  SaveBackups backups(dir.path());
  const auto entries = backups.list();
  ASSERT_EQ(entries.size(), before + 1);
  EXPECT_EQ(entries[0].reason, "reincarnation");
  EXPECT_EQ(backups.read(entries[0].number).at("battleRank"), "5000");
  // The copy has neither change in it: the old battle rank is still there, and the flag that the
  // sacrifice sets is not.
  EXPECT_FALSE(backups.read(entries[0].number).contains("HasImmo"));
}

TEST(SaveBackupsInPlay, ASacrificeIsBackedUp) {
  TempDir dir;
  writeNumbers(dir, {{"soulRank", 1e12}, {"battleRank", 5000}});
  SimDriver sim(in(dir));
  sim.click("BottomBtn[Soul].button");
  sim.click("SoulUIBottonBtn[Immo].button");
  sim.wait(0.5);
  ASSERT_TRUE(sim.interactable("ImmoSystem.ImmoBtn"));
  sim.click("ImmoSystem.ImmoBtn");
  sim.wait(0.1);
  SaveBackups backups(dir.path());
  const auto entries = backups.list();
  ASSERT_FALSE(entries.empty());
  // The list begins with the newest backup, so entry 0 is the one this sacrifice made.
  EXPECT_EQ(entries[0].reason, "sacrifice");
  EXPECT_EQ(backups.read(entries[0].number).at("battleRank"), "5000");
  // The sacrifice is what first writes SoulPrototype, so its absence shows that the copy was made
  // before the grant.
  EXPECT_FALSE(backups.read(entries[0].number).contains("SoulPrototype"));
}

TEST(SaveBackupsInPlay, ASublimationIsBackedUpOnceWithTheSacrificeLayerItThrowsAway) {
  TempDir dir;
  {
    FileSaveStore store(dir.path());
    store.writeDouble("SoulPrototype", 7);
    store.writeBool("HasImmo", true);
  }
  SimDriver sim(in(dir));
  sim.wait(0.1);
  const std::size_t before = backupCount(dir);
  // Called directly, so the fifth void boss that the button waits for does not have to be beaten
  // in the prepared save.
  sim.screen().prestige().sublimationSystem.ExecuteSublimation();
  sim.wait(0.1);
  EXPECT_EQ(sim.keys().at("HasSublimation"), "true");
  SaveBackups backups(dir.path());
  const auto entries = backups.list();
  // The sublimation's own sacrifice takes no second copy of the same save.
  ASSERT_EQ(entries.size(), before + 1);
  EXPECT_EQ(entries[0].reason, "sublimation");
  EXPECT_EQ(backups.read(entries[0].number).at("SoulPrototype"), "7");
  EXPECT_FALSE(backups.read(entries[0].number).contains("HasSublimation"));

  // A sacrifice after it is backed up as ever.
  sim.screen().prestige().immoSystem.ExecuteImmo();
  sim.wait(0.1);
  const auto after = backups.list();
  ASSERT_EQ(after.size(), before + 2);
  EXPECT_EQ(after[0].reason, "sacrifice");
}

// Automatic sublimation repeats once a second in the last game: the repeats within five minutes
// keep the backup from before the first, so that the ten kept ones reach back further than ten
// seconds; one after that is backed up again.
TEST(SaveBackupsInPlay, AChangeRepeatedWithinFiveMinutesKeepsTheBackupFromBeforeTheFirst) {
  TempDir dir;
  {
    FileSaveStore store(dir.path());
    store.writeDouble("SoulPrototype", 7);
    store.writeBool("HasImmo", true);
  }
  SimDriver sim(in(dir));
  sim.wait(0.1);
  SaveBackups backups(dir.path());
  // Reads the list anew at each call and keeps the sublimations, so a backup taken for another
  // reason cannot disturb the counts.
  auto sublimationBackups = [&] {
    std::vector<SaveBackups::Entry> entries;
    for (const auto& e : backups.list())
      if (e.reason == "sublimation") entries.push_back(e);
    return entries;
  };
  auto& sublimation = sim.screen().prestige().sublimationSystem;
  sublimation.ExecuteSublimation();
  sim.wait(1);
  sublimation.ExecuteSublimation();
  // With 300 seconds for kRepeatSeconds, the calls come at about 0, 1 and 299 seconds, and the
  // last one further down at about 301. That one is just two seconds after the third and is backed
  // up all the same, so the time runs from the backup taken and is not prolonged by the repeats.
  sim.wait(SaveBackupSystem::kRepeatSeconds - 2);
  sublimation.ExecuteSublimation();
  sim.wait(0.1);
  ASSERT_EQ(sublimationBackups().size(), 1u);
  EXPECT_EQ(backups.read(sublimationBackups()[0].number).at("SoulPrototype"), "7") << "the save before the first";

  sim.wait(2);
  sublimation.ExecuteSublimation();
  sim.wait(0.1);
  const auto after = sublimationBackups();
  ASSERT_EQ(after.size(), 2u);
  // The second copy already has the flag that the first sublimation set, so it is a new picture of
  // the save and not the old one listed again.
  EXPECT_EQ(backups.read(after[0].number).at("HasSublimation"), "true");
}

TEST(SaveBackupsInPlay, AnHourOfPlayIsBackedUpAndTheListHidesFromTheSaveKeys) {
  TempDir dir;
  SimOptions options = in(dir);
  // Frames of one second make an hour 3600 steps. The check after 3599 seconds and the one after
  // 3601 enclose the moment of the backup.
  options.frame = 1.0;
  SimDriver sim(options);
  sim.wait(3599);
  EXPECT_EQ(backupCount(dir), 0u);
  sim.wait(2);
  const auto entries = SaveBackups(dir.path()).list();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].reason, "hourly");
  const json keys = sim.keys();
  // The backups lie inside the save folder, under a name that starts with a dot. Were they listed
  // as keys, they would be taken for part of the save.
  for (const auto& [key, value] : keys.items()) EXPECT_FALSE(key.starts_with(".")) << key;
  sim.click("BottomBtn[Settings].button");
  EXPECT_TRUE(sim.visible("SaveBackupSystem.Entry[0]"));
  EXPECT_TRUE(sim.text("SaveBackupSystem.Entry[0]").starts_with("#1 每小时")) << sim.text("SaveBackupSystem.Entry[0]");
  EXPECT_FALSE(sim.visible("SaveBackupSystem.Entry[1]"));
}

TEST(SaveBackupsInPlay, TheSettingsPageRestoresABackupAfterAConfirmationAndBacksUpTheSaveItReplaces) {
  TempDir dir;
  std::map<std::string, std::string> old;
  {
    FileSaveStore store(dir.path());
    store.writeDouble("battleRank", 12);
    // The backup holds the rank 12 alone. The two writes after it change one key and add another,
    // so the restore has to do both: put a value back and remove a key.
    SaveBackups(dir.path()).take(store.snapshot(), "hourly", DateTime{1766400000000});
    old = store.snapshot();
    store.writeDouble("battleRank", 7000);
    store.writeDouble("SoulPrototype", 4);
  }
  SimDriver sim(in(dir));
  sim.click("BottomBtn[Settings].button");
  sim.click("SaveBackupSystem.Entry[0]");
  ASSERT_TRUE(sim.visible("SaveBackupSystem.ConfirmPanel"));
  sim.click("SaveBackupSystem.CancelBtn");
  EXPECT_FALSE(sim.visible("SaveBackupSystem.ConfirmPanel"));
  EXPECT_EQ(sim.keys().at("battleRank"), "7000") << "a cancel restores nothing";

  sim.click("SaveBackupSystem.Entry[0]");
  sim.click("SaveBackupSystem.ConfirmBtn");
  sim.wait(0.1);
  EXPECT_EQ(sim.host().game().current().name(), "start") << "the game starts afresh on the restored save";
  EXPECT_EQ(sim.text(kTips), "已恢复存档备份 #1");
  const json keys = sim.keys();
  EXPECT_EQ(keys, json(old)) << "exactly the backed-up save: keys it lacks are gone";
  // Nothing of the ended game writes afterwards.
  sim.wait(5);
  // A controller that outlived the restart would write its old numbers over the restored save
  // within these seconds.
  EXPECT_EQ(sim.keys(), keys);
  SaveBackups backups(dir.path());
  const auto entries = backups.list();
  // One is the prepared backup, the other the save that the restore replaced, so a restore chosen
  // by mistake can be undone.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].reason, "restore");
  const auto replaced = backups.read(entries[0].number);
  EXPECT_EQ(replaced.at("battleRank"), "7000");
  EXPECT_EQ(replaced.at("SoulPrototype"), "4");
}

TEST(SaveBackupsInPlay, TheCommandLineListsAndRestoresABackup) {
  TempDir dir;
  {
    FileSaveStore store(dir.path());
    store.writeDouble("battleRank", 33);
    SaveBackups(dir.path()).take(store.snapshot(), "sacrifice", DateTime{1766400000000});
    store.writeDouble("battleRank", 66);
  }
  // The result is an exit code: 0 when the command was carried out, 1 when it was refused. The
  // first backup in a folder has the number 1, so 9 names none here.
  BackupsOptions list{.dataDir = dir.path().string(), .action = "list", .number = 0};
  EXPECT_EQ(runBackups(list), 0);
  BackupsOptions missing{.dataDir = dir.path().string(), .action = "restore", .number = 9};
  EXPECT_EQ(runBackups(missing), 1);
  EXPECT_EQ(FileSaveStore(dir.path()).readDouble("battleRank"), 66.0) << "a refused restore changes nothing";
  BackupsOptions restore{.dataDir = dir.path().string(), .action = "restore", .number = 1};
  EXPECT_EQ(runBackups(restore), 0);
  EXPECT_EQ(FileSaveStore(dir.path()).readDouble("battleRank"), 33.0);
  const auto entries = SaveBackups(dir.path()).list();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].reason, "restore");
  EXPECT_EQ(SaveBackups(dir.path()).read(entries[0].number).at("battleRank"), "66");
}

// A mistyped --data-dir is no empty save folder: both commands say so, and no folder is made.
TEST(SaveBackupsInPlay, TheCommandLineRefusesAFolderThatDoesNotExistAndMakesNone) {
  TempDir dir;
  const std::filesystem::path typo = dir.path() / "lunhiu";
  // Both actions run on the same missing path, and its absence is checked after each, so a folder
  // made by the listing would not go unnoticed.
  for (const char* action : {"list", "restore"}) {
    SCOPED_TRACE(action);
    BackupsOptions options{.dataDir = typo.string(), .action = action, .number = 1};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runBackups(options), 1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("there is no save folder " + typo.string()), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(typo));
  }
}

// A game on the folder would write its own state over a restored save with its next write.
TEST(SaveBackupsInPlay, TheCommandLineRefusesARestoreWhileAGameRunsOnTheFolderAndRestoresAfterIt) {
  TempDir dir;
  {
    FileSaveStore store(dir.path());
    store.writeDouble("battleRank", 33);
    SaveBackups(dir.path()).take(store.snapshot(), "sacrifice", DateTime{1766400000000});
    store.writeDouble("battleRank", 66);
  }
  BackupsOptions restore{.dataDir = dir.path().string(), .action = "restore", .number = 1};
  {
    // This driver holds the folder until the block ends. The same restore is refused inside the
    // block and succeeds after it, so nothing but the running game stood in its way.
    SimDriver sim(in(dir));
    sim.wait(0.1);
    const std::size_t before = backupCount(dir);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runBackups(restore), 1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("in use by a running game"), std::string::npos) << said;
    EXPECT_NE(said.find("nothing was restored"), std::string::npos) << said;
    EXPECT_EQ(backupCount(dir), before) << "a refused restore backs up nothing either";
  }
  EXPECT_EQ(runBackups(restore), 0);
  EXPECT_EQ(FileSaveStore(dir.path()).readDouble("battleRank"), 33.0);
}

// Two games on one folder overwrite each other's keys: the second host does not start.
TEST(DataFolderInPlay, ASecondHostOnTheFolderIsRefusedAndOneMayStartOnceTheFirstEnds) {
  TempDir dir;
  {
    SimDriver first(in(dir));
    EXPECT_THROW(HeadlessHost second(in(dir)), DataFolderBusy);
    ServeOptions serve;
    serve.dataDir = dir.path().string();
    serve.port = 0;
    // The server is refused by the same exception as the headless host. Port 0 lets the system
    // choose a free port, so a port already taken cannot be the reason for a failure here.
    EXPECT_THROW(runServe(serve), DataFolderBusy);
    first.wait(0.1);  // the first plays on
  }
  // The hold on the folder ends with its owner; nothing has to be cleaned up by hand before the
  // next start.
  EXPECT_NO_THROW(HeadlessHost again(in(dir)));
}

// --- Developer calculators -----------------------------------------------------------------

TEST(DeveloperCalculators, TheSaveClearEndsTheRunningGameSoNothingWritesIntoTheClearedSave) {
  TempDir dir;
  SimDriver sim(in(dir));
  sim.click("BattleSystem.AutoCombat");
  sim.click("BattleSystem.Battle");
  sim.wait(10);
  ASSERT_FALSE(sim.keys().empty());
  const json answer = sim.run("calc 清楚存档");
  EXPECT_EQ(answer, json({{"log", json::array()}}));
  EXPECT_EQ(sim.host().game().current().name(), "start");
  EXPECT_EQ(sim.keys(), json::object());
  sim.wait(10);
  EXPECT_EQ(sim.keys(), json::object()) << "no controller of the ended game wrote again";
  // The clear takes a backup first and leaves the backups alone. With an empty list, at(0) throws
  // and fails the test instead of reading past the end.
  EXPECT_EQ(SaveBackups(dir.path()).list().at(0).reason, "clear");
}

TEST(DeveloperCalculators, EachCalculatorLogsItsNumbers) {
  TempDir dir;
  SimDriver sim(in(dir));
  struct Case {
    std::string command;
    std::vector<std::string> log;
  };
  // The numbers are compared as text, so their formatting counts too. The digit count drops the
  // fraction and measures what is left as written: 12345.9 gives 12345 with 5 characters, and -7.5
  // gives -7 with 2, the sign included.
  const std::vector<Case> cases = {
      {"calc 计算下一挑战区域的等级 0", {"标准等级经验=0, 等级: 0 的挑战等级为 0"}},
      {"calc 计算下一挑战区域的等级 1", {"标准等级经验=1, 等级: 1 的挑战等级为 13.375"}},
      {"calc 计算平均等级 1", {"等级: 1 在5场战斗结束的平均等级为 9.549999999999999"}},
      {"calc 除法", {"1"}},
      {"calc 计算Double位数 12345.9", {"12345", "5"}},
      {"calc 计算Double位数 -7.5", {"-7", "2"}},
      {"calc 开根运算 16.99", {"16"}},
      {"calc ShowEnumName 1", {"VoidBOSS04"}},
      {"calc ShowEnumName", {"VoidBOSS03"}},
  };
  for (const Case& c : cases) EXPECT_EQ(sim.run(c.command), json({{"log", c.log}})) << c.command;
  // An unknown name and an argument that is no number both come back as an error in the answer,
  // and the driver goes on to the next command.
  EXPECT_TRUE(sim.run("calc 没有这个").contains("error"));
  EXPECT_TRUE(sim.run("calc 除法 abc").contains("error"));
  const json now = sim.run("calc Now").at("log");
  // These lines depend on the clock, so their number and how two of them begin are checked, not
  // their whole text.
  ASSERT_EQ(now.size(), 3u);
  EXPECT_TRUE(now[0].get<std::string>().starts_with("当前时区的时间: "));
  EXPECT_TRUE(now[2].get<std::string>().starts_with("总差"));
}

}  // namespace
}  // namespace lunhui
