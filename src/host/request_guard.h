#pragma once
// Who may talk to the web host. Every HTTP request and every WebSocket upgrade must
//  - name the server itself in its Host header (127.0.0.1:PORT, localhost:PORT, or a LAN address
//    of this machine when the LAN was opted in), which stops DNS rebinding;
//  - carry the session token, in the query (?token=..., the printed URL) or in the HttpOnly
//    SameSite=Strict cookie that the first request with the token in its query receives;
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
  std::string_view cookie;  // the Cookie header
  std::string_view origin;  // the Origin header
  bool upgrade = false;     // a WebSocket upgrade
};

struct Admission {
  bool admitted = false;
  std::string reason;      // why not, for the log and the refusal page
  bool setCookie = false;  // the token came in the query: hand out the cookie
};

class RequestGuard {
 public:
  // allowedHosts: the Host header values that name this server ("127.0.0.1:8080", ...).
  RequestGuard(std::string token, std::vector<std::string> allowedHosts, std::uint16_t port);

  Admission admit(const RequestFacts& request) const;
  bool hostAllowed(std::string_view host) const;
  // The Origin a page of this server sends when reached through host.
  bool originAllowed(std::string_view origin, std::string_view host) const;

  // The cookie's name carries the port: browsers share cookies between the ports of a host,
  // and two servers on one machine must not overwrite each other's.
  const std::string& cookieName() const { return cookieName_; }
  std::string setCookieHeader() const;
  const std::vector<std::string>& allowedHosts() const { return allowedHosts_; }

 private:
  bool tokenMatches(std::optional<std::string_view> candidate) const;

  std::string token_;
  std::vector<std::string> allowedHosts_;
  std::string cookieName_;
};

// "127.0.0.1:8080", "localhost:8080" and every address given, each with the port (and also
// without it when the port is 80, as browsers leave the default port out).
std::vector<std::string> hostHeadersFor(const std::vector<std::string>& addresses, std::uint16_t port);

// Pieces of a request, for the guard and the router.
std::string_view pathOf(std::string_view target);
std::optional<std::string_view> queryValue(std::string_view target, std::string_view name);
std::optional<std::string_view> cookieValue(std::string_view header, std::string_view name);
// The target without the query parameter `name`, for a clean address.
std::string withoutQueryValue(std::string_view target, std::string_view name);

}  // namespace lunhui
