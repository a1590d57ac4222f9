#pragma once
// Who may talk to the web host. Every request must name the server itself in exactly one Host
// header (127.0.0.1:PORT, localhost:PORT, or a LAN address of this machine when the LAN was
// opted in), which stops DNS rebinding. The client's files hold no secret and are served to
// any such request. What reaches the game (the WebSocket, and anything that would reveal or
// change the save) must also
//  - carry the session token in its query (?token=...): the printed URL hands it to the page,
//    which keeps it in its own storage and puts it on the WebSocket address itself. Never a
//    cookie: a browser sends a cookie of 127.0.0.1 to every port of the host, so to every
//    other service there;
//  - and, for a WebSocket upgrade, come from a page of this server (its Origin header).
// The guard works on plain texts so that it can be tested without a network.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lunhui {

struct RequestFacts {
  std::string_view target;  // path and query, as in the request line
  std::string_view host;    // the Host header
  std::string_view origin;  // the Origin header
  bool upgrade = false;     // a WebSocket upgrade
  int hostHeaders = 1;      // how many Host headers the request has
};

struct Admission {
  bool admitted = false;
  int status = 200;    // the HTTP status of a refusal: 400 (malformed) or 403 (not allowed)
  std::string reason;  // why not, for the log
};

class RequestGuard {
 public:
  // allowedHosts: the Host header values that name this server ("127.0.0.1:8080", ...).
  RequestGuard(std::string token, std::vector<std::string> allowedHosts, std::uint16_t port);

  Admission admit(const RequestFacts& request) const;
  bool hostAllowed(std::string_view host) const;
  // The Origin a page of this server sends when reached through host.
  bool originAllowed(std::string_view origin, std::string_view host) const;
  // Whether a request reaches the game: the WebSocket. A future address that reveals or
  // changes the save belongs here too.
  static bool reachesTheGame(const RequestFacts& request);

  // Earlier versions kept the token in a cookie named after the port. A response to a request
  // that still carries it expires it, so the browser stops handing it to other services.
  std::optional<std::string> expiredCookieFor(std::string_view cookieHeader) const;
  const std::vector<std::string>& allowedHosts() const { return allowedHosts_; }

 private:
  bool tokenMatches(std::optional<std::string_view> candidate) const;

  std::string token_;
  std::vector<std::string> allowedHosts_;
  std::string oldCookieName_;
};

// "127.0.0.1:8080", "localhost:8080" and every address given, each with the port (and also
// without it when the port is 80, as browsers leave the default port out).
std::vector<std::string> hostHeadersFor(const std::vector<std::string>& addresses, std::uint16_t port);

// Pieces of a request, for the guard and the router.
std::string_view pathOf(std::string_view target);
std::optional<std::string_view> queryValue(std::string_view target, std::string_view name);
std::optional<std::string_view> cookieValue(std::string_view header, std::string_view name);

}  // namespace lunhui
