// The rolling backups of the save folder: kept in a hidden folder, the newest few and the newest
// of each reason, and refused when damaged or when the folder is a link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "platform/files.h"
#include "platform/save_backups.h"
#include "platform/save_store.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

namespace fs = std::filesystem;

const DateTime kWhen{1766400000000};

TEST(SaveBackups, ABackupHoldsEveryKeyWithItsTextAndListsNewestFirst) {
  TempDir dir;
  SaveBackups backups(dir.path());
  const std::map<std::string, std::string> first = {{"battleRank", "12"}, {"OfflineTime", "2026-12-22T10:00:00.000Z"}};
  const std::map<std::string, std::string> second = {{"battleRank", "nan"}, {"桃木剑Own", "3"}, {"empty", ""}};
  EXPECT_EQ(backups.take(first, "hourly", kWhen), 1);
  EXPECT_EQ(backups.take(second, "sacrifice", DateTime{kWhen.millisecondsSinceEpoch + 61000}), 2);
  const auto entries = backups.list();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].number, 2);
  EXPECT_EQ(entries[0].reason, "sacrifice");
  EXPECT_EQ(entries[0].keys, 3u);
  EXPECT_EQ(entries[0].when.millisecondsSinceEpoch, kWhen.millisecondsSinceEpoch + 61000);
  EXPECT_EQ(backups.read(1), first);
  EXPECT_EQ(backups.read(2), second);
  // The data folder's own listing stays save keys only.
  EXPECT_TRUE(Files(dir.path()).list().empty());
}

TEST(SaveBackups, TheNewestFewStayAndTheNewestOfEachReasonToo) {
  TempDir dir;
  SaveBackups backups(dir.path(), 3);
  backups.take({{"k", "hourly"}}, "hourly", kWhen);
  backups.take({{"k", "import"}}, "import", kWhen);
  for (int i = 0; i < 6; ++i) backups.take({{"k", std::to_string(i)}}, "reincarnation", kWhen);
  std::vector<std::pair<int, std::string>> kept;
  for (const auto& e : backups.list()) kept.emplace_back(e.number, e.reason);
  EXPECT_EQ(kept, (std::vector<std::pair<int, std::string>>{
                      {8, "reincarnation"}, {7, "reincarnation"}, {6, "reincarnation"}, {2, "import"}, {1, "hourly"}}));
  EXPECT_EQ(backups.take({{"k", "x"}}, "reincarnation", kWhen), 9) << "numbers never repeat";
}

// What a backup answers it left is what the folder then lists: the settings list shows it.
TEST(SaveBackups, ABackupAnswersTheBackupsLeftAsTheFolderListsThem) {
  TempDir dir;
  SaveBackups backups(dir.path(), 2);
  backups.take({{"k", "hourly"}}, "hourly", kWhen);
  std::ofstream(dir.path() / SaveBackups::kFolder / "notes.txt") << "not a backup";
  std::vector<SaveBackups::Entry> left;
  for (int i = 0; i < 4; ++i)
    backups.take({{"k", std::to_string(i)}}, "sublimation", DateTime{kWhen.millisecondsSinceEpoch + 1234 + i}, &left);
  const auto listed = backups.list(false);
  auto seen = [](const std::vector<SaveBackups::Entry>& entries) {
    std::vector<std::tuple<int, std::string, std::int64_t, std::size_t>> out;
    for (const auto& e : entries) out.emplace_back(e.number, e.reason, e.when.millisecondsSinceEpoch, e.keys);
    return out;
  };
  EXPECT_EQ(seen(left), seen(listed));
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[0].number, 5);
  EXPECT_EQ(left[0].when.millisecondsSinceEpoch, kWhen.millisecondsSinceEpoch + 1000) << "to the second, as named";
  EXPECT_EQ(left[2].reason, "hourly");
}

TEST(SaveBackups, AMissingOrDamagedBackupIsRefused) {
  TempDir dir;
  SaveBackups backups(dir.path());
  EXPECT_THROW(backups.read(1), SaveBackupError);
  backups.take({{"battleRank", "5"}}, "hourly", kWhen);
  const fs::path file = fs::directory_iterator(dir.path() / SaveBackups::kFolder)->path();
  std::ofstream(file, std::ios::trunc) << "lunhui save journal 1\nset 10 1\nbattleRank5\n";  // cut short
  EXPECT_THROW(backups.read(1), SaveBackupError);
  std::ofstream(dir.path() / SaveBackups::kFolder / "notes.txt") << "not a backup";
  EXPECT_EQ(backups.list().size(), 1u);
}

// A name planted in the folder with the last int as its number leaves no number for the next
// backup: the backup is refused and the planted one stays, instead of a number that wraps.
TEST(SaveBackups, ABackupAfterTheLastNumberIsRefused) {
  TempDir dir;
  SaveBackups backups(dir.path());
  backups.take({{"k", "1"}}, "hourly", kWhen);
  const fs::path planted = dir.path() / SaveBackups::kFolder / "2147483647-20261223T080000Z-hourly";
  fs::copy_file(fs::directory_iterator(dir.path() / SaveBackups::kFolder)->path(), planted);
  EXPECT_THROW(backups.take({{"k", "2"}}, "import", kWhen), SaveBackupError);
  ASSERT_EQ(backups.list().size(), 2u);
  EXPECT_EQ(backups.list().front().number, 2147483647);
  EXPECT_EQ(backups.read(2147483647), (std::map<std::string, std::string>{{"k", "1"}}));
}

// A hidden file another program leaves in the data folder (a desktop's folder notes) is no save
// key: the save's view and its backups leave it out, so a backup of that save restores.
TEST(SaveBackups, AHiddenFileInTheDataFolderStaysOutOfTheSaveAndItsBackups) {
  TempDir dir;
  FileSaveStore store(dir.path());
  store.writeDouble("battleRank", 5);
  std::ofstream(dir.path() / ".DS_Store") << "notes";
  EXPECT_EQ(store.snapshot(), (std::map<std::string, std::string>{{"battleRank", "5"}}));
  EXPECT_EQ(store.landed(), store.snapshot());
  SaveBackups backups(dir.path());
  const int number = backups.take(store.landed(), "hourly", kWhen);
  EXPECT_EQ(backups.read(number), store.snapshot());
  EXPECT_EQ(Files(dir.path()).list(), std::vector<std::string>{"battleRank"});
}

// A device clock set centuries back still names backups the list finds, restores and prunes.
TEST(SaveBackups, ABackupTakenWithAClockBeforeTheYear1000IsListedAndRead) {
  TempDir dir;
  SaveBackups backups(dir.path(), 1);
  const DateTime longAgo = *DateTime::fromText("0999-01-01T00:00:00.000Z");
  EXPECT_EQ(backups.take({{"k", "1"}}, "hourly", longAgo), 1);
  EXPECT_EQ(backups.take({{"k", "2"}}, "hourly", longAgo), 2);
  const auto entries = backups.list();
  ASSERT_EQ(entries.size(), 1u) << "the older one of the same kind is pruned";
  EXPECT_EQ(entries[0].when.millisecondsSinceEpoch, longAgo.millisecondsSinceEpoch);
  EXPECT_EQ(backups.read(2), (std::map<std::string, std::string>{{"k", "2"}}));
}

TEST(SaveBackups, ABackupFolderThatIsALinkIsRefused) {
  TempDir dir, elsewhere;
  fs::create_directory_symlink(elsewhere.path(), dir.path() / SaveBackups::kFolder);
  SaveBackups backups(dir.path());
  EXPECT_THROW(backups.take({{"k", "1"}}, "hourly", kWhen), SaveBackupError);
  EXPECT_THROW(backups.list(), SaveBackupError);
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

}  // namespace
}  // namespace lunhui
