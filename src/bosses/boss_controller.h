#pragma once
// What the three boss controllers are alike in: the combatants and the combat controller they
// fight over, their battle button and its hooks, the start of a battle once a controller's own
// refusals have passed, the enemy set up from a record, the ladder's hit rule (which the void
// bosses share), and the subscriptions they let go of at destroy(). Each controller keeps its
// own bosses, records, rules and texts.
#include <functional>
#include <vector>

#include "data/boss_date.h"
#include "combat/battle_states.h"
#include "combat/controller_links.h"
#include "core/component.h"
#include "core/peer.h"
#include "platform/save_store.h"
#include "platform/subscription.h"
#include "platform/widgets.h"

namespace lunhui {

class BattleSystem;
class CombatUISystem;
class Enemy;
class Player;
class RecurrentSystem;

// The references every boss controller has: the combatants, the combat controller and its
// display, and the reincarnation layer whose final-damage bonus the hits carry.
struct BossFightLinks {
  Peer<Player> player;
  Peer<Enemy> enemy;
  Peer<BattleSystem> battleSystem;
  Peer<CombatUISystem> combatUI;
  Peer<RecurrentSystem> recurrentSystem;
};

// The enemy as a boss record makes it: its rank, its factor on all three stats (soul suppression
// on the ladder), the power of ten on its strengths (the void and the soul lamp), its life level.
struct BossEnemy {
  double rank;
  double combatEffRange;
  double strengthFactor = 1;
  double lifeLevel;
};

// The damage of one hit of each side.
struct HitDamage {
  double player;
  double enemy;
};

// Link is the controller's contract with the combat controller (LadderBossLink, VoidBossLink or
// SoulLampBossLink).
template <class Link>
class BossController : public Link, public Component {
 public:
  BossController(const BossController&) = delete;
  BossController& operator=(const BossController&) = delete;

  // --- widgets ------------------------------------------------------------------------------
  Button* battleBtn = nullptr;  // BattleBtn: fights the selected boss

  // --- BossLink -----------------------------------------------------------------------------
  Button* BattleBtn() override { return battleBtn; }
  // Another battle locks the button; its end gives it back and stops both attack timers.
  void OtherBattleStart() override;
  void OtherBattleEnd() override;

  // The damage of one hit of each side, counted once at the start of a battle.
  virtual void CountDamage() = 0;

  void destroy() override { subscriptions_.clear(); }

 protected:
  explicit BossController(SaveStore& store) : store_(store) {}
  ~BossController() override = default;

  // The fight's references, the first member of the controller's own Links.
  virtual const BossFightLinks& fight() const = 0;

  // The start of a battle against the boss that SetUpFight() puts on the enemy, in the
  // controller's battle state: refused on a spent life (false), automatic combat switched off,
  // the player's attack and defence frozen, the damage counted, both healths refilled, both
  // attack timers started, the boss buttons off and the reset button's countdown begun.
  bool StartFight(BattleStates state);
  virtual void SetUpFight() = 0;

  // The enemy combatant as record d makes it, shown on the combat display.
  void SetUpBossEnemy(const BOSSDate& d, const BossEnemy& e);
  // The ladder's hit rule: an attack that does not pass the defence does 1; the player's hits
  // carry the final-damage bonus and the attack-speed overflow, and lose 1 % per life level the
  // boss stands above the player (at most 1300); a boss deals its full damage whatever the
  // player's life level.
  HitDamage LadderHitDamage() const;

  // An absent button binds nothing.
  void OnClick(Button* button, std::function<void()> fn);
  // The close button of a notice hides it.
  void BindClose(Button* close, Panel* panel);
  // The life length and the stats on the combat display, after a reward outside a settlement.
  void RefreshCombatDisplay();

  SaveStore& store_;
  std::vector<Subscription> subscriptions_;
};

extern template class BossController<LadderBossLink>;
extern template class BossController<VoidBossLink>;
extern template class BossController<SoulLampBossLink>;

}  // namespace lunhui
