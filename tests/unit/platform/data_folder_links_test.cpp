// The data folder never follows a symbolic link: a link planted there must not send the game's
// writes, or a listing of the save, anywhere else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "host/session_token.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

namespace fs = std::filesystem;

// Reads through a link if the path is one. A file that cannot be opened gives an empty string, so
// a lost secret also fails the comparisons with its text.
std::string contentsOf(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A data folder and, beside it, a folder that stands for anywhere else on the machine.
class DataFolderLinks : public ::testing::Test {
 protected:
  // Declared first because the paths below are built from it, and members are initialized in the
  // order of their declaration.
  TempDir root;
  fs::path data = root.path() / "data";
  fs::path elsewhere = root.path() / "elsewhere";
  fs::path secret = elsewhere / "secret";

  void SetUp() override {
    fs::create_directories(data);
    fs::create_directories(elsewhere);
    std::ofstream(secret) << "private text";
    // Set exactly, whatever the umask: 0640. The group's read bit is there to be lost, so that an
    // owner-only chmod which went through a link would show.
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);
  }
};

TEST_F(DataFolderLinks, StateListsRegularFilesOnly) {
  FileSaveStore store(data);
  store.writeInt("battleCount", 3);
  // The link's target is a regular file, so a listing that looked through links would count it as
  // a key.
  fs::create_symlink(secret, data / "linked");
  fs::create_directory(data / "folder");
  const auto keys = store.snapshot();
  EXPECT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys.count("battleCount"), 1u);
  EXPECT_EQ(keys.count("linked"), 0u);
}

TEST_F(DataFolderLinks, AKeyThatIsALinkReadsAsAbsentAndAWriteReplacesTheLinkNotItsTarget) {
  FileSaveStore store(data);
  fs::create_symlink(secret, data / "battleRank");
  log::LogCapture capture;
  EXPECT_FALSE(store.readDouble("battleRank").has_value());
  ASSERT_EQ(capture.warnings().size(), 1u);
  EXPECT_NE(capture.warnings()[0].find("symbolic link"), std::string::npos) << capture.warnings()[0];

  // Opening the key's path for writing in the plain way would follow the link and overwrite the
  // secret; the link itself has to give way to a regular file.
  store.writeDouble("battleRank", 7);
  EXPECT_EQ(contentsOf(secret), "private text");
  EXPECT_FALSE(fs::is_symlink(data / "battleRank"));
  EXPECT_EQ(store.readDouble("battleRank"), 7.0);
}

TEST_F(DataFolderLinks, AHiddenFolderThatIsALinkIsRefusedWithItsName) {
  struct Case {
    const char* folder;
    void (*open)(const fs::path& data);
  };
  for (Case c : {Case{".tmp", [](const fs::path& d) { FileSaveStore store(d); }},
                 Case{".tmp", [](const fs::path& d) { Files files(d); }},
                 Case{".web-host", [](const fs::path& d) { loadOrMakeSessionToken(d / ".web-host" / "session-token", false); }}}) {
    // Each case starts with an empty data folder. remove_all deletes the previous case's link
    // without following it, so elsewhere keeps its content for the count below.
    fs::remove_all(data);
    fs::create_directories(data);
    fs::create_directory_symlink(elsewhere, data / c.folder);
    try {
      c.open(data);
      ADD_FAILURE() << c.folder << " as a link was accepted";
    } catch (const FileAccessError& e) {
      EXPECT_NE(std::string(e.what()).find(c.folder), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("symbolic link"), std::string::npos) << e.what();
    }
    // The one entry is the secret from SetUp; a second would be something made through the link
    // before it was refused.
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1) << c.folder;
  }
}

TEST_F(DataFolderLinks, APlantedTokenLinkIsNeitherFollowedNorChmodded) {
  const fs::path folder = data / ".web-host";
  fs::create_directories(folder);
  fs::create_symlink(secret, folder / "session-token");
  // The neighbouring .tmp name is planted as well, so a loader that wrote its new token there
  // through the link would change the secret just as surely.
  fs::create_symlink(secret, folder / "session-token.tmp");
  const std::string token = loadOrMakeSessionToken(folder / "session-token", false);
  EXPECT_TRUE(looksLikeToken(token));
  EXPECT_EQ(contentsOf(secret), "private text");
  // status follows links, but secret is the target's own path, so this reads the permissions a
  // misdirected chmod would have changed from 0640 to 0600.
  EXPECT_EQ(fs::status(secret).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_FALSE(fs::is_symlink(folder / "session-token"));
  EXPECT_EQ(loadOrMakeSessionToken(folder / "session-token", false), token);
}

TEST_F(DataFolderLinks, FilesOfTheFolderSkipLinks) {
  Files files(data);
  files.writeAll("export.txt", "save text");
  fs::create_symlink(secret, data / "import.txt");
  EXPECT_EQ(files.list(), std::vector<std::string>{"export.txt"});
  // The link's target exists, so a check that followed links would answer true here.
  EXPECT_FALSE(files.exists("import.txt"));
  log::LogCapture capture;
  EXPECT_FALSE(files.readAll("import.txt").has_value());
}

TEST_F(DataFolderLinks, ReadingRefusesWhatIsNotARegularFileOrIsTooLarge) {
  const fs::path big = elsewhere / "big";
  std::ofstream(big) << std::string(100, 'x');
  const fs::path pipe = elsewhere / "pipe";
  // Opening a pipe for reading normally waits until someone opens it for writing, which nobody
  // does here: a reader that opened it that way would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    fs::path path;
    std::size_t limit;
    Links links;
    const char* message;
  };
  for (const Case& c : {Case{"/dev/zero", 1000, Links::Follow, "is not a regular file"},
                        Case{pipe, 1000, Links::Follow, "is not a regular file"},
                        Case{elsewhere, 1000, Links::Follow, "is not a regular file"},
                        Case{big, 99, Links::Follow, "is larger than 99 bytes"},
                        Case{data / "link", 1000, Links::Refuse, "is a symbolic link"}}) {
    // The link is made only when its own case comes up. It stays in place afterwards, so the
    // Follow read below goes through the same link that Refuse has just turned down.
    if (c.path == data / "link") fs::create_symlink(big, c.path);
    try {
      (void)readRegularFile(c.path, c.limit, c.links);
      ADD_FAILURE() << c.path << " was read";
    } catch (const FileAccessError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // The limit is inclusive: the file has 100 bytes, so a limit of 100 reads it whole while 99
  // refused it above.
  EXPECT_EQ(readRegularFile(big, 100, Links::Follow), std::string(100, 'x'));
  EXPECT_EQ(readRegularFile(data / "link", 100, Links::Follow), std::string(100, 'x'));
  // A missing file is no error: it gives nullopt, where the refusals above throw.
  EXPECT_EQ(readRegularFile(data / "absent", 100, Links::Refuse), std::nullopt);
}

}  // namespace
}  // namespace lunhui
