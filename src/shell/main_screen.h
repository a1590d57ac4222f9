#pragma once
// The main screen: the game's assembly (MainAssembly: the modules, their links and the screen
// order) with nothing faked, and its widget tree. build() runs each object's creation step
// immediately followed by its activation step in screen order, then every start step.
#include <string>

#include "data/game_data.h"
#include "platform/platform.h"
#include "shell/main_assembly.h"
#include "shell/screen.h"

namespace lunhui {

class BattleSystem;
class Player;
class Enemy;
class RecurrentSystem;

class MainScreen : public Screen {
 public:
  // The video wrapper lives with the game, across screens; without one no video is ever ready.
  MainScreen(Platform& platform, const GameData& data, RewardedAdTool* rewardedAdTool = nullptr);
  ~MainScreen() override;
  std::string_view name() const override { return "main"; }
  WidgetTree& widgets() override { return widgets_; }

  // Creation + activation of every object in screen order, then every start step.
  void build() { assembly_.build(); }

  CombatModule& combat() { return assembly_.combat(); }
  PrestigeModule& prestige() { return assembly_.prestige(); }
  EquipmentModule& equipment() { return assembly_.equipment(); }
  FurnaceModule& furnace() { return assembly_.furnace(); }
  BossesModule& bosses() { return assembly_.bosses(); }
  ShellModule& shell() { return assembly_.shell(); }
  AdsModule& ads() { return assembly_.ads(); }
  StatsModule& stats() { return assembly_.stats(); }
  // The controllers, for tests and tools that look inside the running game.
  BattleSystem& battleSystem();
  Player& player();
  Enemy& enemy();
  RecurrentSystem& recurrentSystem();

 private:
  WidgetTree widgets_;
  MainAssembly assembly_;  // after the widgets it builds; its destruction steps run first
};

}  // namespace lunhui
