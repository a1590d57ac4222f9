#include "host/request_guard.h"

#include <gtest/gtest.h>

namespace lunhui {
namespace {

constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
constexpr const char* kOther = "ffffffffffffffffffffffffffffffff";

RequestGuard guardOn(std::uint16_t port, std::vector<std::string> lan = {}) {
  return RequestGuard(kToken, hostHeadersFor(lan, port), port);
}

TEST(RequestGuard, AdmitsOnlyRequestsThatNameTheServerAndCarryTheToken) {
  const RequestGuard guard = guardOn(8080, {"192.168.1.20"});
  const std::string cookie = std::string("lunhui-8080=") + kToken;
  const std::string query = std::string("/?token=") + kToken;
  // The facts view these texts, which live through the test.
  const std::string wrongQuery = std::string("/?token=") + kOther;
  const std::string wrongCookie = std::string("lunhui-8080=") + kOther;
  const std::string otherPortCookie = std::string("lunhui-9090=") + kToken;
  struct Case {
    const char* name;
    RequestFacts request;
    bool admitted;
    bool setCookie;
  };
  const Case cases[] = {
      {"token in the query", {query, "127.0.0.1:8080", "", "", false}, true, true},
      {"token in the cookie", {"/app.js", "127.0.0.1:8080", cookie, "", false}, true, false},
      {"both", {query, "localhost:8080", cookie, "", false}, true, false},
      {"the LAN address", {query, "192.168.1.20:8080", "", "", false}, true, true},
      {"host names are case-blind", {query, "LocalHost:8080", "", "", false}, true, true},
      {"no token", {"/", "127.0.0.1:8080", "", "", false}, false, false},
      {"wrong token in the query", {wrongQuery, "127.0.0.1:8080", cookie, "", false}, false, false},
      {"wrong cookie", {"/", "127.0.0.1:8080", wrongCookie, "", false}, false, false},
      {"another port's cookie", {"/", "127.0.0.1:8080", otherPortCookie, "", false}, false, false},
      {"a token cut short", {"/?token=0123", "127.0.0.1:8080", "", "", false}, false, false},
      {"a foreign host (DNS rebinding)", {query, "evil.example:8080", "", "", false}, false, false},
      {"the right host on another port", {query, "127.0.0.1:9090", "", "", false}, false, false},
      {"no Host header", {query, "", "", "", false}, false, false},
      {"upgrade from its own page", {query, "127.0.0.1:8080", "", "http://127.0.0.1:8080", true}, true, true},
      {"upgrade from a foreign page", {query, "127.0.0.1:8080", "", "http://evil.example", true}, false, false},
      {"upgrade from the other name of the host", {query, "127.0.0.1:8080", "", "http://localhost:8080", true}, false, false},
      {"upgrade without an Origin", {query, "127.0.0.1:8080", "", "", true}, false, false},
      {"upgrade from https", {query, "127.0.0.1:8080", "", "https://127.0.0.1:8080", true}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Admission admission = guard.admit(c.request);
    EXPECT_EQ(admission.admitted, c.admitted) << admission.reason;
    EXPECT_EQ(admission.setCookie, c.setCookie);
    if (!c.admitted) {
      EXPECT_FALSE(admission.reason.empty());
    }
    EXPECT_EQ(admission.reason.find(kToken), std::string::npos);
  }
}

TEST(RequestGuard, TheCookieIsHttpOnlyStrictAndNamedAfterThePort) {
  const RequestGuard guard = guardOn(9000);
  EXPECT_EQ(guard.cookieName(), "lunhui-9000");
  EXPECT_EQ(guard.setCookieHeader(), std::string("lunhui-9000=") + kToken + "; Path=/; HttpOnly; SameSite=Strict");
}

TEST(RequestGuard, HostHeadersNameEveryAddressWithThePortAndWithoutItOnPort80) {
  EXPECT_EQ(hostHeadersFor({"10.0.0.5", "::1"}, 8080),
            (std::vector<std::string>{"127.0.0.1:8080", "localhost:8080", "10.0.0.5:8080", "[::1]:8080"}));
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
  EXPECT_EQ(withoutQueryValue("/?token=abc", "token"), "/");
  EXPECT_EQ(withoutQueryValue("/?a=1&token=abc&b=2", "token"), "/?a=1&b=2");
  EXPECT_EQ(withoutQueryValue("/x", "token"), "/x");
}

}  // namespace
}  // namespace lunhui
