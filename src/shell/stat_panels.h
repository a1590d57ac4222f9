/*
 * Three small components that show or hide a widget according to game state. The screen sets their
 * widget pointers and link sets what they read; both must happen before the creation step, because
 * the methods use these pointers without checking them.
 */
#pragma once
// Press and hold a combatant's figure to see its current stats; the rank tip shows once the
// player has sacrificed.
#include "core/component.h"
#include "combat/controller_links.h"
#include "platform/widgets.h"

namespace lunhui {

class Enemy;
class Player;

class EnemyPropertyShow : public Component {
 public:
  void link(Enemy* e) { enemy = e; }
  Enemy* enemy = nullptr;
  Panel* PropertyUI = nullptr;
  Label* DetailText = nullptr;

  // Starts hidden, so the popup appears only between PressDown and PressUp.
  void create() override { PropertyUI->setVisible(false); }
  void PressDown();
  void PressUp() { PropertyUI->setVisible(false); }
};

class PlayerPorpertyShow : public Component {
 public:
  void link(Player* p) { player = p; }
  Player* player = nullptr;
  Panel* PropertyUI = nullptr;
  Label* DetailText = nullptr;

  void create() override { PropertyUI->setVisible(false); }
  void PressDown();
  void PressUp() { PropertyUI->setVisible(false); }
};

class RankTipsText : public Component {
 public:
  void link(Peer<ImmoLink> immo) { immoSystem = immo; }
  Peer<ImmoLink> immoSystem;
  Label* RankTips = nullptr;

  void create() override;
  // Covers a save that already has a sacrifice; later ones arrive through the subscription made in
  // create.
  void start() override { Refresh(); }
  void destroy() override;

 private:
  void Refresh() { RankTips->setVisible(immoSystem->HasImmo()); }
  Subscription onImmo_;
};

}  // namespace lunhui
