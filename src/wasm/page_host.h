#pragma once
// The page host: the whole game inside a browser page (the static build, build/web). The page's
// script drives it: it fills the save folder from the browser's storage, calls frame() from a
// timer (30 times a second while the page is shown, about once a second while it is hidden), and
// hands the client's messages to receive(). The host answers through the same client hub, with
// the same messages, as the web host does over its WebSocket; only the wire differs.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/game_data.h"
#include "host/client_hub.h"
#include "host/web_app.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/frame_loop.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/save_store.h"
#include "shell/game.h"

namespace lunhui {

// The file system under the save store, noting whether anything was written since it was last
// asked: the page copies the save folder to the browser's storage only after such a frame.
class WriteNotingOps : public FileOps {
 public:
  std::error_code writeNew(const std::filesystem::path& path, std::string_view text, bool sync,
                           unsigned mode) override;
  std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  std::error_code remove(const std::filesystem::path& path) override;
  // Whether something was written since the last call.
  bool takeWritten();

 private:
  bool written_ = false;
};

// The one page's end of the hub: what the hub sends goes to the page's script.
class PageConnection : public ClientConnection {
 public:
  explicit PageConnection(std::function<void(const std::string&)> deliver) : deliver_(std::move(deliver)) {}
  void send(std::shared_ptr<const std::string> message) override { deliver_(*message); }
  void closeAfterSending() override { closed_ = true; }
  bool closed() const { return closed_; }

 private:
  std::function<void(const std::string&)> deliver_;
  bool closed_ = false;
};

class PageHost {
 public:
  // After a stall (a frozen page) a visible frame takes at most this long, as in the web host.
  static constexpr double kMaxFrameSeconds = 0.25;

  struct Hooks {
    std::function<void(const std::string&)> deliver;  // a message to the client
    std::function<void()> saveWritten;                // the save folder changed on this frame
  };

  PageHost(std::filesystem::path dataFolder, std::uint64_t seed, Hooks hooks);
  ~PageHost();
  PageHost(const PageHost&) = delete;
  PageHost& operator=(const PageHost&) = delete;

  // The client is there: it gets the tree.
  void connect();
  void receive(std::string_view text);
  // Runs the frames for `seconds` of real time: one frame when it is short, frames of at most
  // kMaxFrameSeconds when the page was hidden and is catching up.
  void frame(double seconds);
  // Lands every pending save write now (the page is being hidden or closed).
  void flush();
  // The page's copy of the save folder to the browser's storage failed (`errorName` is the
  // browser's, "QuotaExceededError" for a full quota), or landed after failing: the game shows
  // it as it shows a failed write of its own.
  void storageCopyFailed(std::string_view errorName, std::string_view message);
  void storageCopyLanded();
  bool quit() const { return goodbyeSaid_; }
  const FrameLoop& loop() const { return loop_; }

 private:
  void step(double dt);
  void reportWrites();

  std::filesystem::path dataFolder_;
  Hooks hooks_;
  WriteNotingOps ops_;
  const GameData& data_;
  FrameLoop loop_;
  FileSaveStore store_;
  Files files_;
  WebApp app_;
  BrowserClipboard clipboard_;
  Random random_;
  Platform platform_;
  Game game_;
  ClientHub hub_;
  PageConnection page_;
  bool connected_ = false;
  bool goodbyeSaid_ = false;
};

}  // namespace lunhui
