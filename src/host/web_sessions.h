#pragma once
// The two kinds of connection of the web server (see web_server.h). Only web_server.cpp and
// web_sessions.cpp see Beast.
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "host/client_hub.h"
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

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket socket, const RequestGuard& guard, ClientHub& hub);
  void run();

 private:
  void read();
  void onRead(beast::error_code ec, std::size_t bytes);
  void upgrade(http::request<http::string_body> request);
  void respond(http::response<http::string_body> response);
  void onWrite(bool close, beast::error_code ec, std::size_t bytes);

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::shared_ptr<http::response<http::string_body>> pending_;
  const RequestGuard& guard_;
  ClientHub& hub_;
  std::string peer_;
};

class WebSocketSession : public std::enable_shared_from_this<WebSocketSession>, public ClientConnection {
 public:
  WebSocketSession(beast::tcp_stream stream, ClientHub& hub, std::string peer);
  ~WebSocketSession() override;
  void run(http::request<http::string_body> request);

  void send(std::shared_ptr<const std::string> message) override;
  void closeAfterSending() override;

 private:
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
  ClientHub& hub_;
  std::string peer_;
  bool attached_ = false;
  bool closing_ = false;
  bool closed_ = false;
};

// The host's answer to a plain HTTP request (not an upgrade), for the session and for tests.
http::response<http::string_body> answer(const http::request<http::string_body>& request, const RequestGuard& guard,
                                         const std::string& peer);

}  // namespace lunhui
