#pragma once
// The network side of the web host: one port for the client's files and the WebSocket, in the
// shape of Boost.Beast's advanced server. Each connection is an HTTP session that reads one
// request at a time (a header and body limit and a timeout on every read) and writes one
// response at a time; an admitted WebSocket upgrade hands the socket to a WebSocket session,
// which keeps one read and one write in flight with an outgoing queue. Everything runs on the
// one thread of the io_context, the game's thread.
//
// Descriptors are finite. The server keeps the open connections under a cap well below the
// process's descriptor limit and answers one over it with 503 at once; and when accepting fails
// all the same (the descriptors ran out elsewhere), it waits before trying again, longer each
// time up to a second, instead of spinning, and logs that through a throttle.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "host/log_throttle.h"
#include "host/web_sessions.h"

namespace lunhui {

class ClientHub;
class RequestGuard;

// The cap for a descriptor limit: room is left for the game's own files and the log.
std::size_t connectionCapFor(std::uint64_t descriptorLimit);

class WebServer {
 public:
  // Binds and listens at once (throws boost::system::system_error when the port is taken), so
  // that the port is known before anything is printed. connectionCap 0: from the descriptor
  // limit of the process.
  WebServer(boost::asio::io_context& io, const boost::asio::ip::tcp::endpoint& endpoint, std::size_t connectionCap = 0);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  std::uint16_t port() const;
  // Starts accepting; the guard and the hub must outlive every connection.
  // offlineFolder: the page build, served at /offline/ (empty: none).
  void start(const RequestGuard& guard, ClientHub& hub, std::filesystem::path offlineFolder = {});
  // Stops accepting; open connections end on their own or with the io_context.
  void stop();

  const ConnectionCount& connections() const { return *connections_; }
  // How many accepts failed so far in this run.
  std::uint64_t failedAccepts() const { return failedAccepts_; }

  // The wait after a failed accept: it doubles from the first up to the last.
  static constexpr std::chrono::milliseconds kFirstAcceptPause{20};
  static constexpr std::chrono::milliseconds kLongestAcceptPause{1000};

 private:
  void accept();
  void onAcceptFailed(const boost::system::error_code& ec);
  void turnAway(tcp::socket socket);

  boost::asio::io_context& io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer pause_;
  std::chrono::milliseconds nextPause_ = kFirstAcceptPause;
  std::uint64_t failedAccepts_ = 0;
  // Shared with the sessions, which may outlive the server by a moment when the host stops.
  std::shared_ptr<LogThrottle> log_;
  std::shared_ptr<ConnectionCount> connections_;
  const RequestGuard* guard_ = nullptr;
  ClientHub* hub_ = nullptr;
  std::filesystem::path offlineFolder_;
};

}  // namespace lunhui
