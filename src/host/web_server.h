#pragma once
// The network side of the web host: one port for the client's files and the WebSocket, in the
// shape of Boost.Beast's advanced server. Each connection is an HTTP session that reads one
// request at a time (a header and body limit and a timeout on every read) and writes one
// response at a time; an admitted WebSocket upgrade hands the socket to a WebSocket session,
// which keeps one read and one write in flight with an outgoing queue. Everything runs on the
// one thread of the io_context, the game's thread.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <cstdint>
#include <memory>

namespace lunhui {

class ClientHub;
class RequestGuard;

class WebServer {
 public:
  // Binds and listens at once (throws boost::system::system_error when the port is taken), so
  // that the port is known before anything is printed.
  WebServer(boost::asio::io_context& io, const boost::asio::ip::tcp::endpoint& endpoint);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  std::uint16_t port() const;
  // Starts accepting; the guard and the hub must outlive every connection.
  void start(const RequestGuard& guard, ClientHub& hub);
  // Stops accepting; open connections end on their own or with the io_context.
  void stop();

 private:
  void accept();

  boost::asio::io_context& io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  const RequestGuard* guard_ = nullptr;
  ClientHub* hub_ = nullptr;
};

}  // namespace lunhui
