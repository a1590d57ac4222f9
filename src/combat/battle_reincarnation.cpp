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
  if (recurrentSystem != nullptr) recurrentSystem->ProcessRecurrent();
  player->SettlementSoulRank();
  if (BOSSSystem != nullptr) BOSSSystem->ResetWhenRecurrent();
  player->UpdatePlayerProperty();
  if (combatUI != nullptr) {
    combatUI->UpdatePersonalDetails();
    combatUI->UpdatePlayerProperty();
  }
  CheckDicCapity();

  Button* immoButton = immoSystem != nullptr ? immoSystem->SacrificeButton() : nullptr;
  if (isAutoImmo && immoButton != nullptr && immoButton->interactable() && Unlocked(AutoImmoAbility)) {
    Battle->setInteractable(false);
    SetBOSSBattleBtnInteractable(false);
    immoSystem->ExecuteImmo();
    return;
  }
  if (IsAutoCombating) {
    ReCountBattleRankS上限();
    BattleStartEvent();
  }
}

}  // namespace lunhui
