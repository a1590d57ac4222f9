#pragma once
// The game's assembly of the main screen: the modules (one per subsystem), their widgets, the
// links between them and the screen order. The main screen is this assembly as the player runs
// it; a test builds the same assembly and may answer some contracts with fakes of its own
// (Fakes): every peer of a faked contract is then linked to the fake, and the module's own
// controller is left out of the screen order (never created, activated or started).
#include <memory>

#include "combat/controller_links.h"
#include "core/component.h"
#include "data/game_data.h"
#include "platform/platform.h"
#include "platform/widgets.h"

namespace lunhui {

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

class MainAssembly {
 public:
  // The contracts a test answers itself; each left null is the module's own controller.
  struct Fakes {
    ImmoLink* immo = nullptr;
    SublimationLink* sublimation = nullptr;
    AdsLink* ads = nullptr;
    SoulTrackLink* soulPrayer = nullptr;
    SoulTrackLink* soulLamp = nullptr;
    LadderBossLink* ladderBoss = nullptr;
    VoidBossLink* voidBoss = nullptr;
    SoulLampBossLink* soulLampBoss = nullptr;
  };

  // The video wrapper lives with the game, across screens; without one no video is ever ready.
  MainAssembly(Platform& platform, const GameData& data, WidgetTree& widgets, RewardedAdTool* rewardedAdTool,
               Fakes fakes);
  MainAssembly(Platform& platform, const GameData& data, WidgetTree& widgets, RewardedAdTool* rewardedAdTool = nullptr)
      : MainAssembly(platform, data, widgets, rewardedAdTool, Fakes{}) {}
  ~MainAssembly();
  MainAssembly(const MainAssembly&) = delete;
  MainAssembly& operator=(const MainAssembly&) = delete;

  // Creation + activation of every object in screen order, then every start step.
  void build() { order_.build(); }
  // Every destruction step in reverse order (once; the destructor runs it too).
  void destroy() { order_.destroy(); }
  const ScreenOrder& order() const { return order_; }

  CombatModule& combat() { return *combat_; }
  PrestigeModule& prestige() { return *prestige_; }
  EquipmentModule& equipment() { return *equipment_; }
  FurnaceModule& furnace() { return *furnace_; }
  BossesModule& bosses() { return *bosses_; }
  ShellModule& shell() { return *shell_; }
  AdsModule& ads() { return *ads_; }
  TransferModule& transfer() { return *transfer_; }
  StatsModule& stats() { return *stats_; }
  ResetsModule& resets() { return *resets_; }

 private:
  void buildWidgets(WidgetTree& widgets, const GameData& data);
  void linkModules();
  void fillScreenOrder();
  void showNumbersAgainOnNotationChange();
  // The contracts as the links hand them out: the fake where there is one.
  ImmoLink* immoPeer();
  SublimationLink* sublimationPeer();
  AdsLink* adsPeer();
  LadderBossLink* ladderBossPeer();
  VoidBossLink* voidBossPeer();
  SoulLampBossLink* soulLampBossPeer();
  // Adds a module's controller unless a fake answers for it.
  void addUnlessFaked(Component& controller, const void* fake);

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
  Fakes fakes_;
  ScreenOrder order_;  // declared last: its destruction steps run before the modules go
};

}  // namespace lunhui
