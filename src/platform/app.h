#pragma once
// The application as the host runs it: quitting, version, data folder, connectivity, screen
// sleep, focus and quit notifications, the back key and the local clock.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/date_time.h"
#include "platform/notification.h"

namespace lunhui {

class App {
 public:
  virtual ~App() = default;
  virtual void quit() = 0;
  virtual bool quitRequested() const = 0;
  virtual std::string version() const { return LUNHUI_VERSION; }
  virtual std::filesystem::path dataFolder() const = 0;
  virtual bool networkReachable() const = 0;
  // Keeps the device's screen on (the browser's wake lock in the web host).
  virtual void setScreenNeverSleeps(bool never) = 0;
  virtual DateTime now() const { return DateTime::now(); }

  Notification& onFocusLost() { return focusLost_; }
  Notification& onFocusGained() { return focusGained_; }
  Notification& onQuit() { return quit_; }
  Notification& onBackKey() { return backKey_; }

 private:
  Notification focusLost_, focusGained_, quit_, backKey_;
};

// The application of tests and the headless host: nothing leaves the process.
class HeadlessApp : public App {
 public:
  explicit HeadlessApp(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}
  void quit() override { quitRequested_ = true; }
  bool quitRequested() const override { return quitRequested_; }
  std::filesystem::path dataFolder() const override { return dataFolder_; }
  bool networkReachable() const override { return networkReachable_; }
  void setNetworkReachable(bool reachable) { networkReachable_ = reachable; }
  void setScreenNeverSleeps(bool never) override { screenNeverSleeps_ = never; }
  bool screenNeverSleeps() const { return screenNeverSleeps_; }
  DateTime now() const override { return fixedNow_ ? *fixedNow_ : DateTime::now(); }
  // Pins the local clock (offline-combat tests).
  void setNow(DateTime now) { fixedNow_ = now; }
  std::optional<DateTime> pinnedNow() const { return fixedNow_; }

 private:
  std::filesystem::path dataFolder_;
  bool quitRequested_ = false;
  bool networkReachable_ = true;
  bool screenNeverSleeps_ = false;
  std::optional<DateTime> fixedNow_;
};

}  // namespace lunhui
