#pragma once
// Press and hold a combatant's figure to see its current stats; the rank tip shows once the
// player has sacrificed.
#include "combat/controller_links.h"
#include "platform/widgets.h"

namespace lunhui {

class Enemy;
class Player;

class EnemyPropertyShow {
 public:
  Enemy* enemy = nullptr;
  Panel* PropertyUI = nullptr;
  Label* DetailText = nullptr;

  void create() { PropertyUI->setVisible(false); }
  void PressDown();
  void PressUp() { PropertyUI->setVisible(false); }
};

class PlayerPorpertyShow {
 public:
  Player* player = nullptr;
  Panel* PropertyUI = nullptr;
  Label* DetailText = nullptr;

  void create() { PropertyUI->setVisible(false); }
  void PressDown();
  void PressUp() { PropertyUI->setVisible(false); }
};

class RankTipsText {
 public:
  ImmoLink* immoSystem = nullptr;
  Label* RankTips = nullptr;

  void create();
  void start() { Refresh(); }
  void destroy();

 private:
  void Refresh() { RankTips->setVisible(HasImmoOf(immoSystem)); }
  Subscription onImmo_;
};

}  // namespace lunhui
