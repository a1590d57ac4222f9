/*
 * Serves one accepted socket: HTTP exchanges first and, after an admitted upgrade at /ws, a
 * WebSocket attached to the hub. HttpSession loops through read, onRead, respond and onWrite, one
 * request and one response at a time; answer picks the response to a plain request. An upgrade
 * moves the stream and the connection ticket to a WebSocketSession, which passes incoming messages
 * to the hub while send queues the outgoing ones. Pending handlers hold a shared_ptr to their
 * session, so a session that starts no further operation ends by itself.
 */
#include "host/web_sessions.h"

#include <fmt/format.h>

#include "host/client_files.h"
#include "platform/log.h"

namespace lunhui {

namespace {

constexpr std::string_view kServerName = "lunhui";

// Beast of this Boost takes its own string_view.
beast::string_view bsv(std::string_view text) { return beast::string_view(text.data(), text.size()); }

http::response<http::string_body> plainResponse(const http::request<http::string_body>& request, http::status status,
                                                std::string body) {
  http::response<http::string_body> response{status, request.version()};
  response.set(http::field::server, bsv(kServerName));
  response.set(http::field::content_type, "text/plain; charset=utf-8");
  response.set(http::field::cache_control, "no-store");
  // Follows the request's wish; callers that must end the connection set it to false afterwards.
  response.keep_alive(request.keep_alive());
  response.body() = std::move(body);
  response.prepare_payload();
  return response;
}

// What a refused visitor reads: where the right address comes from, never why in detail.
std::string refusalText() {
  return "轮回 lunhui: 请打开 lunhui 启动时打印的完整链接（带 ?token=...）。\n"
         "lunhui: open the full address that lunhui printed when it started (with ?token=...).\n";
}

// The page build runs the game as WebAssembly, which the browser compiles only when the page's
// policy allows it ('wasm-unsafe-eval'); the client of the host itself has no need of it.
enum class PageKind { Client, PageBuild };

void addSecurityHeaders(http::response<http::string_body>& response, std::string_view host,
                        PageKind kind = PageKind::Client) {
  response.set("X-Content-Type-Options", "nosniff");
  response.set("Referrer-Policy", "no-referrer");
  response.set("X-Frame-Options", "DENY");
  response.set("Content-Security-Policy",
               fmt::format("default-src 'self'; connect-src 'self' ws://{}; img-src 'self' data:; "
                           "script-src 'self'{}; style-src 'self'; frame-ancestors 'none'; base-uri 'none'; "
                           "form-action 'none'",
                           host, kind == PageKind::PageBuild ? " 'wasm-unsafe-eval'" : ""));
}

std::string peerOf(const tcp::socket& socket) {
  // With an error code, a peer that has already gone gives "?" instead of an exception out of the
  // session's constructor.
  beast::error_code ec;
  const tcp::endpoint endpoint = socket.remote_endpoint(ec);
  return ec ? std::string("?") : endpoint.address().to_string();
}

// The path as a log line may show it: never the query, which may hold the token.
std::string loggablePath(std::string_view target) {
  // Cuts to 80 bytes and turns control bytes such as line breaks into '?', so a request cannot
  // start a log line of its own. The cast keeps bytes from 0x80 up, which a signed char would make
  // negative and so below 0x20.
  std::string path(pathOf(target).substr(0, 80));
  for (char& c : path)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return path;
}

// The views point into the request: use them before it is moved or destroyed. find gives the first
// of repeated headers, so only the count shows that there were two; a request without Host counts
// 0, not the struct's default of 1.
RequestFacts factsOf(const http::request<http::string_body>& request) {
  auto header = [&](http::field field) {
    auto it = request.find(field);
    return it == request.end() ? std::string_view() : std::string_view(it->value().data(), it->value().size());
  };
  return RequestFacts{std::string_view(request.target().data(), request.target().size()), header(http::field::host),
                      header(http::field::origin), websocket::is_upgrade(request),
                      static_cast<int>(request.count(http::field::host))};
}

std::string_view headerOf(const http::request<http::string_body>& request, http::field field) {
  auto it = request.find(field);
  return it == request.end() ? std::string_view() : std::string_view(it->value().data(), it->value().size());
}

// A refusal names its status and says what to do; it never says more about the token.
http::response<http::string_body> refusal(const http::request<http::string_body>& request, int status) {
  // Any status other than 400 goes out as 403.
  auto response = status == 400 ? plainResponse(request, http::status::bad_request, "bad request\n")
                                : plainResponse(request, http::status::forbidden, refusalText());
  response.keep_alive(false);
  return response;
}

// A file of the page build, or 404 when the build is not there (scripts/build-web makes it).
http::response<http::string_body> offlineAnswer(const http::request<http::string_body>& request,
                                                const RequestFacts& facts, const std::filesystem::path& folder) {
  std::optional<OfflineFile> file = findOfflineFile(folder, pathOf(facts.target));
  if (!file) return plainResponse(request, http::status::not_found, "not found (scripts/build-web makes the page build)\n");
  http::response<http::string_body> response{http::status::ok, request.version()};
  response.set(http::field::server, bsv(kServerName));
  response.set(http::field::content_type, bsv(file->contentType));
  // The service worker keeps the build; the browser asks again so that it finds a new one.
  response.set(http::field::cache_control, "no-cache");
  addSecurityHeaders(response, facts.host, PageKind::PageBuild);
  response.keep_alive(request.keep_alive());
  // Taken before the move below, which may leave the data empty.
  const std::size_t size = file->data.size();
  if (request.method() == http::verb::get) response.body() = std::move(file->data);
  response.content_length(size);
  return response;
}

}  // namespace

http::response<http::string_body> answer(const http::request<http::string_body>& request, const RequestGuard& guard,
                                         const std::string& peer, LogThrottle& log,
                                         const std::filesystem::path& offlineFolder) {
  // Admission comes before the method and the path, so a refused visitor gets the same text
  // whether or not the path exists.
  const RequestFacts facts = factsOf(request);
  const Admission admission = guard.admit(facts);
  if (!admission.admitted) {
    log.warn("refused", fmt::format("web host: refused {} {} from {} with {}: {}",
                                    loggablePath(std::string_view(request.method_string().data(),
                                                                  request.method_string().size())),
                                    loggablePath(facts.target), peer, admission.status, admission.reason));
    return refusal(request, admission.status);
  }
  if (request.method() != http::verb::get && request.method() != http::verb::head) {
    auto response = plainResponse(request, http::status::method_not_allowed, "GET only\n");
    response.set(http::field::allow, "GET, HEAD");
    response.keep_alive(false);
    return response;
  }
  const std::string_view path = pathOf(facts.target);
  // onRead sends upgrades to HttpSession::upgrade, so what asks for /ws here is an ordinary
  // request.
  if (path == "/ws") return plainResponse(request, http::status::upgrade_required, "WebSocket only\n");
  // The page build's addresses are relative to its folder: the bare name leads into it.
  if (path == kOfflinePrefix.substr(0, kOfflinePrefix.size() - 1)) {
    auto response = plainResponse(request, http::status::permanent_redirect, "moved to /offline/\n");
    response.set(http::field::location, bsv(kOfflinePrefix));
    return response;
  }
  // substr stops at the end of a shorter path, so "/a" simply compares unequal.
  if (path.substr(0, kOfflinePrefix.size()) == kOfflinePrefix) return offlineAnswer(request, facts, offlineFolder);
  const std::optional<ClientFile> file = findClientFile(path);
  if (!file) return plainResponse(request, http::status::not_found, "not found\n");

  http::response<http::string_body> response{http::status::ok, request.version()};
  response.set(http::field::server, bsv(kServerName));
  response.set(http::field::content_type, bsv(file->contentType));
  // The files change with the binary; a page always asks again (a reload is cheap on a LAN).
  response.set(http::field::cache_control, "no-cache");
  addSecurityHeaders(response, facts.host);
  if (auto expired = guard.expiredCookieFor(headerOf(request, http::field::cookie)))
    response.set(http::field::set_cookie, *expired);
  response.keep_alive(request.keep_alive());
  if (request.method() == http::verb::get) response.body() = std::string(file->data);
  // Set from the file, not from the body: a HEAD answer has an empty body but must state the
  // length a GET would get.
  response.content_length(file->data.size());
  return response;
}

// --- HTTP session -------------------------------------------------------------------------------

std::optional<http::status> statusForReadError(beast::error_code ec) {
  // An empty result means the connection is dropped without an answer. The two limits and the
  // cut-off cases share the category tested below, so they must be told apart first.
  if (ec == http::error::header_limit) return http::status::request_header_fields_too_large;
  if (ec == http::error::body_limit) return http::status::payload_too_large;
  // A request cut off by its sender has nobody left to read an answer.
  if (ec == http::error::end_of_stream || ec == http::error::partial_message) return std::nullopt;
  // bad_target only lends its category here: every HTTP parse error left over, a bad method or
  // version for instance, becomes 400, while timeouts and socket errors fall through.
  if (ec.category() == http::make_error_code(http::error::bad_target).category()) return http::status::bad_request;
  return std::nullopt;
}

std::string_view busyResponse() {
  // Raw bytes, because WebServer::turnAway writes them to the socket without a session. The static
  // string keeps the returned view valid after the call, and body.size() counts bytes, as
  // Content-Length requires for the Chinese text.
  static const std::string response = [] {
    const std::string body =
        "轮回 lunhui: 连接太多，请关闭一些页面后再试。\n"
        "lunhui: too many connections are open; close some pages and try again.\n";
    return fmt::format("HTTP/1.1 503 Service Unavailable\r\nServer: {}\r\nContent-Type: text/plain; charset=utf-8\r\n"
                       "Retry-After: 5\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}",
                       kServerName, body.size(), body);
  }();
  return response;
}

// peer_ is read from stream_, so stream_ must be initialised first; the order of the member
// declarations decides that, not this list.
HttpSession::HttpSession(tcp::socket socket, SessionContext context, ConnectionCount::Ticket ticket)
    : stream_(std::move(socket)), context_(context), ticket_(std::move(ticket)), peer_(peerOf(stream_.socket())) {}

// Kept out of the constructor because shared_from_this works only once a shared_ptr owns the
// session.
void HttpSession::run() { read(); }

void HttpSession::read() {
  // A parser takes one message only, so each request gets a new one and its limits are set again.
  // buffer_ stays, since it may already hold the start of the next request.
  parser_.emplace();
  parser_->header_limit(kMaxRequestHeaderBytes);
  parser_->body_limit(kMaxRequestBodyBytes);
  // One deadline for the request and its answer, as respond sets no other; it also ends a
  // kept-open connection that stays idle.
  stream_.expires_after(kHttpTimeout);
  http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&HttpSession::onRead, shared_from_this()));
}

void HttpSession::onRead(beast::error_code ec, std::size_t) {
  // The client closed between two requests, so there is nothing to answer.
  if (ec == http::error::end_of_stream) {
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    return;
  }
  if (ec) {
    if (statusForReadError(ec)) {
      answerMalformed(ec);
      return;
    }
    // Timeouts, resets and cut-off requests are everyday events and go unlogged. Returning starts
    // no new operation, which lets the session and its socket go.
    if (ec != beast::error::timeout && ec != boost::asio::error::operation_aborted &&
        ec != boost::asio::error::connection_reset && ec != http::error::partial_message)
      context_.log->warn("dropped", fmt::format("web host: dropped a request from {}: {}", peer_, ec.message()));
    return;
  }
  http::request<http::string_body> request = parser_->release();
  if (websocket::is_upgrade(request)) {
    upgrade(std::move(request));
    return;
  }
  respond(answer(request, context_.guard, peer_, *context_.log, context_.offlineFolder));
}

// Call only with an error for which statusForReadError gives a status; it is dereferenced
// unchecked.
void HttpSession::answerMalformed(beast::error_code ec) {
  const http::status status = *statusForReadError(ec);
  context_.log->warn("malformed", fmt::format("web host: refused a request from {} with {}: {}", peer_,
                                             static_cast<int>(status), ec.message()));
  // No parsed request exists to copy the version from, so 11 states HTTP/1.1. The connection
  // closes afterwards, because where the next request would begin is unknown.
  http::response<http::string_body> response{status, 11};
  response.set(http::field::server, bsv(kServerName));
  response.set(http::field::content_type, "text/plain; charset=utf-8");
  response.keep_alive(false);
  response.body() = std::string(http::obsolete_reason(status)) + "\n";
  response.prepare_payload();
  respond(std::move(response));
}

// Upgrades bypass answer, so the guard is asked here as well. Until the handshake, refusals are
// still ordinary HTTP responses.
void HttpSession::upgrade(http::request<http::string_body> request) {
  const RequestFacts facts = factsOf(request);
  const Admission admission = context_.guard.admit(facts);
  if (!admission.admitted) {
    context_.log->warn("refused", fmt::format("web host: refused a WebSocket from {} ({}) with {}: {}", peer_,
                                             loggablePath(facts.target), admission.status, admission.reason));
    respond(refusal(request, admission.status));
    return;
  }
  if (pathOf(facts.target) != "/ws") {
    auto refusal = plainResponse(request, http::status::not_found, "not found\n");
    refusal.keep_alive(false);
    respond(std::move(refusal));
    return;
  }
  // The WebSocket session keeps its own timeouts.
  stream_.expires_never();
  // The ticket moves along, so the connection stays counted once. The facts point into the request
  // and must not be used after this move.
  std::make_shared<WebSocketSession>(std::move(stream_), context_, std::move(ticket_), peer_)->run(std::move(request));
}

void HttpSession::respond(http::response<http::string_body> response) {
  // async_write only refers to the message, so the member keeps it alive until onWrite.
  pending_ = std::make_shared<http::response<http::string_body>>(std::move(response));
  // True when keep-alive is off; worked out now because onWrite drops the response first.
  const bool close = pending_->need_eof();
  http::async_write(stream_, *pending_, beast::bind_front_handler(&HttpSession::onWrite, shared_from_this(), close));
}

void HttpSession::onWrite(bool close, beast::error_code ec, std::size_t) {
  pending_.reset();
  if (ec) return;
  if (close) {
    // Closes only the sending side, so the client can read the answer to its end.
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    return;
  }
  read();
}

// --- WebSocket session --------------------------------------------------------------------------

// The page's messages repeat the same ids and most of the same texts frame after frame, so they
// are compressed (permessage-deflate, which browsers offer). A window of 4 KiB reaches a few
// messages back and keeps the state of a page's compression at some tens of KiB, where the
// default window would take a quarter of a MiB for each of up to 256 connections.
websocket::permessage_deflate WebSocketSession::compression() {
  websocket::permessage_deflate deflate;
  deflate.server_enable = true;
  deflate.server_max_window_bits = 12;
  deflate.client_max_window_bits = 12;
  deflate.compLevel = 6;
  // By zlib's formula, compressing takes 2^(12+2) + 2^(4+9) bytes, 16 + 8 = 24 KiB; the defaults
  // of 15 and 8 give 128 + 128 = 256 KiB.
  deflate.memLevel = 4;
  return deflate;
}

WebSocketSession::WebSocketSession(beast::tcp_stream stream, SessionContext context, ConnectionCount::Ticket ticket,
                                   std::string peer)
    : ws_(std::move(stream)), context_(context), ticket_(std::move(ticket)), peer_(std::move(peer)) {}

// The hub was handed a plain reference, so it must be told before the object goes; leave does
// nothing when that has already happened.
WebSocketSession::~WebSocketSession() { leave(); }

void WebSocketSession::run(http::request<http::string_body> request) {
  // The options must be set before async_accept, which negotiates the compression and runs under
  // the handshake timeout.
  ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  ws_.set_option(websocket::stream_base::decorator(
      [](websocket::response_type& response) { response.set(http::field::server, bsv(kServerName)); }));
  ws_.read_message_max(kMaxWebSocketFrameBytes);
  ws_.set_option(compression());
  ws_.text(true);
  // HttpSession has already read the upgrade request off the socket, so it is passed in here.
  ws_.async_accept(request, beast::bind_front_handler(&WebSocketSession::onAccept, shared_from_this()));
}

void WebSocketSession::onAccept(beast::error_code ec) {
  if (ec) {
    context_.log->warn("handshake", fmt::format("web host: WebSocket handshake with {} failed: {}", peer_, ec.message()));
    return;
  }
  // Reached only after a completed handshake, so leave never detaches a session the hub was not
  // given.
  attached_ = true;
  context_.hub.attach(*this);
  read();
}

void WebSocketSession::read() {
  ws_.async_read(buffer_, beast::bind_front_handler(&WebSocketSession::onRead, shared_from_this()));
}

void WebSocketSession::onRead(beast::error_code ec, std::size_t) {
  if (ec) {
    if (ec == websocket::error::message_too_big)
      context_.log->warn("too big", fmt::format("web host: closed the page at {}: it sent a message over {} bytes",
                                               peer_, kMaxWebSocketFrameBytes));
    // Set before leave, so that anything the hub sends while detaching is dropped. An ordinary
    // close by the page also arrives here as an error.
    closed_ = true;
    leave();
    return;
  }
  const auto data = buffer_.cdata();
  // The view is valid only during this call, since the buffer is emptied next. The next read
  // starts after receive returns, so a page's messages are handled in order, one at a time.
  context_.hub.receive(*this, std::string_view(static_cast<const char*>(data.data()), data.size()));
  buffer_.consume(buffer_.size());
  read();
}

void WebSocketSession::send(std::shared_ptr<const std::string> message) {
  if (closing_ || closed_) return;
  // The count includes the message being written.
  if (queue_.size() >= kMaxQueuedMessages) {
    context_.log->warn("slow page",
                      fmt::format("web host: the page at {} fell {} messages behind; closing it", peer_, queue_.size()));
    // A write is in flight, so no close handshake can start; the socket goes at once. The
    // pending handlers then fail, and the page leaves the hub from there, not from inside the
    // hub's broadcast.
    closing_ = true;
    // The queue is left alone here because the write in flight still reads its front message;
    // onWrite clears it when that write fails.
    closed_ = true;
    beast::get_lowest_layer(ws_).close();
    return;
  }
  queue_.push_back(std::move(message));
  // A size of 1 means the queue was empty and no write is running. A second message makes it 2 and
  // waits for onWrite to reach it, as the stream allows one write at a time.
  if (queue_.size() == 1) write();
}

void WebSocketSession::write() {
  // The buffer points into the front message, which therefore stays queued until onWrite pops it.
  ws_.async_write(boost::asio::buffer(*queue_.front()),
                  beast::bind_front_handler(&WebSocketSession::onWrite, shared_from_this()));
}

void WebSocketSession::onWrite(beast::error_code ec, std::size_t) {
  if (ec) {
    closed_ = true;
    queue_.clear();
    leave();
    return;
  }
  // Continues with the next message, or finishes a close that waited for the queue: with three
  // messages left at closeAfterSending, the third onWrite calls close.
  queue_.pop_front();
  if (!queue_.empty()) {
    write();
  } else if (closing_) {
    close();
  }
}

void WebSocketSession::closeAfterSending() {
  if (closing_ || closed_) return;
  // closing_ turns new messages away while the queued ones still go out; closed_ means nothing
  // more may be started on the stream. An empty queue means no write is running, so the close can
  // begin at once.
  closing_ = true;
  if (queue_.empty()) close();
}

void WebSocketSession::close() {
  if (closed_) return;
  // Set first so that a second call cannot start another close handshake. The handler's self keeps
  // the session alive until the handshake ends.
  closed_ = true;
  ws_.async_close(websocket::close_code::going_away,
                  [self = shared_from_this()](beast::error_code) { self->leave(); });
}

void WebSocketSession::leave() {
  if (!attached_) return;
  // A failed read, a failed write, the end of a close and the destructor can all come here for one
  // session; clearing the flag before the call makes the hub hear of it once.
  attached_ = false;
  context_.hub.detach(*this);
}

}  // namespace lunhui
