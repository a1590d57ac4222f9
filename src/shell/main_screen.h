#pragma once
// The main screen, composition root of the game: it assembles the modules (one per subsystem)
// and holds the screen order. Each module owns its objects, builds its widgets and reads its
// section of the game data; link() calls set every reference between modules once. build()
// then runs each object's creation step immediately followed by its activation step in screen
// order, then every start step.
#include <memory>
#include <string>
#include <vector>

#include "core/component.h"
#include "data/game_data.h"
#include "platform/platform.h"
#include "shell/screen.h"

namespace lunhui {

class BattleSystem;
class Player;
class Enemy;
class RecurrentSystem;
class CombatModule;
class PrestigeModule;
class EquipmentModule;
class FurnaceModule;
class BossesModule;
class ShellModule;
class AdsModule;
class RewardedAdTool;
class TransferModule;
class StatsModule;
class ResetsModule;

class MainScreen : public Screen {
 public:
  // The video wrapper lives with the game, across screens; without one no video is ever ready.
  MainScreen(Platform& platform, const GameData& data, RewardedAdTool* rewardedAdTool = nullptr);
  ~MainScreen() override;
  std::string_view name() const override { return "main"; }
  WidgetTree& widgets() override { return widgets_; }

  // Creation + activation of every object in screen order, then every start step.
  void build();

  CombatModule& combat() { return *combat_; }
  PrestigeModule& prestige() { return *prestige_; }
  EquipmentModule& equipment() { return *equipment_; }
  FurnaceModule& furnace() { return *furnace_; }
  BossesModule& bosses() { return *bosses_; }
  ShellModule& shell() { return *shell_; }
  AdsModule& ads() { return *ads_; }
  StatsModule& stats() { return *stats_; }
  ResetsModule& resets() { return *resets_; }
  // The controllers, for tests and tools that look inside the running game.
  BattleSystem& battleSystem();
  Player& player();
  Enemy& enemy();
  RecurrentSystem& recurrentSystem();

 private:
  void buildWidgets(const GameData& data);
  void linkModules();
  void fillScreenOrder();
  void showNumbersAgainOnNotationChange();

  WidgetTree widgets_;
  std::unique_ptr<CombatModule> combat_;
  std::unique_ptr<PrestigeModule> prestige_;
  std::unique_ptr<EquipmentModule> equipment_;
  std::unique_ptr<FurnaceModule> furnace_;
  std::unique_ptr<BossesModule> bosses_;
  std::unique_ptr<ShellModule> shell_;
  std::unique_ptr<AdsModule> ads_;
  std::unique_ptr<TransferModule> transfer_;
  std::unique_ptr<StatsModule> stats_;
  std::unique_ptr<ResetsModule> resets_;
  RewardedAdTool* rewardedAdTool_;
  ScreenOrder order_;  // declared last: its destruction steps run before the modules go
};

}  // namespace lunhui
