#include "host/web_server.h"

#include <fmt/format.h>

#include "host/web_sessions.h"
#include "platform/log.h"

namespace lunhui {

WebServer::WebServer(boost::asio::io_context& io, const tcp::endpoint& endpoint) : io_(io), acceptor_(io) {
  acceptor_.open(endpoint.protocol());
  // A restart must not wait for the last run's connections to leave TIME_WAIT.
  acceptor_.set_option(boost::asio::socket_base::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen(boost::asio::socket_base::max_listen_connections);
}

WebServer::~WebServer() { stop(); }

std::uint16_t WebServer::port() const { return acceptor_.local_endpoint().port(); }

void WebServer::start(const RequestGuard& guard, ClientHub& hub) {
  guard_ = &guard;
  hub_ = &hub;
  accept();
}

void WebServer::stop() {
  beast::error_code ignored;
  acceptor_.close(ignored);
}

void WebServer::accept() {
  acceptor_.async_accept(io_, [this](beast::error_code ec, tcp::socket socket) {
    if (ec == boost::asio::error::operation_aborted || !acceptor_.is_open()) return;
    if (ec) {
      log::warn("web host: accepting a connection failed: " + ec.message());
    } else {
      std::make_shared<HttpSession>(std::move(socket), *guard_, *hub_)->run();
    }
    accept();
  });
}

}  // namespace lunhui
