/*
 * Decides whether a request may go on, and with which status and reason it is refused. admit()
 * tests the Host header first, which is all a plain page request needs; one that reaches the game
 * must also carry the session token, and an upgrade a matching Origin. The parsing helpers return
 * views into the target or header they were given, so a result is valid only as long as that text.
 */
#include "host/request_guard.h"

#include <algorithm>
#include <cctype>

#include "host/session_token.h"

namespace lunhui {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Drops the blank after the semicolon in a cookie header such as "a=1; b=2".
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Calls fn(name, value) for each "name=value" of a list split at separator.
template <class Fn>
bool forEachPair(std::string_view list, char separator, Fn fn) {
  // An fn that returns true ends the walk, which is how the callers below stop at the first match.
  while (!list.empty()) {
    const std::size_t end = list.find(separator);
    std::string_view pair = trimmed(list.substr(0, end));
    // The npos case needs its own branch: npos + 1 wraps to 0, and the loop would start again on
    // the same list for ever.
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    const std::size_t equals = pair.find('=');
    // A bare "token" is skipped and counts as absent, while "token=" gives an empty value. The
    // split is at the first equals sign, so a value may contain more of them.
    if (equals == std::string_view::npos) continue;
    if (fn(pair.substr(0, equals), pair.substr(equals + 1))) return true;
  }
  return false;
}

}  // namespace

// Without a question mark find() gives npos, and substr() then returns the whole target.
std::string_view pathOf(std::string_view target) { return target.substr(0, target.find('?')); }

// Of a repeated name the first value wins: "/ws?token=a&token=b" gives "a". The value is returned
// as written, with no percent-decoding.
std::optional<std::string_view> queryValue(std::string_view target, std::string_view name) {
  const std::size_t question = target.find('?');
  if (question == std::string_view::npos) return std::nullopt;
  std::string_view query = target.substr(question + 1);
  query = query.substr(0, query.find('#'));
  std::optional<std::string_view> found;
  forEachPair(query, '&', [&](std::string_view key, std::string_view value) {
    if (key != name) return false;
    found = value;
    return true;
  });
  return found;
}

std::optional<std::string_view> cookieValue(std::string_view header, std::string_view name) {
  std::optional<std::string_view> found;
  forEachPair(header, ';', [&](std::string_view key, std::string_view value) {
    if (key != name) return false;
    found = value;
    return true;
  });
  return found;
}

// Lists the Host values the server answers to, the two loopback names first. The address "::1" on
// port 8080 becomes "[::1]:8080".
std::vector<std::string> hostHeadersFor(const std::vector<std::string>& addresses, std::uint16_t port) {
  std::vector<std::string> names{"127.0.0.1", "localhost"};
  for (const std::string& address : addresses)
    if (std::find(names.begin(), names.end(), address) == names.end()) names.push_back(address);
  std::vector<std::string> hosts;
  for (const std::string& name : names) {
    // An IPv6 address is written in brackets in a Host header.
    const std::string written = name.find(':') != std::string::npos ? "[" + name + "]" : name;
    hosts.push_back(written + ":" + std::to_string(port));
    // Clients leave out the default port of http, so on port 80 the bare name has to match too.
    if (port == 80) hosts.push_back(written);
  }
  return hosts;
}

RequestGuard::RequestGuard(std::string token, std::vector<std::string> allowedHosts, std::uint16_t port)
    : token_(std::move(token)), allowedHosts_(std::move(allowedHosts)), oldCookieName_("lunhui-" + std::to_string(port)) {}

// Compares the whole value, port included; case is ignored because host names have none.
bool RequestGuard::hostAllowed(std::string_view host) const {
  return std::any_of(allowedHosts_.begin(), allowedHosts_.end(),
                     [host](const std::string& allowed) { return equalsIgnoringCase(allowed, host); });
}

bool RequestGuard::originAllowed(std::string_view origin, std::string_view host) const {
  constexpr std::string_view kScheme = "http://";
  if (!hostAllowed(host) || origin.size() <= kScheme.size()) return false;
  if (!equalsIgnoringCase(origin.substr(0, kScheme.size()), kScheme)) return false;
  return equalsIgnoringCase(origin.substr(kScheme.size()), host);
}

bool RequestGuard::tokenMatches(std::optional<std::string_view> candidate) const {
  return candidate.has_value() && tokensEqual(*candidate, token_);
}

// An upgrade counts on whatever path it asks for, and /ws counts even without one.
bool RequestGuard::reachesTheGame(const RequestFacts& request) {
  return request.upgrade || pathOf(request.target) == "/ws";
}

Admission RequestGuard::admit(const RequestFacts& request) const {
  // With two, a proxy and the server could each read a different one.
  if (request.hostHeaders != 1) return {false, 400, "the request must have exactly one Host header"};
  if (!hostAllowed(request.host)) return {false, 403, "the Host header does not name this server"};
  if (!reachesTheGame(request)) return {true, 200, ""};
  const std::optional<std::string_view> token = queryValue(request.target, "token");
  if (!token) return {false, 403, "no session token"};
  if (!tokenMatches(token)) return {false, 403, "wrong session token"};
  // A plain request to /ws gets by with the token alone; the origin is asked only of an upgrade.
  if (request.upgrade && !originAllowed(request.origin, request.host))
    return {false, 403, "the WebSocket upgrade does not come from a page of this server"};
  return {true, 200, ""};
}

// Answers a cookie that makes the browser delete the old one, since Max-Age=0 expires it at once,
// or nothing when the request did not send it. On port 8080 the name is "lunhui-8080".
std::optional<std::string> RequestGuard::expiredCookieFor(std::string_view cookieHeader) const {
  if (!cookieValue(cookieHeader, oldCookieName_)) return std::nullopt;
  return oldCookieName_ + "=; Path=/; Max-Age=0; HttpOnly; SameSite=Strict";
}

}  // namespace lunhui
