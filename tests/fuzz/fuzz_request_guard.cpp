// Requests on any bytes, the way the web host meets them: Beast's parser with the host's limits,
// then the guard and the answer. Whatever the bytes, a request that does not name the server
// in one Host header, or that reaches the game without the token, is never admitted, and no
// answer shows the token.
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/log_throttle.h"
#include "host/request_guard.h"
#include "host/web_sessions.h"
#include "platform/log.h"

namespace {

using namespace lunhui;

constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";

void check(bool condition) {
  if (!condition) __builtin_trap();
}

const RequestGuard& guard() {
  static const RequestGuard g(std::string(kToken), hostHeadersFor({"192.168.1.20"}, 8080), 8080);
  return g;
}

// The pieces of a request as texts split at NUL: target, host, origin; the first byte says
// whether it is an upgrade and how many Host headers it has.
void fuzzFacts(std::string_view text) {
  if (text.empty()) return;
  const unsigned char flags = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  std::string_view parts[3];
  for (std::string_view& part : parts) {
    const std::size_t end = text.find('\0');
    part = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  const RequestFacts facts{parts[0], parts[1], parts[2], (flags & 1) != 0, (flags >> 1) & 3};
  const Admission admission = guard().admit(facts);
  if (admission.admitted) {
    check(facts.hostHeaders == 1 && guard().hostAllowed(facts.host));
    if (RequestGuard::reachesTheGame(facts)) check(queryValue(facts.target, "token") == kToken);
  } else {
    check(admission.status == 400 || admission.status == 403);
  }
  (void)pathOf(parts[0]);
  (void)cookieValue(parts[2], "lunhui-8080");
  (void)guard().expiredCookieFor(parts[2]);
}

void fuzzRequest(std::string_view bytes, LogThrottle& log) {
  http::request_parser<http::string_body> parser;
  parser.header_limit(kMaxRequestHeaderBytes);
  parser.body_limit(kMaxRequestBodyBytes);
  parser.eager(true);
  beast::error_code ec;
  std::size_t used = 0;
  while (used < bytes.size() && !parser.is_done()) {
    const std::size_t n = parser.put(boost::asio::buffer(bytes.data() + used, bytes.size() - used), ec);
    if (ec == http::error::need_more) break;
    if (ec) {
      (void)statusForReadError(ec);
      return;
    }
    if (n == 0) break;
    used += n;
  }
  if (!parser.is_done()) return;
  const http::request<http::string_body> request = parser.release();
  const http::response<http::string_body> response = answer(request, guard(), "fuzz", log);
  check(response.body().find(kToken) == std::string::npos);
  const auto set = response.find(http::field::set_cookie);
  if (set != response.end()) check(std::string_view(set->value().data(), set->value().size()).find(kToken) == std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  log::setQuiet(true);  // refusals log
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static LogThrottle log;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzzFacts(text);
  fuzzRequest(text, log);
  return 0;
}
