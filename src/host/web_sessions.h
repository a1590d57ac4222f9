#pragma once
// The two kinds of connection of the web server (see web_server.h). Only web_server.cpp and
// web_sessions.cpp see Beast.
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/client_hub.h"
#include "host/log_throttle.h"
#include "host/request_guard.h"

namespace lunhui {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

// Limits of a connection.
inline constexpr std::size_t kMaxRequestHeaderBytes = 8 * 1024;
inline constexpr std::size_t kMaxRequestBodyBytes = 1024;  // the client only GETs
inline constexpr std::chrono::seconds kHttpTimeout{30};
// A frame above this ends the connection; a message under it but above the protocol's limit is
// only dropped.
inline constexpr std::size_t kMaxWebSocketFrameBytes = 1024 * 1024;
// A page that falls this far behind is closed; it reconnects and gets the whole tree again.
inline constexpr std::size_t kMaxQueuedMessages = 1024;

// How many connections are open (HTTP and WebSocket), against a cap that keeps the host below
// its descriptor limit. Each connection holds a ticket for as long as it lives; the count is
// shared, as a connection may outlive the server by a moment when the host stops.
class ConnectionCount : public std::enable_shared_from_this<ConnectionCount> {
 public:
  explicit ConnectionCount(std::size_t limit) : limit_(limit) {}
  class Ticket {
   public:
    explicit Ticket(std::shared_ptr<ConnectionCount> count) : count_(std::move(count)) { ++count_->open_; }
    ~Ticket() {
      if (count_) --count_->open_;
    }
    Ticket(Ticket&& other) noexcept = default;
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    Ticket& operator=(Ticket&&) = delete;

   private:
    std::shared_ptr<ConnectionCount> count_;
  };
  bool full() const { return open_ >= limit_; }
  Ticket ticket() { return Ticket(shared_from_this()); }
  std::size_t open() const { return open_; }
  std::size_t limit() const { return limit_; }

 private:
  std::size_t limit_;
  std::size_t open_ = 0;
};

// What the server shares with its connections. The guard and the hub outlive every connection;
// the log throttle is shared for the same reason as the count.
struct SessionContext {
  const RequestGuard& guard;
  ClientHub& hub;
  std::shared_ptr<LogThrottle> log;
  std::filesystem::path offlineFolder;  // the page build, served at /offline/; empty: none
};

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket socket, SessionContext context, ConnectionCount::Ticket ticket);
  void run();

 private:
  void read();
  void onRead(beast::error_code ec, std::size_t bytes);
  void upgrade(http::request<http::string_body> request);
  void respond(http::response<http::string_body> response);
  void onWrite(bool close, beast::error_code ec, std::size_t bytes);
  void answerMalformed(beast::error_code ec);

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::shared_ptr<http::response<http::string_body>> pending_;
  SessionContext context_;
  ConnectionCount::Ticket ticket_;
  std::string peer_;
};

class WebSocketSession : public std::enable_shared_from_this<WebSocketSession>, public ClientConnection {
 public:
  WebSocketSession(beast::tcp_stream stream, SessionContext context, ConnectionCount::Ticket ticket, std::string peer);
  ~WebSocketSession() override;
  void run(http::request<http::string_body> request);

  void send(std::shared_ptr<const std::string> message) override;
  void closeAfterSending() override;

 private:
  static websocket::permessage_deflate compression();
  void onAccept(beast::error_code ec);
  void read();
  void onRead(beast::error_code ec, std::size_t bytes);
  void write();
  void onWrite(beast::error_code ec, std::size_t bytes);
  void close();
  void leave();

  websocket::stream<beast::tcp_stream> ws_;
  beast::flat_buffer buffer_;
  std::deque<std::shared_ptr<const std::string>> queue_;
  SessionContext context_;
  ConnectionCount::Ticket ticket_;
  std::string peer_;
  bool attached_ = false;
  bool closing_ = false;
  bool closed_ = false;
};

// The host's answer to a plain HTTP request (not an upgrade), for the session and for tests.
// A refusal closes the connection once it is sent.
// offlineFolder: the page build's folder, served at /offline/ (empty: none).
http::response<http::string_body> answer(const http::request<http::string_body>& request, const RequestGuard& guard,
                                         const std::string& peer, LogThrottle& log,
                                         const std::filesystem::path& offlineFolder = {});

// The status that answers a request the parser gave up on: 431 for a header over the limit,
// 413 for a body over it, 400 for anything else malformed; nothing when the error is the
// connection's (closed, reset, timed out), which leaves nobody to answer.
std::optional<http::status> statusForReadError(beast::error_code ec);

// What a connection over the cap is told before it is closed, without reading its request.
std::string_view busyResponse();

}  // namespace lunhui
