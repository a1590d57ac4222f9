#pragma once
// Writes the two combatants' numbers on the battle screen: the player's summary, both stat
// columns and the enemy's kind or boss name. Holds no state; whoever changes a stat calls it.
#include "core/peer.h"
#include "core/component.h"
#include <array>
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

 private:
  // The numbers a text was last written from: every controller that changes a stat refreshes
  // the display, most often with the numbers it already shows.
  struct ShownNumbers {
    const Label* on = nullptr;
    std::array<double, 4> values{};
    // Remembers `now` for `label`; answers whether the label already shows it.
    bool showing(const Label* label, const std::array<double, 4>& now);
  };
  ShownNumbers personalShown_, propertyShown_;
};

}  // namespace lunhui
