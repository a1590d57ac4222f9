/*
 * Drives the check that stands before the web host's files and its game socket, with plain values
 * and no network. A guard is built from a token, the Host values it accepts and its port; a
 * request goes in as a few facts and comes out as an admission with a status and a reason. One
 * table covers that decision, and the tests after it take the cookie's expiry, the Host list and
 * the text splitting alone.
 */
#include "host/request_guard.h"

#include <gtest/gtest.h>

namespace lunhui {
namespace {

// Both have the same shape, 32 lowercase hex digits, so a refusal of kOther can come only from its
// value.
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
constexpr const char* kOther = "ffffffffffffffffffffffffffffffff";

RequestGuard guardOn(std::uint16_t port, std::vector<std::string> lan = {}) {
  return RequestGuard(kToken, hostHeadersFor(lan, port), port);
}

TEST(RequestGuard, TheGameNeedsTheTokenAndTheServersNameTheClientFilesOnlyTheName) {
  const RequestGuard guard = guardOn(8080, {"192.168.1.20"});
  const std::string ws = std::string("/ws?token=") + kToken;
  // The facts view these texts, which live through the test.
  const std::string wrongWs = std::string("/ws?token=") + kOther;
  const std::string page = std::string("/?token=") + kOther;
  constexpr const char* own = "http://127.0.0.1:8080";
  struct Case {
    const char* name;
    // In order: target, Host, Origin, whether it asks for an upgrade, and the number of Host
    // headers, written out only where it is not one.
    RequestFacts request;
    int status;  // 200: admitted
  };
  // A wrong number of Host headers outranks the other checks: the WebSocket case with two of them
  // has the right token and Origin and still gets 400, not 200.
  const Case cases[] = {
      {"the page, without a token", {"/", "127.0.0.1:8080", "", false}, 200},
      {"a client file", {"/app.js", "localhost:8080", "", false}, 200},
      {"a page with any token: the files hold no secret", {page, "127.0.0.1:8080", "", false}, 200},
      {"a file through the LAN address", {"/style.css", "192.168.1.20:8080", "", false}, 200},
      {"host names are case-blind", {"/", "LocalHost:8080", "", false}, 200},
      {"a file for a foreign host (DNS rebinding)", {"/", "evil.example:8080", "", false}, 403},
      {"the right host on another port", {"/", "127.0.0.1:9090", "", false}, 403},
      {"no Host header", {"/", "", "", false, 0}, 400},
      {"two Host headers", {"/", "127.0.0.1:8080", "", false, 2}, 400},
      {"two Host headers on the WebSocket", {ws, "127.0.0.1:8080", own, true, 2}, 400},
      {"upgrade from its own page", {ws, "127.0.0.1:8080", own, true}, 200},
      {"upgrade through the LAN address", {ws, "192.168.1.20:8080", "http://192.168.1.20:8080", true}, 200},
      {"upgrade without a token", {"/ws", "127.0.0.1:8080", own, true}, 403},
      {"upgrade with a wrong token", {wrongWs, "127.0.0.1:8080", own, true}, 403},
      {"upgrade with a token cut short", {"/ws?token=0123", "127.0.0.1:8080", own, true}, 403},
      {"upgrade to another path is still the game's door", {"/x?y=1", "127.0.0.1:8080", own, true}, 403},
      {"upgrade from a foreign page", {ws, "127.0.0.1:8080", "http://evil.example", true}, 403},
      {"upgrade from the other name of the host", {ws, "127.0.0.1:8080", "http://localhost:8080", true}, 403},
      {"upgrade without an Origin", {ws, "127.0.0.1:8080", "", true}, 403},
      {"upgrade from https", {ws, "127.0.0.1:8080", "https://127.0.0.1:8080", true}, 403},
      {"a plain GET of /ws needs the token", {"/ws", "127.0.0.1:8080", "", false}, 403},
      {"a plain GET of /ws with it", {ws, "127.0.0.1:8080", "", false}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Admission admission = guard.admit(c.request);
    EXPECT_EQ(admission.admitted, c.status == 200) << admission.reason;
    EXPECT_EQ(admission.status, c.status);
    if (!admission.admitted) {
      EXPECT_FALSE(admission.reason.empty());
    }
    EXPECT_EQ(admission.reason.find(kToken), std::string::npos);
  }
}

TEST(RequestGuard, TheCookieOfEarlierVersionsIsExpiredNeverSet) {
  const RequestGuard guard = guardOn(9000);
  EXPECT_EQ(guard.expiredCookieFor(""), std::nullopt);
  // The port is part of the cookie's name, so a guard on 9000 leaves the cookie of port 9001
  // alone.
  EXPECT_EQ(guard.expiredCookieFor("lunhui-9001=x; other=1"), std::nullopt);
  const std::optional<std::string> expired = guard.expiredCookieFor(std::string("a=1; lunhui-9000=") + kToken);
  ASSERT_TRUE(expired.has_value());
  // Max-Age=0 makes the browser drop the cookie. A browser tells cookies apart by path as well as
  // name, so the Path must be the stored one's.
  EXPECT_EQ(*expired, "lunhui-9000=; Path=/; Max-Age=0; HttpOnly; SameSite=Strict");
}

TEST(RequestGuard, HostHeadersNameEveryAddressWithThePortAndWithoutItOnPort80) {
  EXPECT_EQ(hostHeadersFor({"10.0.0.5", "::1"}, 8080),
            (std::vector<std::string>{"127.0.0.1:8080", "localhost:8080", "10.0.0.5:8080", "[::1]:8080"}));
  // 80 is the default port of http, which browsers leave out of the Host header, so each name is
  // listed in both forms.
  EXPECT_EQ(hostHeadersFor({}, 80), (std::vector<std::string>{"127.0.0.1:80", "127.0.0.1", "localhost:80", "localhost"}));
}

TEST(RequestPieces, QueryCookieAndPath) {
  EXPECT_EQ(pathOf("/app.js?token=x"), "/app.js");
  EXPECT_EQ(pathOf("/"), "/");
  EXPECT_EQ(queryValue("/?a=1&token=abc&b=2", "token"), "abc");
  EXPECT_EQ(queryValue("/?token=", "token"), "");
  EXPECT_EQ(queryValue("/?tokens=abc", "token"), std::nullopt);
  EXPECT_EQ(queryValue("/", "token"), std::nullopt);
  EXPECT_EQ(queryValue("/?token=abc#frag", "token"), "abc");
  EXPECT_EQ(cookieValue("a=1; lunhui-8080=xyz; b=2", "lunhui-8080"), "xyz");
  EXPECT_EQ(cookieValue("lunhui-80801=xyz", "lunhui-8080"), std::nullopt);
  EXPECT_EQ(cookieValue("", "lunhui-8080"), std::nullopt);
}

}  // namespace
}  // namespace lunhui
