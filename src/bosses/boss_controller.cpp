#include "bosses/boss_controller.h"

#include <utility>

#include "bosses/boss_battle.h"
#include "combat/battle_system.h"
#include "combat/combat_ui_system.h"

namespace lunhui {

template <class Link>
void BossController<Link>::linkFight(const BossFightLinks& l) {
  player = l.player;
  enemy = l.enemy;
  battleSystem = l.battleSystem;
  combatUI = l.combatUI;
  recurrentSystem = l.recurrentSystem;
}

template <class Link>
void BossController<Link>::OtherBattleStart() {
  this->SetBattleBtnInteractable(false);
}

template <class Link>
void BossController<Link>::OtherBattleEnd() {
  this->SetBattleBtnInteractable(true);
  battleSystem->BothStopAttack();
}

template <class Link>
bool BossController<Link>::StartFight(BattleStates state) {
  if (RefusedOnSpentLife(*battleSystem, *player)) return false;
  if (battleSystem->IsAutoCombating) battleSystem->AutoCombatEvent();
  SetUpFight();
  FreezePlayerForBattle(*battleSystem, *player);
  CountDamage();
  BeginBossBattle(*battleSystem, state);
  return true;
}

template <class Link>
void BossController<Link>::OnClick(Button* button, std::function<void()> fn) {
  if (button != nullptr) subscriptions_.push_back(button->onClick().subscribe(std::move(fn)));
}

template <class Link>
void BossController<Link>::BindClose(Button* close, Panel* panel) {
  if (close == nullptr || panel == nullptr) return;
  subscriptions_.push_back(close->onClick().subscribe([panel] { panel->setVisible(false); }));
}

template <class Link>
void BossController<Link>::RefreshCombatDisplay() {
  if (combatUI == nullptr) return;
  combatUI->UpdatePersonalDetails();
  combatUI->UpdatePlayerProperty();
}

template class BossController<LadderBossLink>;
template class BossController<VoidBossLink>;
template class BossController<SoulLampBossLink>;

}  // namespace lunhui
