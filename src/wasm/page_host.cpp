#include "wasm/page_host.h"

#include <algorithm>
#include <utility>

namespace lunhui {

namespace {

// A hidden page's timer fires about once a second (or far less under a battery saver); the
// time in between is played in frames of kMaxFrameSeconds. A longer gap is a frozen page, and
// like the web host after a stall the game goes on from now rather than rushing through it.
constexpr double kMaxCatchUpSeconds = 60;

FileSaveStore::Options storeOptions(FileOps& ops) {
  FileSaveStore::Options options;
  options.ops = &ops;
  // The browser's storage is written by the page's script after the frame, not by fsync.
  options.sync = false;
  return options;
}

}  // namespace

std::error_code WriteNotingOps::writeNew(const std::filesystem::path& path, std::string_view text, bool sync,
                                         unsigned mode) {
  written_ = true;
  return FileOps::writeNew(path, text, sync, mode);
}

std::error_code WriteNotingOps::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  written_ = true;
  return FileOps::rename(from, to);
}

std::error_code WriteNotingOps::remove(const std::filesystem::path& path) {
  written_ = true;
  return FileOps::remove(path);
}

bool WriteNotingOps::takeWritten() { return std::exchange(written_, false); }

PageHost::PageHost(std::filesystem::path dataFolder, std::uint64_t seed, Hooks hooks)
    : dataFolder_(std::move(dataFolder)),
      hooks_(std::move(hooks)),
      data_(GameData::builtIn()),
      store_(dataFolder_, storeOptions(ops_)),
      files_(dataFolder_),
      app_(dataFolder_),
      random_(seed),
      platform_{loop_, store_, app_, files_, clipboard_, random_, nullptr},
      game_(platform_, data_),
      hub_(game_, app_, clipboard_),
      page_(hooks_.deliver) {
  store_.commitAtEndOfFrames(loop_);
  game_.openStartScreen();
}

PageHost::~PageHost() {
  if (connected_) hub_.detach(page_);
}

void PageHost::connect() {
  if (connected_) return;
  connected_ = true;
  hub_.attach(page_);
}

void PageHost::receive(std::string_view text) {
  if (connected_) hub_.receive(page_, text);
}

void PageHost::frame(double seconds) {
  if (goodbyeSaid_ || !(seconds > 0)) return;
  double left = std::min(seconds, seconds <= kMaxFrameSeconds ? seconds : kMaxCatchUpSeconds);
  while (left > 0 && !goodbyeSaid_) {
    const double dt = std::min(left, kMaxFrameSeconds);
    step(dt);
    left -= dt;
  }
}

void PageHost::step(double dt) {
  loop_.tick(dt);
  hub_.publishFrame();
  if (app_.quitRequested()) {
    app_.onQuit().invoke();
    store_.commit();
    hub_.publishFrame();
    hub_.sayGoodbye();
    goodbyeSaid_ = true;
  }
  reportWrites();
}

void PageHost::flush() {
  store_.commit();
  reportWrites();
}

void PageHost::storageCopyFailed(std::string_view errorName, std::string_view message) {
  SaveStatus status;
  status.fault = errorName == "QuotaExceededError" ? SaveFault::DiskFull : SaveFault::Other;
  status.detail = "cannot copy the save folder to the browser's storage (" + std::string(message) + ")";
  store_.setCopyStatus(std::move(status));
}

void PageHost::storageCopyLanded() { store_.setCopyStatus({}); }

void PageHost::reportWrites() {
  if (ops_.takeWritten() && hooks_.saveWritten) hooks_.saveWritten();
}

}  // namespace lunhui
