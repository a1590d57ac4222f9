#include "platform/save_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/log.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

namespace fs = std::filesystem;

class FileSaveStoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  FileSaveStore store{dir.path()};
};

TEST_F(FileSaveStoreTest, DoublesRoundTripBitForBit) {
  for (double value : {1e300, -0.0, 5e-324, 0.1 + 0.2, 123456789.125, -1.5e-7, 1.0 / 3.0}) {
    store.writeDouble("battleRank", value);
    FileSaveStore reopened(dir.path());
    auto read = reopened.readDouble("battleRank");
    ASSERT_TRUE(read.has_value()) << value;
    EXPECT_EQ(std::memcmp(&*read, &value, sizeof value), 0) << value;
  }
}

// A stored infinity would read as absent at the next start (no range holds it): an overflow
// is kept at the largest finite number instead, and nan, which has no value to keep, is refused.
TEST_F(FileSaveStoreTest, NoInfinityOrNanIsEverStored) {
  constexpr double kMax = std::numeric_limits<double>::max();
  store.writeDouble("x", HUGE_VAL);
  EXPECT_EQ(store.readDouble("x", DoubleRange::nonNegative()), kMax);
  store.writeDouble("x", -HUGE_VAL);
  EXPECT_EQ(store.readDouble("x", DoubleRange::any()), -kMax);
  store.writeDouble("x", 7);
  log::LogCapture capture;
  store.writeDouble("x", std::nan(""));
  EXPECT_EQ(FileSaveStore(dir.path()).readDouble("x"), 7);
  ASSERT_EQ(capture.warnings().size(), 1u);
  EXPECT_NE(capture.warnings()[0].find("\"x\""), std::string::npos) << capture.warnings()[0];
  store.writeDouble("absent", std::nan(""));
  EXPECT_FALSE(store.exists("absent"));
}

// An edited file may still hold them; they read back for what they are (and are refused by
// every range).
TEST_F(FileSaveStoreTest, NonFiniteTextsOfAnEditedFileReadForWhatTheyAre) {
  for (const char* text : {"inf", "-inf", "nan"}) {
    std::ofstream(dir.path() / "x", std::ios::binary) << text;
    const std::optional<double> read = store.readDouble("x");
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_EQ(SaveStore::doubleText(*read), text);
  }
}

TEST_F(FileSaveStoreTest, EveryValueTypeRoundTrips) {
  store.writeBool("IsAutoCombating", true);
  store.writeInt("UpgradeCount", -2147483647 - 1);
  store.writeLong("武器Own", 9223372036854775807LL);
  store.writeEnum("SFXState", 3);
  const DateTime when{1766440462123};
  store.writeDateTime("OfflineTime", when);
  EXPECT_EQ(store.readBool("IsAutoCombating"), true);
  EXPECT_EQ(store.readInt("UpgradeCount"), -2147483647 - 1);
  EXPECT_EQ(store.readLong("武器Own"), 9223372036854775807LL);
  EXPECT_EQ(store.readEnum("SFXState"), 3);
  EXPECT_EQ(store.readDateTime("OfflineTime"), when);
}

TEST_F(FileSaveStoreTest, ALineReadsBackAsWrittenAndALineBreakIsRefused) {
  store.writeLine("Line", "1|60|-,?,-|0,1.5");
  EXPECT_EQ(store.readLine("Line"), "1|60|-,?,-|0,1.5");
  for (const char* broken : {"a\nb", "a\r", "\n"}) {
    EXPECT_THROW(store.writeLine("Line", broken), std::invalid_argument);
    EXPECT_EQ(store.readLine("Line"), "1|60|-,?,-|0,1.5") << "nothing was written";
  }
  EXPECT_EQ(store.readLine("Absent"), std::nullopt);
  EXPECT_THROW(store.writeLine("a/b", "x"), SaveKeyError);
}

TEST_F(FileSaveStoreTest, KeysBecomeFilesOfExactlyThatNameWithTheValueOnOneLine) {
  store.writeInt("BOSS01战胜次数", 7);
  store.writeBool("已开启原型保护Enabled", false);
  std::ifstream in(dir.path() / "BOSS01战胜次数");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "7");
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "已开启原型保护Enabled"));
  EXPECT_EQ(store.snapshot().size(), 2u);
}

TEST_F(FileSaveStoreTest, KeysThatAreNotPlainFileNamesAreRefused) {
  // The store in a folder of the test's own, so that a "../x" it wrongly wrote would be found
  // there and not be confused with whatever another program keeps in the shared temporary folder.
  FileSaveStore store{dir.path() / "save"};
  const std::string withNul("a\0b", 3);
  // A name from a dot on would take the place of a hidden folder of the system's (the journal's).
  for (const std::string& key : {std::string(""), std::string("."), std::string(".."), std::string("../x"),
                                 std::string("a/b"), std::string("/etc/passwd"), std::string("a\\b"), withNul,
                                 std::string(".journal"), std::string(".x")}) {
    EXPECT_THROW(store.writeDouble(key, 1), SaveKeyError) << key;
    EXPECT_THROW((void)store.readDouble(key), SaveKeyError) << key;
    EXPECT_THROW(store.remove(key), SaveKeyError) << key;
  }
  EXPECT_TRUE(store.snapshot().empty());
  EXPECT_FALSE(fs::exists(dir.path() / "x"));
}

TEST_F(FileSaveStoreTest, GarbageOrAnotherTypeReadsAsAbsentWithOneWarning) {
  struct Case {
    const char* text;
    const char* type;
  };
  for (Case c : {Case{"hello", "double"}, Case{"1.5", "int"}, Case{"true", "double"}, Case{"", "bool"},
                 Case{"99999999999", "int"}, Case{"2026-13-01T00:00:00.000Z", "date"}}) {
    std::ofstream(dir.path() / "k", std::ios::trunc) << c.text;
    log::LogCapture capture;
    bool absent = false;
    if (std::string(c.type) == "double") absent = !store.readDouble("k");
    if (std::string(c.type) == "int") absent = !store.readInt("k");
    if (std::string(c.type) == "bool") absent = !store.readBool("k");
    if (std::string(c.type) == "date") absent = !store.readDateTime("k");
    EXPECT_TRUE(absent) << c.text;
    EXPECT_EQ(capture.warnings().size(), 1u) << c.text;
  }
}

TEST_F(FileSaveStoreTest, RemoveAndClear) {
  store.writeDouble("a", 1);
  store.writeDouble("b", 2);
  store.remove("a");
  EXPECT_FALSE(store.exists("a"));
  EXPECT_TRUE(store.exists("b"));
  store.remove("never-written");
  store.clear();
  EXPECT_TRUE(store.snapshot().empty());
}

// A child process rewrites one key as fast as it can and is killed mid-stream; every value a
// reader sees afterwards is one complete value that was written.
TEST_F(FileSaveStoreTest, AKillInTheMiddleOfWritingLeavesAWholeValue) {
  for (int round = 0; round < 5; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FileSaveStore writer(dir.path());
      for (std::int64_t i = 0;; ++i) {
        writer.writeInt("counter", static_cast<std::int32_t>(i));
        writer.writeDouble("big", i % 2 == 0 ? 1e300 : 5e-324);
      }
    }
    usleep(20000 + round * 7000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    FileSaveStore reader(dir.path());
    log::LogCapture capture;
    if (reader.exists("counter")) {
      EXPECT_TRUE(reader.readInt("counter").has_value());
    }
    if (reader.exists("big")) {
      auto v = reader.readDouble("big");
      ASSERT_TRUE(v.has_value());
      EXPECT_TRUE(*v == 1e300 || *v == 5e-324);
    }
    EXPECT_TRUE(capture.warnings().empty());
    for (const auto& [key, text] : reader.snapshot()) EXPECT_TRUE(key == "counter" || key == "big") << key;
  }
}

TEST(MemorySaveStore, FollowsTheSameRules) {
  MemorySaveStore store;
  store.writeDouble("x", 0.1 + 0.2);
  EXPECT_EQ(store.readDouble("x"), 0.1 + 0.2);
  EXPECT_THROW(store.writeBool("..", true), SaveKeyError);
  store.putRaw("y", "garbage");
  log::LogCapture capture;
  EXPECT_FALSE(store.readDouble("y").has_value());
  EXPECT_EQ(capture.warnings().size(), 1u);
}

}  // namespace
}  // namespace lunhui
