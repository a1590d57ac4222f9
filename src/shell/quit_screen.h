#pragma once
// The screen of a game that has quit while its host runs on (the web host): it says so and
// offers to start the game again, which opens a fresh start screen as a relaunch would, so the
// main screen's start settles the time away (offline combat).
#include <string_view>

#include "shell/screen.h"

namespace lunhui {

class Game;

class QuitScreen : public Screen {
 public:
  explicit QuitScreen(Game& game) : game_(game) {}
  std::string_view name() const override { return "quit"; }
  WidgetTree& widgets() override { return widgets_; }

  void build();

 private:
  Game& game_;
  WidgetTree widgets_;
};

}  // namespace lunhui
