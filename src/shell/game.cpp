#include "shell/game.h"

#include <utility>

#include "shell/main_screen.h"
#include "shell/quit_screen.h"
#include "shell/start_screen.h"

namespace lunhui {

Game::Game(Platform& platform, const GameData& data)
    : platform_(platform),
      data_(data),
      rewardedAdTool_(platform.ads, {data.ads.appId, data.ads.appKey, data.ads.placementId}) {
  platform_.restartGame = [this](std::function<std::string()> change) { restartAfter(std::move(change)); };
}

Game::~Game() {
  platform_.restartGame = nullptr;
  // A load in progress ends with the game: no poll or switch may reach it afterwards.
  loadPoll_.reset();
  showLoaded_.reset();
  restart_.reset();
  reopen_.reset();
  // The main screen goes first: its controllers may still reference the start screen's services.
  main_.reset();
  start_.reset();
  quit_.reset();
}

void Game::openStartScreen() {
  start_ = std::make_unique<StartScreen>(*this);
  start_->build();
  current_ = start_.get();
  screenChanged_.invoke();
}

void Game::openMainScreen() {
  main_ = std::make_unique<MainScreen>(platform_, data_, &rewardedAdTool_);
  rewardedAdTool_.Init();  // as the start screen does once loading is done
  showMain();
}

ScreenLoad& Game::loadMainScreen() {
  if (load_) return *load_;  // a second press waits for the same load
  load_ = std::make_unique<ScreenLoad>();
  loadPoll_ = platform_.loop.onUpdate([this] { pollLoad(); });
  return *load_;
}

void Game::pollLoad() {
  if (!load_) return;
  if (!main_) {
    main_ = std::make_unique<MainScreen>(platform_, data_, &rewardedAdTool_);  // built, not yet activated
    load_->progress_ = 0.9f;
    return;
  }
  if (!load_->activationAllowed()) return;
  loadPoll_.reset();
  // The switch happens at the end of the frame, outside any handler of the start screen.
  showLoaded_ = platform_.loop.atEndOfFrame([this] {
    load_.reset();
    showMain();
  });
}

void Game::showMain() {
  main_->build();
  current_ = main_.get();
  if (start_) start_->onLeave();
  screenChanged_.invoke();
}

void Game::restartAfter(std::function<std::string()> change) {
  pendingChanges_.push_back(std::move(change));
  if (!restart_) restart_ = platform_.loop.atEndOfFrame([this] { restartWithPendingChanges(); });
}

void Game::restartWithPendingChanges() {
  restart_.reset();
  for (auto& change : std::exchange(pendingChanges_, {})) {
    loadPoll_.reset();
    load_.reset();
    main_.reset();  // every controller unsubscribes and its routines end with it
    platform_.store.commit();
    const std::string notice = change();
    platform_.store.commit();
    openStartScreen();
    start_->showNotice(notice);
  }
}

void Game::showQuitScreen() {
  loadPoll_.reset();
  load_.reset();
  main_.reset();
  start_.reset();
  platform_.store.commit();
  quit_ = std::make_unique<QuitScreen>(*this);
  quit_->build();
  current_ = quit_.get();
  screenChanged_.invoke();
}

void Game::reopenAfterQuit() {
  // The quit screen's own button calls this: the screen goes once its handler has returned.
  reopen_ = platform_.loop.atEndOfFrame([this] {
    if (!quit_) return;
    openStartScreen();
    quit_.reset();
  });
}

Screen& Game::current() {
  if (current_ == nullptr) openStartScreen();
  return *current_;
}

}  // namespace lunhui
