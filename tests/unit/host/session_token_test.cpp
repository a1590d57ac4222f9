/*
 * Follows the session token from its making to its keeping in a file. The file tests call the
 * loader more than once on one path: an equal result shows that the token was stored, a different
 * one that it was replaced. Around that they check the permissions of file and folder, and the
 * warnings given when a kept token is dropped or a new one cannot be stored.
 */
#include "host/session_token.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/log.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

namespace fs = std::filesystem;

TEST(SessionToken, Is32HexDigitsAndNeverRepeats) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string token = makeSessionToken();
    EXPECT_TRUE(looksLikeToken(token)) << token;
    // insert reports false for a value already in the set, so a repeated token fails here.
    EXPECT_TRUE(seen.insert(token).second);
  }
}

TEST(SessionToken, ComparesWholeTokensOnly) {
  EXPECT_TRUE(tokensEqual("abc", "abc"));
  EXPECT_FALSE(tokensEqual("abc", "abd"));
  EXPECT_FALSE(tokensEqual("abc", "abcd"));
  EXPECT_FALSE(tokensEqual("", "a"));
  // This one has the right length; its capital letters alone rule it out.
  EXPECT_FALSE(looksLikeToken("0123456789ABCDEF0123456789abcdef"));
  EXPECT_FALSE(looksLikeToken("0123"));
  EXPECT_EQ(redactedToken("0123456789abcdef0123456789abcdef"), "0123…");
}

TEST(SessionToken, IsKeptOwnerOnlyAndReusedUntilRenewed) {
  TempDir dir;
  const fs::path file = dir.path() / ".web-host" / "session-token";
  const std::string first = loadOrMakeSessionToken(file, false);
  EXPECT_TRUE(looksLikeToken(first));
  // The test never makes the .web-host folder, so the loader has to, with 0700 for it and 0600 for
  // the file. The mask drops the set-id and sticky bits, which a folder may inherit.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(loadOrMakeSessionToken(file, false), first);
  const std::string renewed = loadOrMakeSessionToken(file, true);
  EXPECT_NE(renewed, first);
  // A plain load returning the renewed token shows that renewal wrote the file and did not just
  // hand out a new value.
  EXPECT_EQ(loadOrMakeSessionToken(file, false), renewed);
}

TEST(SessionToken, ADamagedFileIsReplacedByAFreshToken) {
  TempDir dir;
  const fs::path file = dir.path() / "token";
  std::ofstream(file) << "not a token\n";
  const std::string token = loadOrMakeSessionToken(file, false);
  EXPECT_TRUE(looksLikeToken(token));
  EXPECT_EQ(loadOrMakeSessionToken(file, false), token);
}

// A kept token other users of the machine could read may be known to them: it is not used, and
// a fresh one takes its place, owner-only, with a warning.
TEST(SessionToken, AKeptTokenReadableByOthersIsReplacedByAFreshOneForTheOwnerOnly) {
  TempDir dir;
  const fs::path file = dir.path() / ".web-host" / "session-token";
  // The bits are tried one at a time, 0604 and then 0640, since either alone must cost the token
  // its place. The second pass starts from the fresh token of the first, whose file is owner-only
  // again.
  for (fs::perms loose : {fs::perms::others_read, fs::perms::group_read}) {
    const std::string kept = loadOrMakeSessionToken(file, false);
    fs::permissions(file, loose, fs::perm_options::add);
    log::LogCapture capture;
    const std::string fresh = loadOrMakeSessionToken(file, false);
    EXPECT_TRUE(looksLikeToken(fresh));
    EXPECT_NE(fresh, kept);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(capture.warnings().size(), 1u);
    EXPECT_NE(capture.warnings()[0].find("readable by other users"), std::string::npos) << capture.warnings()[0];
    EXPECT_EQ(loadOrMakeSessionToken(file, false), fresh) << "an owner-only token is kept";
  }
}

// A data folder that cannot be written serves all the same, with a token of this run.
TEST(SessionToken, AFolderThatCannotBeWrittenServesWithATokenOfThisRun) {
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  const fs::path file = dir.path() / ".web-host" / "session-token";
  // The outcome comes back as an exit code, one number for each way to fail, and is judged by the
  // EXPECT below.
  const int code = exitCodeAsOtherUser([&] {
    log::LogCapture capture;
    try {
      const std::string token = loadOrMakeSessionToken(file, false);
      if (!looksLikeToken(token)) return 2;
      return capture.warnings().size() == 1 && capture.warnings()[0].find("this run only") != std::string::npos ? 0 : 3;
    } catch (...) {
      return 1;
    }
  });
  EXPECT_EQ(code, 0) << "1: refused; 2: no token; 3: no warning; 126: no other user";
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace lunhui
