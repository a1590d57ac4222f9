#pragma once
// The application: the two screens and the switch between them. Hosts (web, headless, tests)
// make one Game on their Platform, tick its frame loop and draw game.current().widgets().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/rewarded_ad_tool.h"
#include "data/game_data.h"
#include "platform/notification.h"
#include "platform/platform.h"
#include "shell/screen.h"

namespace lunhui {

class StartScreen;
class MainScreen;
class QuitScreen;

// A screen load in the background, held back before activation: progress reaches 0.9 when
// the screen is built and only waits for allowActivation().
class ScreenLoad {
 public:
  float progress() const { return progress_; }
  void allowActivation() { activationAllowed_ = true; }
  bool activationAllowed() const { return activationAllowed_; }

 private:
  friend class Game;
  float progress_ = 0;
  bool activationAllowed_ = false;
};

class Game {
 public:
  Game(Platform& platform, const GameData& data);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Shows the start screen (the application's first screen).
  void openStartScreen();
  // Builds and shows the main screen at once, as if loading had finished (headless host, tests).
  void openMainScreen();
  // Starts loading the main screen in the background; it replaces the shown screen at the end
  // of the frame in which activation is allowed.
  ScreenLoad& loadMainScreen();
  // At the end of the frame: ends the main screen (and a load of it), lands the save, runs
  // `change` with the save at rest, lands it again and shows a fresh start screen with the line
  // the change returns. What replaces the save under a running game goes through here, so that no
  // controller writes its old state over the new save.
  void restartAfter(std::function<std::string()> change);
  // The game quit while its host runs on: call outside any handler, after the quit
  // notifications ran. Ends the screens, lands the save and shows the quit screen, whose button
  // reopens the game (reopenAfterQuit) at the end of its frame with a fresh start screen.
  void showQuitScreen();
  void reopenAfterQuit();

  Screen& current();
  StartScreen* startScreen() { return start_.get(); }
  MainScreen* mainScreen() { return main_.get(); }
  // Raised after the shown screen was replaced (hosts resend the whole widget tree).
  Notification& onScreenChanged() { return screenChanged_; }

  // The rewarded video wrapper, kept across screens; the start screen initialises it once the
  // main screen has loaded.
  RewardedAdTool& rewardedAdTool() { return rewardedAdTool_; }

  Platform& platform() { return platform_; }
  const GameData& data() const { return data_; }

 private:
  void pollLoad();
  void showMain();
  void restartWithPendingChanges();

  Platform& platform_;
  const GameData& data_;
  RewardedAdTool rewardedAdTool_;
  std::unique_ptr<StartScreen> start_;
  std::unique_ptr<MainScreen> main_;
  std::unique_ptr<QuitScreen> quit_;
  std::unique_ptr<ScreenLoad> load_;
  Screen* current_ = nullptr;
  Notification screenChanged_;
  Subscription loadPoll_;  // the per-frame poll of a load in progress
  // The end-of-frame steps this game asked for; they end with it.
  Subscription showLoaded_;
  Subscription restart_;
  Subscription reopen_;
  // The save changes of the restarts asked for in this frame, run in order at its end.
  std::vector<std::function<std::string()>> pendingChanges_;
};

}  // namespace lunhui
