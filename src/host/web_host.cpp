#include "host/web_host.h"

#include <sys/random.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <optional>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "host/client_hub.h"
#include "host/frame_timer.h"
#include "host/local_addresses.h"
#include "host/request_guard.h"
#include "host/session_token.h"
#include "host/web_app.h"
#include "host/web_server.h"
#include "platform/data_folder_lock.h"
#include "platform/files.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/save_store.h"
#include "platform/simulated_ad_service.h"
#include "shell/game.h"

namespace lunhui {

namespace fs = std::filesystem;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

fs::path defaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') return fs::path(xdg) / "lunhui";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return fs::path(home) / ".local" / "share" / "lunhui";
  return fs::current_path() / "lunhui-data";
}

fs::path sessionTokenFile(const fs::path& dataFolder) { return dataFolder / ".web-host" / "session-token"; }

namespace {

std::uint64_t freshSeed() {
  std::uint64_t seed = 0;
  if (getrandom(&seed, sizeof seed, 0) != static_cast<ssize_t>(sizeof seed)) seed = std::random_device{}();
  return seed;
}

// "localhost" is a name the resolver may turn into ::1 first; the host listens where it says.
std::string listenAddressOf(const std::string& host) { return host == "localhost" ? "127.0.0.1" : host; }

struct Addresses {
  std::string shown;               // the address in the printed URL
  std::vector<std::string> others;  // further addresses of this machine that reach the server
  std::vector<std::string> allowed; // every address a Host header may name
};

Addresses addressesFor(const std::string& listen) {
  if (isWildcardAddress(listen)) {
    std::vector<std::string> lan = lanAddresses(listen.find(':') != std::string::npos);
    Addresses out{lan.empty() ? "127.0.0.1" : lan.front(), {}, lan};
    for (std::size_t i = 1; i < lan.size(); ++i) out.others.push_back(lan[i]);
    return out;
  }
  return Addresses{listen, {}, {listen}};
}

std::string urlOf(const std::string& address, std::uint16_t port) {
  const std::string written = address.find(':') != std::string::npos ? "[" + address + "]" : address;
  return fmt::format("http://{}:{}/", written, port);
}

void printWelcome(const Addresses& addresses, std::uint16_t port, const std::string& token, bool lan) {
  std::printf("轮回 lunhui %s\n", LUNHUI_VERSION);
  if (lan) {
    std::printf("在同一网络的手机或电脑上打开 (open on a phone or computer of the same network):\n");
  } else {
    std::printf("在浏览器中打开 (open in your browser):\n");
  }
  std::printf("  %s?token=%s\n", urlOf(addresses.shown, port).c_str(), token.c_str());
  for (const std::string& other : addresses.others)
    std::printf("  也可用同一令牌 (also, with the same token): %s\n", urlOf(other, port).c_str());
  if (lan) std::printf("  本机也可用 (on this computer also): %s\n", urlOf("127.0.0.1", port).c_str());
  std::printf("按 Ctrl-C 退出 (Ctrl-C quits).\n");
  std::fflush(stdout);
}

// Everything one run of the web host holds, in the order it is built; it is taken down in the
// reverse order, so the connections go before the hub they report to, and the hub before the
// game it reads.
class WebHost {
 public:
  WebHost(const ServeOptions& options, fs::path dataFolder, const GameData& data)
      : dataFolder_(std::move(dataFolder)),
        store_(dataFolder_),
        files_(dataFolder_),
        app_(dataFolder_),
        random_(options.seed ? *options.seed : freshSeed()),
        ads_(loop_, {.loadSeconds = data.ads.loadSeconds, .videoSeconds = data.ads.videoSeconds}),
        platform_{loop_, store_, app_, files_, clipboard_, random_, &ads_},
        game_(platform_, data),
        hub_(game_, app_, clipboard_),
        io_(1),
        server_(io_, tcp::endpoint(asio::ip::make_address(listenAddressOf(options.host)), options.port)),
        frames_(io_, [this](double dt) { frame(dt); }),
        signals_(io_, SIGINT, SIGTERM),
        grace_(io_),
        offlineFolder_(options.offlineDir) {
    store_.commitAtEndOfFrames(loop_);
    // The simulated video plays as the pages' overlay; the host's clock decides whether it ran
    // to its end.
    ads_.present = [this](double seconds) { hub_.showVideo(seconds); };
    videoDone_ = hub_.onVideoDone().subscribe([this] { ads_.finishVideo(); });
    videoClosed_ = hub_.onVideoClosed().subscribe([this] { ads_.close(); });
    game_.openStartScreen();
    const std::string listen = listenAddressOf(options.host);
    addresses_ = addressesFor(listen);
    lan_ = !isLoopbackAddress(listen);
    token_ = loadOrMakeSessionToken(sessionTokenFile(dataFolder_), options.newToken);
    guard_.emplace(token_, hostHeadersFor(addresses_.allowed, server_.port()), server_.port());
  }

  int run() {
    server_.start(*guard_, hub_, offlineFolder_);
    frames_.start();
    signals_.async_wait([this](const boost::system::error_code& ec, int signal) {
      if (!ec) shutDown(signal == SIGINT ? "Ctrl-C" : "a stop signal");
    });
    log::info(fmt::format("web host: saving in {}, session token {}", dataFolder_.string(), redactedToken(token_)));
    printWelcome(addresses_, server_.port(), token_, lan_);
    io_.run();
    return 0;
  }

 private:
  void frame(double dt) {
    loop_.tick(dt);
    hub_.publishFrame();
    if (app_.takeQuitRequest()) endGame();
  }

  // The game's own quit (the back key's quit panel, a confirmed offline period) ends the game,
  // not the host: a player on a phone could not start the host again. The quit notifications
  // write what they write, the screens end, and the pages show the quit screen, from which the
  // game starts again as a relaunch would.
  void endGame() {
    log::info("web host: the game quit; a page can start it again");
    app_.onQuit().invoke();
    store_.commit();
    game_.showQuitScreen();
    hub_.publishFrame();
  }

  // Ctrl-C or a signal. The save store lands each frame's writes at its end, so what is left to
  // write is what the quit notifications write; then every page is told, and the host stops once
  // the goodbyes had a moment to go out.
  void shutDown(std::string_view why) {
    if (stopping_) return;
    stopping_ = true;
    log::info(fmt::format("web host: stopping ({})", why));
    app_.onQuit().invoke();
    store_.commit();
    hub_.publishFrame();
    hub_.sayGoodbye();
    log::info(fmt::format("web host: sent {} messages, {} bytes to pages in this run", hub_.traffic().messages,
                          hub_.traffic().bytes));
    server_.stop();
    frames_.stop();
    signals_.cancel();
    grace_.expires_after(std::chrono::milliseconds(300));
    grace_.async_wait([this](const boost::system::error_code&) { io_.stop(); });
  }

  fs::path dataFolder_;
  FrameLoop loop_;
  FileSaveStore store_;
  Files files_;
  WebApp app_;
  BrowserClipboard clipboard_;
  Random random_;
  SimulatedAdService ads_;
  Platform platform_;
  Game game_;
  ClientHub hub_;
  Subscription videoDone_, videoClosed_;
  std::string token_;
  std::optional<RequestGuard> guard_;
  Addresses addresses_;
  bool lan_ = false;
  asio::io_context io_;
  WebServer server_;
  FrameTimer frames_;
  asio::signal_set signals_;
  asio::steady_timer grace_;
  bool stopping_ = false;
  fs::path offlineFolder_;
};

}  // namespace

int runServe(const ServeOptions& options) {
  const fs::path dataFolder = options.dataDir.empty() ? defaultDataFolder() : fs::path(options.dataDir);
  const GameData data = options.dataFile.empty() ? GameData::builtIn() : GameData::fromFile(options.dataFile);
  try {
    // Taken before the game opens the folder, held until the host has landed its last write.
    const DataFolderLock lock(dataFolder);  // DataFolderBusy goes to the caller
    WebHost host(options, dataFolder, data);
    return host.run();
  } catch (const boost::system::system_error& e) {
    std::fprintf(stderr, "lunhui: cannot serve at %s:%d: %s\n", options.host.c_str(), options.port,
                 e.code().message().c_str());
    return 1;
  }
}

}  // namespace lunhui
