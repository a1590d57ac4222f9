#pragma once
// The combat subsystem on the main screen: the combat controller, the two combatants, the combat
// display and their channels. It builds the top bar and the battle page and binds each widget to
// its field as it makes it; link() then sets every reference to the objects of other modules.
#include <array>

#include "combat/battle_system.h"
#include "combat/combat_ui_system.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "core/event_channel.h"
#include "core/peer.h"
#include "data/game_data.h"
#include "data/widget_builder.h"
#include "platform/platform.h"

namespace lunhui {

class CombatModule {
 public:
  CombatModule(Platform& platform, const GameData& data);

  // The parts of the battle page that other modules add to (each at its end).
  struct BattlePage {
    Panel& enemyCard;
    Button& enemyFigure;
    Panel& playerCard;
    Button& playerFigure;
    Panel& status;
    Panel& rankRow;
    Panel& page;
    // The rank buttons from −100 to +100, for the press-and-hold that drives them.
    std::array<Button*, 6> rankSteps;
  };
  BattlePage build(WidgetBuilder& b, const Pages& pages);

  // What the combat objects reach in other modules: the combat controller's, which the
  // combatants share, and the player's own abilities.
  struct Links {
    BattleSystem::Others battle;
    Peer<const AbilityLink> recurrentPower, soulMove;
  };
  void link(const Links& l);

  VoidEventChannel playerAttackEvent, enemyAttackEvent;
  Player player;
  Enemy enemy;
  CombatUISystem combatUI;
  BattleSystem battleSystem;
};

}  // namespace lunhui
