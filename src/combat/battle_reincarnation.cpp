// Reincarnation as the combat controller performs it, at the press of the reincarnation button
// or by itself at the end of a life.
#include "combat/battle_system.h"
#include "combat/combat_ui_system.h"
#include "combat/player.h"

namespace lunhui {

void BattleSystem::进行轮回() {
  Battle->setInteractable(true);
  SetBOSSBattleBtnInteractable(true);
  Button轮回->setInteractable(false);
  SetState("开始战斗");
  SetBattleCount(0);
  links_.others.recurrent->ProcessRecurrent();
  links_.player->SettlementSoulRank();
  links_.others.ladderBoss->ResetWhenRecurrent();
  links_.player->UpdatePlayerProperty();
  links_.combatUI->UpdatePersonalDetails();
  links_.combatUI->UpdatePlayerProperty();
  CheckDicCapity();

  Button* immoButton = links_.others.immo->SacrificeButton();
  if (isAutoImmo && immoButton != nullptr && immoButton->interactable() && links_.others.abilities.autoImmo->IsUnlock()) {
    Battle->setInteractable(false);
    SetBOSSBattleBtnInteractable(false);
    links_.others.immo->ExecuteImmo();
    return;
  }
  if (IsAutoCombating) {
    ReCountBattleRankS上限();
    BattleStartEvent();
  }
}

}  // namespace lunhui
