#include "shell/main_screen.h"

namespace lunhui {

struct MainScreen::Objects {};

MainScreen::MainScreen(Platform& platform, const GameData& data)
    : platform_(platform), data_(data), objects_(std::make_unique<Objects>()) {
  makeWidgets();
  makeControllers();
  wire();
}

MainScreen::~MainScreen() {
  if (!built_) return;
  for (auto it = screenOrder_.rbegin(); it != screenOrder_.rend(); ++it)
    if (it->destroy) it->destroy();
}

void MainScreen::makeWidgets() { widgets_.add<Panel>("Screen.BattlePage"); }
void MainScreen::makeControllers() {}
void MainScreen::wire() {}

void MainScreen::build() {
  for (Step& step : screenOrder_) {
    if (step.create) step.create();
    if (step.activate) step.activate();
  }
  for (Step& step : screenOrder_)
    if (step.start) step.start();
  built_ = true;
}

}  // namespace lunhui
