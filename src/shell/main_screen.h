#pragma once
// The main screen and the composition root of the game: it owns every controller and widget,
// applies the tunables of the game data, wires the references once, then runs each object's
// creation step immediately followed by its activation step in screen order, then every
// start step. A controller that a later build brings is added here and nowhere else; until
// then the references to it stay empty and read as absent.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "platform/platform.h"
#include "shell/screen.h"

namespace lunhui {

class BattleSystem;
class Player;
class Enemy;
class RecurrentSystem;

class MainScreen : public Screen {
 public:
  MainScreen(Platform& platform, const GameData& data);
  ~MainScreen() override;
  std::string_view name() const override { return "main"; }
  WidgetTree& widgets() override { return widgets_; }

  // Creation + activation of every object in screen order, then every start step.
  void build();

  // The controllers, for tests and tools that look inside the running game.
  BattleSystem& battleSystem();
  Player& player();
  Enemy& enemy();
  RecurrentSystem& recurrentSystem();

 private:
  struct Objects;
  struct Step {
    std::string name;
    std::function<void()> create, activate, start, destroy;
  };

  void makeWidgets();
  void makeControllers();
  void wire();

  Platform& platform_;
  const GameData& data_;
  WidgetTree widgets_;
  std::unique_ptr<Objects> objects_;
  std::vector<Step> screenOrder_;
  bool built_ = false;
};

}  // namespace lunhui
