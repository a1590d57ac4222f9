#include "host/session_token.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "support/temp_dir.h"

namespace lunhui {
namespace {

namespace fs = std::filesystem;

TEST(SessionToken, Is32HexDigitsAndNeverRepeats) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string token = makeSessionToken();
    EXPECT_TRUE(looksLikeToken(token)) << token;
    EXPECT_TRUE(seen.insert(token).second);
  }
}

TEST(SessionToken, ComparesWholeTokensOnly) {
  EXPECT_TRUE(tokensEqual("abc", "abc"));
  EXPECT_FALSE(tokensEqual("abc", "abd"));
  EXPECT_FALSE(tokensEqual("abc", "abcd"));
  EXPECT_FALSE(tokensEqual("", "a"));
  EXPECT_FALSE(looksLikeToken("0123456789ABCDEF0123456789abcdef"));
  EXPECT_FALSE(looksLikeToken("0123"));
  EXPECT_EQ(redactedToken("0123456789abcdef0123456789abcdef"), "0123…");
}

TEST(SessionToken, IsKeptOwnerOnlyAndReusedUntilRenewed) {
  TempDir dir;
  const fs::path file = dir.path() / ".web-host" / "session-token";
  const std::string first = loadOrMakeSessionToken(file, false);
  EXPECT_TRUE(looksLikeToken(first));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(loadOrMakeSessionToken(file, false), first);
  const std::string renewed = loadOrMakeSessionToken(file, true);
  EXPECT_NE(renewed, first);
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

}  // namespace
}  // namespace lunhui
