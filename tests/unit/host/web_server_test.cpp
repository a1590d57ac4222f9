// The web server on a real socket of the loopback: what a refused request is told, the cap on
// connections, and what happens when the process runs out of descriptors.
#include "host/web_server.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <boost/asio/connect.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <filesystem>
#include <future>
#include <thread>

#include "host/client_hub.h"
#include "host/request_guard.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/random.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

namespace asio = boost::asio;
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

// A server with its game on a thread of its own; the test talks to it through sockets only.
class WebServerTest : public ::testing::Test {
 protected:
  explicit WebServerTest(std::size_t cap = 3) : server(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0), cap) {
    game.openStartScreen();
    guard.emplace(kToken, hostHeadersFor({}, server.port()), server.port());
    server.start(*guard, hub);
    thread = std::thread([this] { io.run(); });
  }
  ~WebServerTest() override {
    asio::post(io, [this] { server.stop(); });
    io.stop();
    thread.join();
  }

  std::string host() const { return "127.0.0.1:" + std::to_string(server.port()); }

  // A fresh connection of the test's own.
  std::unique_ptr<beast::tcp_stream> connect() {
    auto stream = std::make_unique<beast::tcp_stream>(clientIo);
    stream->connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.port()));
    stream->expires_after(std::chrono::seconds(20));
    return stream;
  }

  // Sends raw bytes and reads one response; closed tells whether the server closed afterwards.
  struct Reply {
    int status = 0;
    std::string body;
    bool closed = false;
  };
  Reply exchange(beast::tcp_stream& stream, std::string_view raw) {
    asio::write(stream.socket(), asio::buffer(raw.data(), raw.size()));
    return readReply(stream);
  }
  Reply readReply(beast::tcp_stream& stream) {
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    Reply reply{static_cast<int>(response.result_int()), response.body(), false};
    if (!response.keep_alive()) {
      beast::error_code ec;
      char byte;
      stream.socket().read_some(asio::buffer(&byte, 1), ec);
      reply.closed = ec == asio::error::eof || ec == asio::error::connection_reset;
    }
    return reply;
  }

  TempDir dir;
  FrameLoop loop;
  MemorySaveStore store;
  WebApp app{dir.path()};
  Files files{dir.path()};
  BrowserClipboard clipboard;
  Random random;
  Platform platform{loop, store, app, files, clipboard, random, nullptr};
  Game game{platform, GameData::builtIn()};
  ClientHub hub{game, app, clipboard};
  asio::io_context io{1};
  WebServer server;
  std::optional<RequestGuard> guard;
  std::thread thread;
  asio::io_context clientIo;
  log::LogCapture capture;  // the refusals' warnings stay out of the test's output
};

TEST_F(WebServerTest, EveryRefusedRequestIsAnsweredWithItsStatusThenClosed) {
  const std::string h = "Host: " + host() + "\r\n";
  struct Case {
    const char* name;
    std::string raw;
    int status;
  };
  const Case cases[] = {
      {"the page, for anyone", "GET / HTTP/1.1\r\n" + h + "Connection: close\r\n\r\n", 200},
      {"two Host headers", "GET / HTTP/1.1\r\n" + h + "Host: evil.example\r\n\r\n", 400},
      {"no Host header", "GET / HTTP/1.1\r\n\r\n", 400},
      {"a foreign Host", "GET / HTTP/1.1\r\nHost: evil.example\r\n\r\n", 403},
      {"a method other than GET", "POST / HTTP/1.1\r\n" + h + "Content-Length: 0\r\n\r\n", 405},
      {"a header over the limit", "GET / HTTP/1.1\r\n" + h + "X-Big: " + std::string(9000, 'a') + "\r\n\r\n", 431},
      {"a body over the limit", "GET / HTTP/1.1\r\n" + h + "Content-Length: 5000\r\n\r\n" + std::string(5000, 'b'), 413},
      {"not HTTP", "HELLO THERE\r\n\r\n", 400},
      {"the game's door without the token", "GET /ws HTTP/1.1\r\n" + h + "\r\n", 403},
      {"the game's door with the token, but no upgrade", "GET /ws?token=" + std::string(kToken) + " HTTP/1.1\r\n" + h +
                                                             "Connection: close\r\n\r\n",
       426},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stream = connect();
    const Reply reply = exchange(*stream, c.raw);
    EXPECT_EQ(reply.status, c.status) << reply.body;
    EXPECT_TRUE(reply.closed);
    EXPECT_EQ(reply.body.find(kToken), std::string::npos);
  }
}

TEST_F(WebServerTest, AConnectionOverTheCapIsToldSoAndTheNextOneAfterAPageLeftIsServed) {
  const std::string request = "GET / HTTP/1.1\r\nHost: " + host() + "\r\n\r\n";
  std::vector<std::unique_ptr<beast::tcp_stream>> open;
  for (int i = 0; i < 3; ++i) {
    open.push_back(connect());
    // Answered and kept alive: the server holds this connection.
    ASSERT_EQ(exchange(*open.back(), request).status, 200);
  }
  auto extra = connect();
  const Reply busy = readReply(*extra);
  EXPECT_EQ(busy.status, 503);
  EXPECT_NE(busy.body.find("too many connections"), std::string::npos);
  EXPECT_TRUE(busy.closed);

  open.front()->close();
  open.erase(open.begin());
  // The server notices the close at its next read; a new connection may race it, so it asks
  // again until it is served.
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto again = connect();
    asio::write(again->socket(), asio::buffer(request));
    if (readReply(*again).status == 200) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ADD_FAILURE() << "no connection was served after one left";
}

TEST(WebServerCap, StaysBelowTheDescriptorLimit) {
  EXPECT_EQ(connectionCapFor(1024), 256u);
  EXPECT_EQ(connectionCapFor(200), 136u);
  EXPECT_EQ(connectionCapFor(100), 50u);
  EXPECT_EQ(connectionCapFor(1), 1u);
}

// With no cap to speak of, the descriptors themselves run out.
class WebServerOutOfDescriptors : public WebServerTest {
 protected:
  WebServerOutOfDescriptors() : WebServerTest(100000) {}
};

std::size_t openDescriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

TEST_F(WebServerOutOfDescriptors, AcceptingPausesInsteadOfSpinningAndResumesOnceDescriptorsAreFree) {
#ifdef __SANITIZE_ADDRESS__
  // The sanitizers test memory through a pipe of their own, which needs free descriptors.
  GTEST_SKIP() << "runs in a build without sanitizers (the release preset)";
#endif
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit tight = saved;
  tight.rlim_cur = openDescriptors() + 6;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
  std::vector<std::unique_ptr<beast::tcp_stream>> clients;
  // No exceptions meanwhile: the sanitizers' own checks need descriptors too.
  for (int i = 0; i < 12; ++i) {
    auto stream = std::make_unique<beast::tcp_stream>(clientIo);
    beast::error_code ec;
    stream->socket().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.port()), ec);
    if (ec) break;  // the test's own side ran out
    clients.push_back(std::move(stream));
  }
  // Let the server meet the limit for a while.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
  clients.clear();
  std::promise<std::uint64_t> failed;
  asio::post(io, [&] { failed.set_value(server.failedAccepts()); });
  const std::uint64_t failures = failed.get_future().get();
  EXPECT_GE(failures, 1u) << "the limit was never met";
  EXPECT_LE(failures, 10u) << "accepting spun";
  std::size_t lines = 0;
  for (const std::string& w : capture.warnings()) lines += w.find("accepting a connection failed") != std::string::npos;
  EXPECT_LE(lines, 5u);

  auto stream = connect();
  EXPECT_EQ(exchange(*stream, "GET / HTTP/1.1\r\nHost: " + host() + "\r\nConnection: close\r\n\r\n").status, 200);
}

}  // namespace
}  // namespace lunhui
