#pragma once
// Writes the two combatants' numbers on the battle screen: the player's summary, both stat
// columns and the enemy's kind or boss name. Holds no state; whoever changes a stat calls it.
#include "core/peer.h"
#include "core/component.h"
#include <string>

#include "core/singleton.h"
#include "platform/widgets.h"

namespace lunhui {

class Player;
class Enemy;

class CombatUISystem : public Singleton<CombatUISystem>, public Component {
 public:
  struct Links {
    Peer<Player> player;
    Peer<Enemy> enemy;
  };
  void link(const Links& l) {
    player = l.player;
    enemy = l.enemy;
  }

  Player* player = nullptr;
  Enemy* enemy = nullptr;
  Label* EnemyTypeText = nullptr;
  Label* PersonalDetailsText = nullptr;
  Label* PlayerProperty = nullptr;
  Label* EnemyProperty = nullptr;

  void UpdatePersonalDetails();
  void UpdatePlayerProperty();
  void UpdatePlayerProperty指定攻击和防御(double attack, double defense);
  void UpdateEnemyProperty();
  void ChangeEnemyType(const std::string& text);

  void create() override { Singleton<CombatUISystem>::create(); }
  void start() override;
};

}  // namespace lunhui
