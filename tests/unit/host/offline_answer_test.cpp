// What `lunhui serve` answers at /offline/: the page build's files, without the session token,
// with a policy that lets the page compile its WebAssembly.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/log_throttle.h"
#include "host/request_guard.h"
#include "host/web_sessions.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

namespace http = boost::beast::http;

// Calls answer() directly, without a socket or a running server, on a folder that holds nothing
// but a one-line index.html.
class OfflineAnswer : public ::testing::Test {
 protected:
  OfflineAnswer() { std::ofstream(dir.path() / "index.html") << "<!doctype html>"; }

  http::response<http::string_body> get(const std::string& target) {
    // 11 is Beast's way of writing HTTP/1.1.
    http::request<http::string_body> request{http::verb::get, target, 11};
    // The port is the one the guard below is built with, so change them together.
    request.set(http::field::host, "127.0.0.1:8080");
    return answer(request, guard, "127.0.0.1", log, dir.path());
  }

  TempDir dir;
  RequestGuard guard{"0123456789abcdef0123456789abcdef", hostHeadersFor({}, 8080), 8080};
  LogThrottle log;
};

TEST_F(OfflineAnswer, TheBuildIsServedWithoutTheTokenAndMayRunWebAssembly) {
  const auto response = get("/offline/");
  EXPECT_EQ(response.result(), http::status::ok);
  EXPECT_EQ(response.body(), "<!doctype html>");
  const std::string policy(response["Content-Security-Policy"]);
  // Without 'wasm-unsafe-eval' a browser that enforces script-src refuses to compile WebAssembly.
  EXPECT_NE(policy.find("script-src 'self' 'wasm-unsafe-eval'"), std::string::npos) << policy;
}

TEST_F(OfflineAnswer, TheClientOfTheHostKeepsItsStricterPolicy) {
  const std::string policy(get("/")["Content-Security-Policy"]);
  EXPECT_EQ(policy.find("wasm-unsafe-eval"), std::string::npos) << policy;
}

TEST_F(OfflineAnswer, TheBareFolderNameLeadsIntoTheFolder) {
  // Without the trailing slash a browser would resolve the page's relative links against the root,
  // not the folder.
  const auto response = get("/offline");
  EXPECT_EQ(response.result(), http::status::permanent_redirect);
  EXPECT_EQ(response[http::field::location], "/offline/");
}

TEST_F(OfflineAnswer, AFileThatIsNotThereIsNotFound) {
  EXPECT_EQ(get("/offline/lunhui.wasm").result(), http::status::not_found);
  // The index.html in the folder must not be found by this path: ".." leads to no file.
  EXPECT_EQ(get("/offline/../index.html").result(), http::status::not_found);
}

}  // namespace
}  // namespace lunhui
