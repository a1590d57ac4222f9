#pragma once
// The application as the web host runs it. The host process is the application: it runs on
// while pages come and go. It has focus while at least one connected page is visible; losing it
// raises the focus notifications but does not pause the game, so that combat goes on while a
// phone's screen is off.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "platform/app.h"
#include "platform/clipboard.h"

namespace lunhui {

class WebApp : public App {
 public:
  explicit WebApp(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

  void quit() override { quitRequested_ = true; }
  bool quitRequested() const override { return quitRequested_; }
  // Answers whether the game asked to quit since the last call: the host runs on, and the
  // game may be started again from the page.
  bool takeQuitRequest() { return std::exchange(quitRequested_, false); }
  std::filesystem::path dataFolder() const override { return dataFolder_; }
  // The browser reached the host, and the simulated video service needs nothing more.
  bool networkReachable() const override { return true; }
  void setScreenNeverSleeps(bool never) override;
  bool screenNeverSleeps() const { return screenNeverSleeps_; }

  // The host's hook: called when the screen-sleep wish changes (the pages are told).
  std::function<void()> onScreenSleepChanged;

 private:
  std::filesystem::path dataFolder_;
  bool quitRequested_ = false;
  bool screenNeverSleeps_ = false;
};

// The clipboard of the web host: the game's text goes to every page; what the game reads is the
// text a page read from the browser's clipboard (or its paste box) for the press being handled,
// and outside such a press nothing. So a press never acts on an earlier text: not on one sent for
// another press, not on the game's own export, not on a press whose text was lost on the way.
class BrowserClipboard : public Clipboard {
 public:
  ClipboardText read() const override { return press_; }
  void setText(std::string text) override;

  // Runs a press with what its page read for it; afterwards the clipboard reads as not arrived.
  void duringPress(ClipboardText read, const std::function<void()>& press);

  // The host's hook: called whenever the game sets the clipboard.
  std::function<void(const std::string&)> onSet;

 private:
  ClipboardText press_;
};

}  // namespace lunhui
