#pragma once
// What the three boss controllers are alike in: the combatants and the combat controller they
// fight over, their battle button and its hooks, the start of a battle once a controller's own
// refusals have passed, and the subscriptions they let go of at destroy(). Each controller keeps
// its own bosses, records, rules and texts.
#include <functional>
#include <vector>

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

// Link is the controller's contract with the combat controller (LadderBossLink, VoidBossLink or
// SoulLampBossLink).
template <class Link>
class BossController : public Link, public Component {
 public:
  BossController(const BossController&) = delete;
  BossController& operator=(const BossController&) = delete;

  // --- references ---------------------------------------------------------------------------
  // player, enemy and battleSystem are required; combatUI and recurrentSystem may be absent.
  Player* player = nullptr;
  Enemy* enemy = nullptr;
  BattleSystem* battleSystem = nullptr;
  CombatUISystem* combatUI = nullptr;
  RecurrentSystem* recurrentSystem = nullptr;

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

  void linkFight(const BossFightLinks& l);

  // The start of a battle against the boss that SetUpFight() puts on the enemy, in the
  // controller's battle state: refused on a spent life (false), automatic combat switched off,
  // the player frozen, the damage counted, both attack timers started.
  bool StartFight(BattleStates state);
  virtual void SetUpFight() = 0;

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
