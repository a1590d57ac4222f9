// A page's messages on any bytes, through the whole way a message goes in the web host: the
// parser, the hub, and the frame that runs the input on the game (the start screen, then the
// main screen once a message taps 开始游戏). Nothing a page sends may crash the game.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "host/client_hub.h"
#include "host/web_app.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/save_store.h"

namespace {

using namespace lunhui;

// A page that takes everything it is sent and keeps nothing.
class SilentPage : public ClientConnection {
 public:
  void send(std::shared_ptr<const std::string>) override {}
  void closeAfterSending() override {}
};

struct World {
  World() : folder(std::filesystem::temp_directory_path() / "lunhui-fuzz-client-messages") {
    std::filesystem::create_directories(folder);
    app = std::make_unique<WebApp>(folder);
    files = std::make_unique<Files>(folder);
    platform = std::make_unique<Platform>(Platform{loop, store, *app, *files, clipboard, random, nullptr});
    game = std::make_unique<Game>(*platform, GameData::builtIn());
    game->openStartScreen();
    hub = std::make_unique<ClientHub>(*game, *app, clipboard);
    hub->attach(page);
  }

  std::filesystem::path folder;
  FrameLoop loop;
  MemorySaveStore store;
  std::unique_ptr<WebApp> app;
  std::unique_ptr<Files> files;
  BrowserClipboard clipboard;
  Random random;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Game> game;
  std::unique_ptr<ClientHub> hub;
  SilentPage page;
};

World* world = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  log::setQuiet(true);  // every dropped message logs a warning
  world = new World();  // lives for the whole run; the fuzzer exits without tearing down
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ParsedClientMessage parsed = parseClientMessage(text);
  if (parsed.message.has_value() == !parsed.error.empty()) __builtin_trap();  // one of the two, always
  world->hub->receive(world->page, text);
  world->loop.tick(1.0 / 60);
  world->hub->publishFrame();
  return 0;
}
