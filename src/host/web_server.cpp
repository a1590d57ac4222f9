#include "host/web_server.h"

#include <sys/resource.h>

#include <algorithm>
#include <boost/asio/write.hpp>
#include <fmt/format.h>

#include "platform/log.h"

namespace lunhui {

namespace {

// Descriptors left over for what is not a connection (save files, the log, the token).
constexpr std::uint64_t kReservedDescriptors = 64;
constexpr std::size_t kMostConnections = 256;

std::uint64_t descriptorLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1024;
  return limit.rlim_cur;
}

}  // namespace

std::size_t connectionCapFor(std::uint64_t limit) {
  const std::uint64_t room = limit > kReservedDescriptors * 2 ? limit - kReservedDescriptors : limit / 2;
  return static_cast<std::size_t>(std::clamp<std::uint64_t>(room, 1, kMostConnections));
}

WebServer::WebServer(boost::asio::io_context& io, const tcp::endpoint& endpoint, std::size_t connectionCap)
    : io_(io),
      acceptor_(io),
      pause_(io),
      log_(std::make_shared<LogThrottle>()),
      connections_(std::make_shared<ConnectionCount>(connectionCap != 0 ? connectionCap
                                                                        : connectionCapFor(descriptorLimit()))) {
  acceptor_.open(endpoint.protocol());
  // A restart must not wait for the last run's connections to leave TIME_WAIT.
  acceptor_.set_option(boost::asio::socket_base::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen(boost::asio::socket_base::max_listen_connections);
}

WebServer::~WebServer() { stop(); }

std::uint16_t WebServer::port() const { return acceptor_.local_endpoint().port(); }

void WebServer::start(const RequestGuard& guard, ClientHub& hub, std::filesystem::path offlineFolder) {
  guard_ = &guard;
  offlineFolder_ = std::move(offlineFolder);
  hub_ = &hub;
  accept();
}

void WebServer::stop() {
  beast::error_code ignored;
  acceptor_.close(ignored);
  pause_.cancel();
}

void WebServer::accept() {
  acceptor_.async_accept(io_, [this](beast::error_code ec, tcp::socket socket) {
    if (ec == boost::asio::error::operation_aborted || !acceptor_.is_open()) return;
    if (ec) {
      onAcceptFailed(ec);
      return;
    }
    nextPause_ = kFirstAcceptPause;
    if (connections_->full()) {
      turnAway(std::move(socket));
    } else {
      std::make_shared<HttpSession>(std::move(socket), SessionContext{*guard_, *hub_, log_, offlineFolder_}, connections_->ticket())
          ->run();
    }
    accept();
  });
}

// Out of descriptors, accept fails at once for as long as the waiting connection stays in the
// queue; trying again at once would spin. The pause lets connections end and free theirs.
void WebServer::onAcceptFailed(const boost::system::error_code& ec) {
  ++failedAccepts_;
  log_->warn("accept", fmt::format("web host: accepting a connection failed: {}; trying again in {} ms", ec.message(),
                                   nextPause_.count()));
  pause_.expires_after(nextPause_);
  nextPause_ = std::min(nextPause_ * 2, kLongestAcceptPause);
  pause_.async_wait([this](const boost::system::error_code& waited) {
    if (!waited && acceptor_.is_open()) accept();
  });
}

// Told at once and closed; its request is never read. The answer is small enough for the
// socket's buffer, so the write does not wait.
void WebServer::turnAway(tcp::socket socket) {
  log_->warn("busy", fmt::format("web host: turned a connection away: {} are open, the most this host keeps",
                                 connections_->open()));
  beast::error_code ignored;
  socket.non_blocking(true, ignored);
  const std::string_view answer = busyResponse();
  socket.write_some(boost::asio::buffer(answer.data(), answer.size()), ignored);
  socket.shutdown(tcp::socket::shutdown_send, ignored);
  // Unread bytes at the close would reset the connection, and the reset could overtake the
  // answer; what of the request has arrived is read away first.
  char scratch[4096];
  for (int i = 0; i < 16 && socket.read_some(boost::asio::buffer(scratch), ignored) > 0; ++i) {
  }
  socket.close(ignored);
}

}  // namespace lunhui
