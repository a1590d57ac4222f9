#pragma once
// What the BOSS page tells beside the game's own texts, read from the controllers every frame: which
// boss of each roster is selected (its button takes a gold tint), and a line about the battle:
// a boss fight started here goes on on the battle page, so the line shows its state and the
// boss's health; an ordinary battle that keeps the battle buttons grey says so and why.
#include <string>

#include "bosses/boss_system.h"
#include "bosses/void_boss_system.h"
#include "combat/battle_system.h"
#include "combat/enemy.h"
#include "core/component.h"
#include "core/cue_refresh.h"
#include "core/peer.h"
#include "platform/frame_loop.h"
#include "platform/widgets.h"

namespace lunhui {

class BossPageStatus : public Component {
 public:
  explicit BossPageStatus(FrameLoop& loop) : refresh_(loop) {}

  struct Links {
    Peer<BattleSystem> battle;
    Peer<Enemy> enemy;
    Peer<BOSSSystem> ladder;
    Peer<VoidBOSSSystem> voidBoss;
  };
  void link(const Links& l) { links_ = l; }

  Label* FightText = nullptr;

  void start() override;
  void destroy() override;

  // The line for a battle in `state` (the battle state's text, the boss's health in percent);
  // empty when nothing runs.
  static std::string FightLine(BattleStates state, bool autoCombat, const std::string& stateText, int healthPercent);

 private:
  void Refresh();
  void MarkSelected();
  int EnemyHealthPercent() const;

  // What the line was made from, so that an unchanged battle makes no new text.
  struct Shown {
    BattleStates state = BattleStates::StopState;
    bool autoCombat = false;
    int healthPercent = -1;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  Shown shown_;
  std::string shownStateText_;
  Links links_;
  CueRefresh refresh_;
};

}  // namespace lunhui
