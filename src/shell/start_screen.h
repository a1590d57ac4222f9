#pragma once
// The start screen: title, the start-game button that loads the main screen, the save
// transfer and the version.
#include <memory>

#include "shell/screen.h"

namespace lunhui {

class Game;
class LoadingText;
class ScreenLockManager;
class StartTransfer;
class VersionText;

class StartScreen : public Screen {
 public:
  explicit StartScreen(Game& game);
  ~StartScreen() override;
  std::string_view name() const override { return "start"; }
  WidgetTree& widgets() override { return widgets_; }

  // Makes the widgets and runs every component's creation, activation and start steps.
  void build();
  // Called when the main screen has replaced this one.
  void onLeave();
  // A line for the player under the transfer buttons (what a restart did).
  void showNotice(const std::string& text);

 private:
  Game& game_;
  WidgetTree widgets_;
  std::unique_ptr<LoadingText> loadingText_;
  std::unique_ptr<VersionText> versionText_;
  std::unique_ptr<ScreenLockManager> screenLockManager_;
  std::unique_ptr<StartTransfer> transfer_;
};

}  // namespace lunhui
