// One ordinary battle: drawing the enemy, the damage of both sides, the attack beats and every
// hit, and the reset of a battle that takes too long.
#include <algorithm>
#include <cmath>

#include "combat/battle_system.h"
#include "combat/combat_ui_system.h"
#include "combat/enemy.h"
#include "combat/player.h"

namespace lunhui {

namespace {
constexpr double kLifeLevelStep = 0.9900990099009901;  // 1 / 1.01
constexpr double kLifeLevelCap = 1300;
}  // namespace

void BattleSystem::SetState(const char* text) const {
  if (BattleStateText != nullptr) BattleStateText->setText(text);
}

void BattleSystem::SetBattleCount(std::int32_t value) {
  ShowBattleCount(value);
  store_.writeInt(BattleCountSaveUsed, value);
}

// A battle counts in the save once its outcome is decided (the death check stores the count),
// so a battle that a restart cuts short is given back, as the reset of a stuck battle gives it
// back.
void BattleSystem::ShowBattleCount(std::int32_t value) {
  battleCount = value;
  if (BattleCountText != nullptr) BattleCountText->setText(std::to_string(battleCount));
}

void BattleSystem::SetEnemyTypeUI(int enemyType) {
  links_.combatUI->ChangeEnemyType(enemyType == 1 ? "普通怪" : enemyType == 2 ? "多倍福利怪" : "精英怪");
}

void BattleSystem::BattleStartEvent() {
  if (SystemState != BattleStates::StopState) return;
  ResetCurCombatBtnCanvas->setVisible(false);
  if (links_.enemy->RawRank() != battleRank) store_.writeDouble(BattleRankSaveUsed, battleRank);
  links_.enemy->SetCharacterRank(battleRank);

  const BattleAreaEnemyDate d = battleAreaDate->ReturnEnemyDate(random_);
  SetEnemyTypeUI(d.EnemyType);
  curEnemyType = d.EnemyType;
  links_.enemy->CombatEffRange = d.CombatEffRange;
  links_.enemy->ExpRange = d.ExpRange;
  links_.enemy->LeechRate = 0;
  links_.enemy->BOSSAttackEffRange = links_.enemy->BOSSDefenseEffRange = links_.enemy->BOSSHealthEffRange = 1;
  links_.enemy->AttackSpeed = 1;
  links_.enemy->LifeIncrement = 1;
  links_.combatUI->UpdateEnemyProperty();

  battlePlayerData.Attack = links_.player->Attack();
  battlePlayerData.Defense = links_.player->Defense();
  CountDamage();
  combatStartTime = static_cast<float>(loop().gameTime());
  links_.player->ReFillHealth();
  links_.enemy->ReFillHealth();
  BothStartAttack();
  Battle->setInteractable(false);
  for (BossLink* boss : Bosses())
    if (boss != nullptr) boss->OtherBattleStart();
  CountResetBtn();
}

void BattleSystem::CountDamage() {
  const double A = battlePlayerData.Attack;
  const double D = battlePlayerData.Defense;
  const double Lp = links_.player->LifeLevel();
  const double Le = links_.enemy->LifeLevel();
  const double finalBonus = links_.others.recurrent->TotalFinalDamageAddition();

  const double x = A - links_.enemy->Defense();
  if (x <= 0) {
    PlayerDamage = 1;
  } else {
    PlayerDamage = x * ((1 + finalBonus / 100) * (1 + links_.player->ExtraAttackSPeedAdd));
    if (Le > Lp) PlayerDamage *= std::pow(kLifeLevelStep, std::min(Le - Lp, kLifeLevelCap));
  }

  const double y = links_.enemy->Attack() - D;
  if (y <= 0) {
    EnemyDamage = 1;
  } else {
    EnemyDamage = y;
    if (Lp > Le) EnemyDamage *= std::pow(kLifeLevelStep, std::min(Lp - Le, kLifeLevelCap));
  }
}

void BattleSystem::BothStartAttack() {
  秒杀文本->setVisible(false);
  links_.others.abilities.bloodLock->ResetHasBloodLockCount();
  Battle->setInteractable(false);
  if (battleCount < links_.player->Lifetime) {
    SystemState = BattleStates::BattleState;
    SetState("战斗中...");
    ShowBattleCount(battleCount + 1);
    pendingAttackStart_ = after(0.6 / CombatSpeed(), Clock::Game, [this] {
      links_.player->StartAttack();
      links_.enemy->StartAttack();
    });
  } else {
    Button轮回->setInteractable(true);
    SystemState = BattleStates::StopState;
    SetState("寿尽请轮回");
  }
}

double BattleSystem::PlayerHitValue() const {
  if (SystemState == BattleStates::SoulLampBOSSState && PlayerDamage > PlayerMaxDamage) return PlayerMaxDamage;
  return PlayerDamage;
}

void BattleSystem::PlayHit(const std::string& target) {
  if (HitEffect != nullptr) HitEffect->play(target);
}

void BattleSystem::PlayerAttackEnemy() {
  CheckBothForDeath();
  if (SystemState != BattleStates::StopState) {
    const float r = random_.value01();
    const SeckillerLink& seckiller = *links_.others.abilities.seckiller;
    if (SystemState == BattleStates::BattleState && seckiller.IsUnlock() && seckiller.SeckillRate() >= r) {
      links_.enemy->SetCurHealth(0);
      秒杀文本->setVisible(true);
    }
    links_.enemy->SetCurHealth(links_.enemy->CurHealth() - PlayerHitValue());
    CheckAttackAgain(links_.enemy->CurHealth());
    PlayHit(EnemyFigureId);
  }
  CheckBothForDeath();
}

void BattleSystem::CheckAttackAgain(double EnemyHealth) {
  if (EnemyHealth <= 0 || !links_.others.abilities.perCombo50->IsUnlock()) return;
  if (!(random_.range(0, 100) < 50)) return;
  const float delay = 1.0f / links_.player->AttackSpeed() / CombatSpeed() * 0.5f;
  // Not cancelled when the battle ends: a late follow-up only lowers a health nobody reads.
  after(delay, Clock::Real, [this] { links_.enemy->SetCurHealth(links_.enemy->CurHealth() - PlayerHitValue()); });
}

void BattleSystem::EnemyAttackPlayer() {
  CheckBothForDeath();
  if (SystemState != BattleStates::StopState) {
    if (links_.player->CurHealth() > EnemyDamage) {
      links_.player->SetCurHealth(links_.player->CurHealth() - EnemyDamage);
    } else if (!(links_.others.abilities.bloodLock->CanBloodLock())) {
      links_.player->SetCurHealth(links_.player->CurHealth() - EnemyDamage);
    }
    PlayHit(PlayerFigureId);
    links_.enemy->SetCurHealth(links_.enemy->CurHealth() + EnemyDamage * links_.enemy->LeechRate / 100);
  }
  CheckBothForDeath();
}

void BattleSystem::BothStopAttack() {
  links_.player->StopAttack();
  links_.enemy->StopAttack();
}

void BattleSystem::BothRefillHealth() {
  links_.player->ReFillHealth();
  links_.enemy->ReFillHealth();
}

void BattleSystem::CountResetBtn() {
  // A spent life starts no battle, so there is nothing to reset.
  if (!BattleRuns()) return;
  if (loop().isRunning(ShowResetCombatBtn)) {
    RestartResetCountdown();
    return;
  }
  ShowResetCombatBtn = startRoutine(ShowResetCombatBtnCor(this));
}

void BattleSystem::RestartResetCountdown() {
  ShowTimer = ShowTime;
  showLeft_ = toTicks(ShowTime);
}

Routine BattleSystem::ShowResetCombatBtnCor(BattleSystem* self) {
  self->RestartResetCountdown();
  while (self->ShowTimer > 0) {
    // Counted in exact ticks and shown as the float: a float sum of 1/60 s frames would end
    // the 3 s countdown a frame late.
    self->showLeft_ -= toTicks(self->loop().realDeltaTime());
    self->ShowTimer = static_cast<float>(toSeconds(self->showLeft_));
    co_await NextFrame{};
  }
  self->ResetCurCombatBtnCanvas->setVisible(true);
  self->ShowResetCombatBtn = {};
  // The automatic rank choice gives up an ordinary battle that takes too long, for a rank that
  // suits. A boss battle is the player's own fight, at no rank: it goes on, and the button is
  // there for the player to give it up.
  if (self->SystemState != BattleStates::BattleState) co_return;
  if (self->isAutoSetBattleRank && self->links_.others.abilities.autoSetBattleRank->IsUnlock()) {
    self->ReCountBattleRankS上限();
    self->ChooseRankAutomatically();
    self->ResetCurCombatBtnCanvas->setVisible(false);
    self->ResetCurCombat();
  }
}

void BattleSystem::OnResetCurCombatBtn() {
  if (BattleRuns()) ResetCurCombat();
}

void BattleSystem::ResetCurCombat() {
  SystemState = BattleStates::StopState;
  loop().cancel(pendingAttackStart_);
  loop().cancel(pendingDisplay_);
  loop().cancel(pendingEnd_);
  links_.player->StopAttack();
  links_.enemy->StopAttack();
  正在结算中 = false;
  links_.player->UpdatePlayerProperty();
  links_.player->ReFillHealth();
  links_.enemy->ReFillHealth();
  SetBattleCount(battleCount - 1);
  SettleUI->setVisible(false);
  after(0.5, Clock::Real, [this] {
    if (IsAutoCombating) {
      BattleStartEvent();
    } else {
      SetState("开始战斗");
      Battle->setInteractable(true);
      SetBOSSBattleBtnInteractable(true);
    }
  });
  ResetCurCombatBtnCanvas->setVisible(false);
}

}  // namespace lunhui
