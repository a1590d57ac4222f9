// The page host's doors to the page's script (web: page-host.js). The script calls the
// exported functions; the host calls back through the two functions of the page's Module.
#include <emscripten.h>

#include <memory>
#include <random>
#include <string>

#include "wasm/page_host.h"

namespace {

// The save folder, mounted by the page's script from the browser's storage before start.
constexpr const char* kSaveFolder = "/lunhui";

std::unique_ptr<lunhui::PageHost> host;

std::uint64_t freshSeed() {
  std::random_device device;  // the browser's crypto.getRandomValues
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

void deliver(const std::string& message) {
  EM_ASM({ Module.lunhuiDeliver(UTF8ToString($0, $1)); }, message.data(), message.size());
}

void saveWritten() {
  EM_ASM({ Module.lunhuiSaveWritten(); });
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void lunhui_start() {
  if (host) return;
  host = std::make_unique<lunhui::PageHost>(kSaveFolder, freshSeed(), lunhui::PageHost::Hooks{deliver, saveWritten});
}

EMSCRIPTEN_KEEPALIVE void lunhui_connect() {
  if (host) host->connect();
}

EMSCRIPTEN_KEEPALIVE void lunhui_receive(const char* text) {
  if (host) host->receive(text);
}

EMSCRIPTEN_KEEPALIVE void lunhui_frame(double seconds) {
  if (host) host->frame(seconds);
}

EMSCRIPTEN_KEEPALIVE void lunhui_flush() {
  if (host) host->flush();
}

EMSCRIPTEN_KEEPALIVE void lunhui_storage_failed(const char* errorName, const char* message) {
  if (host) host->storageCopyFailed(errorName, message);
}

EMSCRIPTEN_KEEPALIVE void lunhui_storage_saved() {
  if (host) host->storageCopyLanded();
}

EMSCRIPTEN_KEEPALIVE int lunhui_quit() { return host && host->quit() ? 1 : 0; }

}  // extern "C"
