// The save store under bad values, failed writes, kills and frames.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/save_journal.h"
#include "platform/save_store.h"
#include "support/faulty_file_ops.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

namespace fs = std::filesystem;

// The step given to each tick of the frame loop here, in seconds: one frame at 60 a second, about
// 0.0167.
constexpr double kFrame = 1.0 / 60.0;

// Reads the bytes as they lie on disk, past the store. A file that cannot be opened gives an empty
// string, not an error, so a comparison with a non-empty text fails for a missing file too.
std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Writes past the store, replacing what the file held. The stream lives only for this statement,
// so the file is closed before a store looks at it. It makes no folders: with a missing parent the
// text is lost without an error, hence the create_directories calls before a journal is put down.
void putFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Counts the regular files directly in the folder, not those further down. The iterator throws
// when the folder does not exist, so a count of 0 also says that the folder is there.
std::size_t filesIn(const fs::path& folder) {
  std::size_t n = 0;
  for (const auto& entry : fs::directory_iterator(folder)) n += entry.is_regular_file() ? 1 : 0;
  return n;
}

// --- Valid ranges ---------------------------------------------------------------------------

TEST(SaveRanges, AValueOutsideItsRangeReadsAsAbsentWithOneWarning) {
  enum class Kind { Double, Int, Long, Enum };
  struct Case {
    const char* stored;
    Kind kind;
    double low, high;  // the range (converted to the kind's type)
    bool present;
  };
  // The largest finite double, so -kMax to kMax takes in every finite number and leaves out both
  // infinities.
  constexpr double kMax = 1.7976931348623157e308;
  // 5e-324 is the smallest double above zero, so as a low bound it turns "at least" into "more
  // than zero": 0 is out, 5e-324 itself is in. The text "-0" passes a range that starts at 0
  // because the two zeros compare equal.
  const Case cases[] = {
      {"nan", Kind::Double, -kMax, kMax, false},
      {"inf", Kind::Double, -kMax, kMax, false},
      {"-inf", Kind::Double, -kMax, kMax, false},
      {"1e308", Kind::Double, -kMax, kMax, true},
      {"-5", Kind::Double, 0, kMax, false},
      {"0", Kind::Double, 0, kMax, true},
      {"-0", Kind::Double, 0, kMax, true},
      {"0", Kind::Double, 5e-324, kMax, false},  // positive()
      {"5e-324", Kind::Double, 5e-324, kMax, true},
      {"-5", Kind::Int, 0, 2147483647, false},
      {"2147483647", Kind::Int, 0, 2147483647, true},
      {"-1", Kind::Long, 0, 9e18, false},
      {"99", Kind::Enum, 0, 3, false},
      {"-1", Kind::Enum, 0, 3, false},
      {"3", Kind::Enum, 0, 3, true},
  };
  for (const Case& c : cases) {
    MemorySaveStore store;
    store.putRaw("k", c.stored);
    // Starts after the value is in place, so the warnings counted below come from the read alone.
    log::LogCapture capture;
    bool present = false;
    switch (c.kind) {
      case Kind::Double: present = store.readDouble("k", DoubleRange{c.low, c.high}).has_value(); break;
      case Kind::Int:
        present = store.readInt("k", IntRange{static_cast<std::int32_t>(c.low), static_cast<std::int32_t>(c.high)})
                      .has_value();
        break;
      case Kind::Long:
        // The high bound of 9e18 lies under the largest 64-bit integer, about 9.22e18, so the cast
        // from double is defined.
        present = store.readLong("k", LongRange{static_cast<std::int64_t>(c.low), static_cast<std::int64_t>(c.high)})
                      .has_value();
        break;
      case Kind::Enum:
        present = store.readEnum("k", IntRange{static_cast<std::int32_t>(c.low), static_cast<std::int32_t>(c.high)})
                      .has_value();
        break;
    }
    EXPECT_EQ(present, c.present) << c.stored;
    EXPECT_EQ(capture.warnings().size(), c.present ? 0u : 1u) << c.stored;
    if (!c.present && !capture.warnings().empty()) {
      EXPECT_NE(capture.warnings()[0].find("\"k\""), std::string::npos) << capture.warnings()[0];
    }
  }
}

// Tries the edges: 0 is in nonNegative() but in neither positive(), and between(0, 3) holds 3 but
// not 4, so its high end belongs to it.
TEST(SaveRanges, TheNamedRangesHoldWhatTheirNamesSay) {
  EXPECT_FALSE(DoubleRange::any().contains(std::nan("")));
  EXPECT_FALSE(DoubleRange::any().contains(HUGE_VAL));
  EXPECT_TRUE(DoubleRange::nonNegative().contains(0));
  EXPECT_FALSE(DoubleRange::positive().contains(0));
  EXPECT_TRUE(IntRange::positive().contains(1));
  EXPECT_FALSE(IntRange::positive().contains(0));
  EXPECT_TRUE(IntRange::between(0, 3).contains(3));
  EXPECT_FALSE(IntRange::between(0, 3).contains(4));
}

// --- Unreadable keys ------------------------------------------------------------------------

class FileStoreFaults : public ::testing::Test {
 protected:
  // emplace destroys a store already held before it builds the next, so two stores of the fixture
  // never share the folder. The store works through ops, which lets a test make its file
  // operations fail or count them.
  FileSaveStore& open(bool sync = false) {
    store.emplace(dir.path(), FileSaveStore::Options{.sync = sync, .ops = &ops});
    return *store;
  }
  // Closing the old store first means that what the new one reads comes from the folder and not
  // from values held in memory. Faults set on ops stay in force across it.
  FileSaveStore& reopen() {
    store.reset();
    return open();
  }
  // Members are destroyed in reverse order: the store goes first, while the folder and the file
  // operations its closing commit may need still exist. Keep it declared last.
  TempDir dir;
  FaultyFileOps ops;
  std::optional<FileSaveStore> store;
};

// The fault is set after the store has opened, so it meets the read under test and not the start.
// The key still counts as existing, which tells a blocked file from a missing one, and the one
// warning is the total for both calls.
TEST_F(FileStoreFaults, AFileThatCannotBeReadReadsAsAbsentWithOneWarningAndStillExists) {
  putFile(dir.path() / "soulRank", "42");
  FileSaveStore& s = open();
  ops.failReads(std::make_error_code(std::errc::permission_denied));
  log::LogCapture capture;
  EXPECT_TRUE(s.exists("soulRank"));
  EXPECT_FALSE(s.readDouble("soulRank", DoubleRange::nonNegative()).has_value());
  ASSERT_EQ(capture.warnings().size(), 1u);
  EXPECT_NE(capture.warnings()[0].find("cannot be read"), std::string::npos) << capture.warnings()[0];
}

TEST_F(FileStoreFaults, AKeyThatIsAFolderReadsAsAbsentWithOneWarning) {
  fs::create_directory(dir.path() / "HealthStone");
  FileSaveStore& s = open();
  log::LogCapture capture;
  EXPECT_FALSE(s.readDouble("HealthStone", DoubleRange::nonNegative()).has_value());
  EXPECT_EQ(capture.warnings().size(), 1u);
  EXPECT_FALSE(s.snapshot().contains("HealthStone"));
}

// --- Failed writes --------------------------------------------------------------------------

TEST_F(FileStoreFaults, AKeyThatIsAFolderKeepsItsValueTheOthersLandAndItLandsOnceTheFolderIsGone) {
  FileSaveStore& s = open();
  // A folder now sits where the file of this key has to go, so this key fails while its neighbours
  // can still land.
  fs::create_directory(dir.path() / "HealthStone");
  int changes = 0;
  s.onStatusChange().add([&] { ++changes; });
  log::LogCapture capture;
  // No frame loop is attached, so the write tries to land at once and the status can be checked on
  // the next line.
  s.writeDouble("HealthStone", 7);  // no exception
  EXPECT_EQ(s.status().fault, SaveFault::NotAFile);
  EXPECT_NE(s.status().detail.find("\"HealthStone\""), std::string::npos) << s.status().detail;
  EXPECT_FALSE(s.status().notice().empty());
  EXPECT_EQ(s.readDouble("HealthStone", DoubleRange::nonNegative()), 7);  // held in memory
  EXPECT_EQ(filesIn(dir.path() / FileSaveStore::kTempFolder), 0u);  // the refused temporary file is gone
  s.writeDouble("AttackStone", 3);
  EXPECT_EQ(fileText(dir.path() / "AttackStone"), "3");
  // Replaces the held 7, so the value that lands once the folder is gone must be the newest one,
  // 8.
  s.writeDouble("HealthStone", 8);
  EXPECT_EQ(capture.warnings().size(), 1u);  // one line for one cause, however often it is retried
  EXPECT_EQ(changes, 1);

  fs::remove(dir.path() / "HealthStone");
  // Writing another key is enough to retry the held one: HealthStone lands without being written
  // again.
  s.writeDouble("DefenseStone", 1);
  EXPECT_TRUE(s.status().ok());
  EXPECT_EQ(s.status().unsavedKeys, 0u);
  EXPECT_EQ(fileText(dir.path() / "HealthStone"), "8");
  // The two changes are from ok to NotAFile and back to ok; the failed retries in between, with
  // the same cause, did not count.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(capture.infos().size(), 1u);
  EXPECT_EQ(reopen().readDouble("HealthStone", DoubleRange::nonNegative()), 8);
}

TEST_F(FileStoreFaults, AFolderThatCannotBeWrittenKeepsEveryValueAndTheNextWriteAfterItIsFixedSavesThemAll) {
  struct Case {
    std::errc error;
    SaveFault fault;
  };
  for (Case c : {Case{std::errc::read_only_file_system, SaveFault::ReadOnly},
                 Case{std::errc::permission_denied, SaveFault::ReadOnly},
                 Case{std::errc::no_space_on_device, SaveFault::DiskFull}, Case{std::errc::io_error, SaveFault::Other}}) {
    TempDir folder;
    FaultyFileOps faulty;
    FileSaveStore s(folder.path(), FileSaveStore::Options{.sync = true, .ops = &faulty});
    // Lands before the faults begin, so the disk has an old value that the failed writes must
    // leave alone.
    s.writeDouble("soulRank", 1);
    faulty.failAll(std::make_error_code(c.error));
    log::LogCapture capture;
    s.writeDouble("soulRank", 2);
    s.writeDouble("RecurrentNumber", 5);
    s.remove("curRank");
    EXPECT_EQ(s.status().fault, c.fault) << s.status().detail;
    // Two held values and one held removal make three; the removal of curRank counts although this
    // test never wrote that key.
    EXPECT_EQ(s.status().unsavedKeys, 3u);
    EXPECT_EQ(capture.warnings().size(), 1u);
    EXPECT_EQ(s.readDouble("soulRank", DoubleRange::nonNegative()), 2);
    EXPECT_EQ(s.snapshot().at("RecurrentNumber"), "5");
    EXPECT_EQ(fileText(folder.path() / "soulRank"), "1");  // the disk is as it was

    faulty.heal();
    // One write after the repair carries the three held changes with it, so four keys are settled
    // by a single call.
    s.writeDouble("battleRank", 9);
    EXPECT_TRUE(s.status().ok());
    // A second store without the faulty operations reads the folder itself, so the values compared
    // are those on disk and not those s has in memory.
    FileSaveStore reopened(folder.path());
    EXPECT_EQ(reopened.snapshot(), (std::map<std::string, std::string>{
                                       {"soulRank", "2"}, {"RecurrentNumber", "5"}, {"battleRank", "9"}}));
    EXPECT_EQ(filesIn(folder.path() / FileSaveStore::kTempFolder), 0u);
    EXPECT_EQ(filesIn(folder.path() / FileSaveStore::kJournalFolder), 0u);
  }
}

// Only the frames drive the retry: the write fails in the tick, and after heal() nothing but the
// advancing loop gives the store a chance to try again.
TEST_F(FileStoreFaults, AFailedWriteIsRetriedAtALaterFrameEndWithoutANewWrite) {
  FrameLoop loop;
  FileSaveStore& s = open();
  s.commitAtEndOfFrames(loop);
  ops.failAll(std::make_error_code(std::errc::no_space_on_device));
  s.writeDouble("HealthStone", 4);
  loop.tick(kFrame);
  EXPECT_EQ(s.status().fault, SaveFault::DiskFull);
  ops.heal();
  loop.advance(2.0);  // the waits between retries grow, to about a second at most
  EXPECT_TRUE(s.status().ok());
  EXPECT_EQ(fileText(dir.path() / "HealthStone"), "4");
}

// The status has two sources, the store's own writes and a copy reported through setCopyStatus.
// The store's own fault hides the copy's, which shows again once the writes land, and only with
// both clear is the status ok.
TEST_F(FileStoreFaults, AFailedCopyElsewhereIsAFaultOfSavingUntilACopyLandsAndTheStoresOwnFaultComesFirst) {
  FileSaveStore& s = open();
  int changes = 0;
  s.onStatusChange().add([&] { ++changes; });
  log::LogCapture capture;
  s.setCopyStatus({SaveFault::DiskFull, "cannot copy the save (quota)", 0});
  EXPECT_EQ(s.status().fault, SaveFault::DiskFull);
  EXPECT_EQ(s.status().detail, "cannot copy the save (quota)");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(capture.warnings().size(), 1u);

  ops.failAll(std::make_error_code(std::errc::read_only_file_system));
  s.writeDouble("HealthStone", 4);
  EXPECT_EQ(s.status().fault, SaveFault::ReadOnly) << "the store's own failure is the one shown";
  EXPECT_EQ(s.status().unsavedKeys, 1u);
  ops.heal();
  s.writeDouble("HealthStone", 5);
  EXPECT_EQ(s.status().fault, SaveFault::DiskFull) << "the copy still fails";
  EXPECT_EQ(s.status().unsavedKeys, 0u);
  // Copy fault, then the store's own fault, then the copy fault again: three changes, the last one
  // without any new call to setCopyStatus.
  EXPECT_EQ(changes, 3);

  s.setCopyStatus({});
  EXPECT_TRUE(s.status().ok());
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(capture.infos().size(), 1u);
}

// --- Frames ---------------------------------------------------------------------------------

TEST_F(FileStoreFaults, TheWritesOfAFrameReachTheFolderAtItsEndAndAreReadBeforeThat) {
  FrameLoop loop;
  FileSaveStore& s = open(true);
  s.commitAtEndOfFrames(loop);
  // Runs inside the tick below, before the commit at its end, so the checks in it see the writes
  // held in memory and the folder still without them.
  loop.post([&] {
    s.writeDouble("soulRank", 50);
    s.writeDouble("curRank", 1);
    EXPECT_FALSE(fs::exists(dir.path() / "soulRank"));
    EXPECT_EQ(s.readDouble("soulRank", DoubleRange::nonNegative()), 50);
    EXPECT_EQ(s.snapshot().at("curRank"), "1");
  });
  loop.tick(kFrame);
  EXPECT_EQ(fileText(dir.path() / "soulRank"), "50");
  EXPECT_EQ(fileText(dir.path() / "curRank"), "1");
  // The journal must be gone once its writes have landed, since one left behind is applied again
  // at the next start.
  EXPECT_FALSE(fs::exists(dir.path() / FileSaveStore::kJournalFolder / FileSaveStore::kJournalFile));
  // A write between frames lands at the end of the next one.
  s.writeDouble("soulRank", 60);
  EXPECT_EQ(fileText(dir.path() / "soulRank"), "50");
  loop.tick(kFrame);
  EXPECT_EQ(fileText(dir.path() / "soulRank"), "60");
}

// A write of the value a key holds (landed or still held for the frame) touches no file; a new
// value lands as before, -0 over 0 included (the texts differ).
TEST_F(FileStoreFaults, AWriteOfTheValueAKeyHoldsLandsNothing) {
  FrameLoop loop;
  FileSaveStore& s = open(true);
  s.commitAtEndOfFrames(loop);
  // These first values land before the table runs, so the cases that repeat them have something
  // equal to meet.
  s.writeLong("长剑Own", 3);
  s.writeBool("IsAutoCombating", true);
  s.writeDouble("soulRank", 0.1);
  loop.tick(kFrame);
  struct Case {
    const char* name;
    std::function<void()> write;
    bool lands;
  };
  // The cases share one store and build on each other, so their order matters: "-0 over 0" needs
  // the 0 written just before it, and "-0 again" needs the -0.
  const Case cases[] = {
      {"the same count", [&] { s.writeLong("长剑Own", 3); }, false},
      {"the same switch", [&] { s.writeBool("IsAutoCombating", true); }, false},
      {"the same double", [&] { s.writeDouble("soulRank", 0.1); }, false},
      {"the same count twice in a frame", [&] { s.writeLong("长剑Own", 3), s.writeLong("长剑Own", 3); }, false},
      {"another count", [&] { s.writeLong("长剑Own", 4); }, true},
      {"a new key", [&] { s.writeInt("UpgradeCount", 0); }, true},
      {"0", [&] { s.writeDouble("soulRank", 0); }, true},
      {"-0 over 0", [&] { s.writeDouble("soulRank", -0.0); }, true},
      {"-0 again", [&] { s.writeDouble("soulRank", -0.0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the count covers its own write and the tick that would land it.
    ops.resetCount();
    c.write();
    loop.tick(kFrame);
    EXPECT_EQ(ops.count() > 0, c.lands) << ops.count() << " file operations";
  }
  EXPECT_EQ(reopen().snapshot(), (std::map<std::string, std::string>{
                                     {"长剑Own", "4"}, {"IsAutoCombating", "true"}, {"soulRank", "-0"}, {"UpgradeCount", "0"}}));
}

TEST_F(FileStoreFaults, AStoreClosedBeforeTheFrameEndsLandsItsWrites) {
  FrameLoop loop;
  open().commitAtEndOfFrames(loop);
  store->writeInt("battleCount", 3);
  // No tick has run since the write, so it is closing the store that lands it.
  store.reset();
  EXPECT_EQ(fileText(dir.path() / "battleCount"), "3");
  loop.tick(kFrame);  // the commit it had scheduled finds the store gone and does nothing
}

TEST_F(FileStoreFaults, StrayTemporaryFilesAreRemovedAtStart) {
  // putFile makes no folders, so a store runs first and leaves its temporary folder for the stray
  // files.
  open().writeDouble("soulRank", 1);
  store.reset();
  putFile(dir.path() / FileSaveStore::kTempFolder / "123-0.tmp", "half a val");
  putFile(dir.path() / FileSaveStore::kTempFolder / "123-1.tmp", "");
  open();
  EXPECT_EQ(filesIn(dir.path() / FileSaveStore::kTempFolder), 0u);
  EXPECT_EQ(store->snapshot(), (std::map<std::string, std::string>{{"soulRank", "1"}}));
}

// Sets up the folder as a kill leaves it when the journal is written but its changes have not
// landed. The files still hold the old values, and the nullopt entry is a removal, so battleCount
// must vanish although its file holds 4.
TEST_F(FileStoreFaults, AJournalLeftByAKillIsLandedAtTheNextStart) {
  putFile(dir.path() / "soulRank", "10");
  putFile(dir.path() / "curRank", "50");
  fs::create_directories(dir.path() / FileSaveStore::kJournalFolder);
  putFile(dir.path() / FileSaveStore::kJournalFolder / FileSaveStore::kJournalFile,
          journalText({{"soulRank", "50"}, {"curRank", "1"}, {"battleCount", std::nullopt}}));
  putFile(dir.path() / "battleCount", "4");
  EXPECT_EQ(open().snapshot(), (std::map<std::string, std::string>{{"soulRank", "50"}, {"curRank", "1"}}));
  EXPECT_FALSE(fs::exists(dir.path() / FileSaveStore::kJournalFolder / FileSaveStore::kJournalFile));
  EXPECT_EQ(fileText(dir.path() / "soulRank"), "50");
}

TEST_F(FileStoreFaults, APartOfAJournalIsDroppedAndTheSaveStaysAsBeforeItsFrame) {
  putFile(dir.path() / "soulRank", "10");
  const std::string whole = journalText({{"soulRank", "50"}, {"curRank", "1"}});
  fs::create_directories(dir.path() / FileSaveStore::kJournalFolder);
  // Three bytes short is enough to refuse the whole journal: soulRank stays at 10 and curRank does
  // not appear, so a frame's writes land together or not at all.
  putFile(dir.path() / FileSaveStore::kJournalFolder / FileSaveStore::kJournalFile, whole.substr(0, whole.size() - 3));
  log::LogCapture capture;
  EXPECT_EQ(open().snapshot(), (std::map<std::string, std::string>{{"soulRank", "10"}}));
  EXPECT_EQ(capture.warnings().size(), 1u);
  EXPECT_FALSE(fs::exists(dir.path() / FileSaveStore::kJournalFolder / FileSaveStore::kJournalFile));
}

// The store lives one folder down, so a file wrongly written to "../escaped" would turn up in the
// test's own folder. One bad key drops the whole journal: the valid soulRank entry beside it does
// not land either.
TEST_F(FileStoreFaults, AJournalNamingAFileOutsideTheFolderIsDropped) {
  fs::create_directories(dir.path() / "inner" / FileSaveStore::kJournalFolder);
  putFile(dir.path() / "inner" / FileSaveStore::kJournalFolder / FileSaveStore::kJournalFile,
          journalText({{"../escaped", "1"}, {"soulRank", "2"}}));
  log::LogCapture capture;
  FileSaveStore inner(dir.path() / "inner", FileSaveStore::Options{.sync = false});
  EXPECT_FALSE(fs::exists(dir.path() / "escaped"));
  EXPECT_TRUE(inner.snapshot().empty());
  EXPECT_EQ(capture.warnings().size(), 1u);
}

// Line breaks inside keys and values must not be taken for the journal's own structure, and a
// removal must stay distinct from an empty value.
TEST(SaveJournal, EveryByteOfKeysAndValuesSurvivesAndOnlyAWholeJournalParses) {
  const SaveJournal journal{{"a b\nc", "x\ny\n"}, {"武器Own", "9"}, {"gone", std::nullopt}, {"empty", ""}};
  const std::string text = journalText(journal);
  EXPECT_EQ(parseJournal(text), journal);
  // Each shorter piece is refused, the empty text at cut 0 included, so an empty journal has a
  // non-empty text of its own.
  for (std::size_t cut = 0; cut < text.size(); ++cut) EXPECT_FALSE(parseJournal(text.substr(0, cut))) << cut;
  EXPECT_FALSE(parseJournal(text + "x"));
  EXPECT_EQ(parseJournal(journalText({})), SaveJournal{});
}

}  // namespace
}  // namespace lunhui
