// The end of a battle: the death check, the rank gain and stone drops of a victory, the
// settlement display, and the next battle or the end of the life. Also the battle rank with
// its two limits and the cache of power values.
#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/battle_system.h"
#include "combat/combat_ui_system.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "core/digital_conversion_tool.h"
#include "core/double_count.h"
#include "platform/finite_number.h"

namespace lunhui {

namespace {
// A trim needs more entries than it drops: kCacheTrim must stay at or below kCacheLimit, or the
// iterator in CheckDicCapity would run past the end of the map.
constexpr std::size_t kCacheLimit = 50;
constexpr std::size_t kCacheTrim = 30;
}  // namespace

// Runs before and after each hit, and settles a battle once: the check on 正在结算中 turns away the
// later calls, from the second check of the same attack or from a hit of the other side.
void BattleSystem::CheckBothForDeath() {
  if (SystemState == BattleStates::StopState || 正在结算中) return;
  if (links_.player->CurHealth() > 0 && links_.enemy->CurHealth() > 0) return;
  正在结算中 = true;
  const double now = loop().gameTime();
  // A defeat is offered with a margin of 60 s, a victory also with 2.3 s divided by the combat
  // speed. A battle of 5 s at speed 2 gives 65 when lost and 6.15 when won.
  SetMinCombatTime(static_cast<float>(now + 60 - combatStartTime));
  // A countdown left running would show the reset button again during the settlement, and under
  // the automatic rank choice it could reset a battle that is already counted.
  if (ShowResetCombatBtn) {
    loop().stop(ShowResetCombatBtn);
    ShowResetCombatBtn = {};
  }
  // The battle is decided: its reset button goes with it.
  ResetCurCombatBtnCanvas->setVisible(false);
  links_.player->StopAttack();
  links_.enemy->StopAttack();
  store_.writeInt(BattleCountSaveUsed, battleCount);  // decided: it counts from now on, after a restart too
  // Clears the gains of the battle before. A defeat leaves them at zero, and ShowSettlement tells
  // the outcome from that.
  settlement_ = Settlement{};
  // Only the player's health decides, so a battle in which both are down is a defeat.
  if (links_.player->CurHealth() > 0) {
    SetMinCombatTime(static_cast<float>(now + 2.3 / CombatSpeed() - combatStartTime));
    SettleVictory();
  }
  OnBattleDecided.invoke();
  if (!IsAutoCombating) CallBossBattleEnd();
  links_.player->UpdatePlayerProperty();
  pendingDisplay_ = after(0.6 / CombatSpeed(), Clock::Real, [this] { ShowSettlement(); });
}

// The key is the exact rank. A cached power is returned without asking PowerExponent() again, so a
// changed exponent reaches a known rank only after its entry has been erased.
double BattleSystem::PowerOf(double enemyRank) {
  auto it = rankPowDic.find(enemyRank);
  if (it == rankPowDic.end()) {
    it = rankPowDic.emplace(enemyRank, std::pow(enemyRank, PowerExponent())).first;
  }
  return it->second;
}

void BattleSystem::SettleVictory() {
  settlement_.addRank = saturated(LevelGain<double>(PowerOf(links_.enemy->Rank())));
  links_.player->RankIncrease(settlement_.addRank);

  // SystemState still names the kind of battle here, because EndStep sets StopState only after the
  // display.
  if (SystemState == BattleStates::BOSSBattleState) links_.others.ladderBoss->BattleVictory();
  if (SystemState == BattleStates::VoidBOSSState) links_.others.voidBoss->BattleVictory();
  if (SystemState == BattleStates::SoulLampBOSSState)
    links_.others.soulLampBoss->BattleVictory();
  if (SystemState == BattleStates::BOSSBattleState || SystemState == BattleStates::VoidBOSSState ||
      SystemState == BattleStates::SoulLampBOSSState)
    OnBossVictory.invoke();

  // The top is counted once, before the stone effects grow, and each kind then makes its own draw
  // from 0 up to it.
  const double top = StoneDrawTop<double>();
  settlement_.addHealthStn = StoneDrop(DoubleCount::RandomRange(random_, 0, top));
  settlement_.addAttackStn = StoneDrop(DoubleCount::RandomRange(random_, 0, top));
  settlement_.addDefenseStn = StoneDrop(DoubleCount::RandomRange(random_, 0, top));

  // The effects grow before the counts are set, so the labels written by the setters show the new
  // effect and AutoUseStones converts this drop at it.
  if (links_.others.abilities.stoneEffectPlus1->IsUnlock()) GrowStoneEffects();
  SetHealthStone(healthStone + settlement_.addHealthStn);
  SetAttackStone(attackStone + settlement_.addAttackStn);
  SetDefenseStone(defenseStone + settlement_.addDefenseStn);
  if (links_.others.abilities.autoUseStone->IsUnlock()) AutoUseStones();
}

void BattleSystem::CallBossBattleEnd() {
  for (BossLink* boss : Bosses())
    if (boss != nullptr) boss->OtherBattleEnd();
}

std::string BattleSystem::SettlementText() const {
  auto E = [](double v) { return DigitalConversionTool::FormatNumberWithEquip(v); };
  return "掠夺等级+" + E(settlement_.addRank) + "\n血石+" + E(settlement_.addHealthStn) + "\n攻石+" +
         E(settlement_.addAttackStn) + "\n防石+" + E(settlement_.addDefenseStn);
}

void BattleSystem::ShowSettlement() {
  BothStopAttack();
  if (isOpenSettleUI) SettleUI->setVisible(true);
  // Zero stands for a defeat, since only SettleVictory fills the settlement.
  if (settlement_.addRank != 0) {
    SettleUITitle->setText("胜利");
  } else {
    SettleUITitle->setText("失败");
    links_.others.voidBoss->BattleFail();
  }
  if (isOpenSettleUI) SettleUIInf->setText(SettlementText());
  SetState("结算中..");
  pendingEnd_ = after(1.8 / CombatSpeed(), Clock::Game, [this] {
    EndStep();
    CompletionStep();
  });
}

void BattleSystem::AutoChooseRank() {
  if (isAutoSetBattleRank && links_.others.abilities.autoSetBattleRank->IsUnlock()) ChooseRankAutomatically();
}

// Does not look at the toggle or at the autoSetBattleRank ability: AutoChooseRank and the reset
// countdown check both before they call it.
void BattleSystem::ChooseRankAutomatically() {
  if (links_.others.abilities.autoSetRankLimit->IsUnlock() && isSelectRankLimit) {
    SetBattleRank(秒杀因素最高挑战等级);
  } else {
    links_.others.abilities.onBtnSetRank->SetBattleRank();
  }
}

void BattleSystem::EndStep() {
  // The limits come first: the automatic choice may take one of them as the rank, and
  // SetBattleRank caps with both.
  ReCountBattleRankS上限();
  AutoChooseRank();
  SettleUI->setVisible(false);
  links_.combatUI->UpdatePersonalDetails();
  links_.combatUI->UpdatePlayerProperty();
  links_.player->StopAttack();
  links_.enemy->StopAttack();
  // Must come before BattleStartEvent below, which returns at once in any other state.
  SystemState = BattleStates::StopState;

  std::int32_t early = 0;
  // Ends the life up to five battles early, one for each full 100 of SoulSPAR: 250 gives 2, so a
  // Lifetime of 10 ends after 8 battles, and 900 gives 5. The minimum Lifetime of 6 leaves at
  // least one battle.
  if (isAutoImmo && links_.others.abilities.aheadRecurrent->IsUnlock() && links_.player->Lifetime >= 6)
    early = static_cast<std::int32_t>(std::min(5.0, std::trunc(links_.others.sublimation->SoulSPAR() / 100)));

  if (battleCount < links_.player->Lifetime - early) {
    SetState("开始战斗");
    Battle->setInteractable(true);
    if (IsAutoCombating) {
      BattleStartEvent();
    } else {
      SetBOSSBattleBtnInteractable(true);
    }
    return;
  }
  Battle->setInteractable(false);
  SetBOSSBattleBtnInteractable(false);
  Button轮回->setInteractable(true);
  SetState("寿尽请轮回");
  if (!isAutoRecurrent) return;
  if (links_.others.abilities.autoBugEquipment->IsUnlock() && links_.player->RawSoulRank() > links_.player->RawRank())
    links_.others.equipmentShop->AutoBugEquipment();
  进行轮回();
  if (links_.others.abilities.autoUpgradeRecurrent->IsUnlock()) links_.others.recurrent->UpgradeMaxRecurrentSystem();
}

void BattleSystem::CompletionStep() {
  正在结算中 = false;
  if (!IsAutoCombating) CallBossBattleEnd();
  ReCountBattleRankS上限();
  AutoChooseRank();
}

// Caps with the limits of the last ReCountBattleRankS上限, so recount first when the player's power
// has changed. With HasImmo, limits L1 = 100 and L2 = 300 cap at 300, L1 = 300 and L2 = 100 cap at
// 3000, and equal limits set no cap. Without it, L1 = 100 caps at 1e10.
void BattleSystem::SetBattleRank(double value) {
  value = finiteStep(battleRank, value);
  battleRank = value;
  const double L1 = 非随机战力最高挑战等级;
  const double L2 = 秒杀因素最高挑战等级;
  bool capped = true;
  double cap = 0;
  if (links_.others.immo->HasImmo()) {
    if (L1 < L2) {
      cap = L2;
    } else if (L1 > L2) {
      cap = 10 * L1;
    } else {
      capped = false;
    }
  } else {
    cap = 1e8 * L1;
  }
  if (capped && value > cap) battleRank = saturated(cap);
  // Zero can come from the caller or from a cap of 0, as when L1 is still 0 without HasImmo. The
  // lowest rank is then 1.
  if (battleRank == 0) battleRank = 1;
  // Stored by the change, not only by the next battle's start: a rank chosen during a battle or
  // between two would otherwise be lost by a restart.
  store_.writeDouble(BattleRankSaveUsed, battleRank);
  ShowBattleRank();
}

void BattleSystem::ShowBattleRank() {
  if (BattleRankText != nullptr) BattleRankText->setText(DigitalConversionTool::FormatNumberWithCombatRank(battleRank));
}

// Undoes the reduction that CountDamage applies to the hits of an enemy at life level 1, with the
// same ceiling of 1300 levels. Life level 11 gives 1.01 to the power 10, about 1.105.
void BattleSystem::Reset生命层次反减伤值() {
  const double LL = links_.player->LifeLevel();
  生命层次反减伤值 = std::pow(1.01, std::min(LL - 1, 1300.0));
}

// Health / n times the factor is the attack beyond defence whose reduced hit takes 1/n of the
// health. With defence 1000, health 800 and factor 1, n = 4 gives 600; two blood locks make n = 2
// and give 700. The lock count must stay below 4 to keep the divisor positive.
double BattleSystem::SetLifeLevelMaxBattleRank() {
  double n = 4;
  if (links_.others.abilities.countUpLimitWithBloodLock->IsUnlock()) n = 4 - links_.others.abilities.bloodLock->CanBloodLockCount();
  return std::trunc((links_.player->Defense() + links_.player->Health() / n * 生命层次反减伤值) * 0.5);
}

// Always counts with a quarter of the health, whatever the blood locks, and sets the result as the
// rank, which still passes the caps of SetBattleRank.
void BattleSystem::SetLifeLevelMaxBattleRank2() {
  SetBattleRank(std::trunc((links_.player->Defense() + links_.player->Health() * 0.25 * 生命层次反减伤值) * 0.5));
}

// The factor is renewed first because SetLifeLevelMaxBattleRank multiplies by it; in another order
// the limit would follow the old life level.
void BattleSystem::ReCountBattleRankS上限() {
  Reset生命层次反减伤值();
  非随机战力最高挑战等级 = links_.others.abilities.onBtnSetRank->ReturnBattleRank();
  秒杀因素最高挑战等级 = SetLifeLevelMaxBattleRank();
  if (IsAutoSublimation && links_.others.abilities.autoSublimation->IsUnlock())
    links_.others.voidBoss->CheckAllBOSS(非随机战力最高挑战等级);
}

// PowerOf adds entries without any bound, so the map stays small only through calls to this. At 50
// entries the 30 smallest go and the 20 highest stay.
void BattleSystem::CheckDicCapity() {
  if (rankPowDic.size() < kCacheLimit) return;
  // The map is ordered by key: its first entries are the smallest ranks.
  auto end = rankPowDic.begin();
  std::advance(end, kCacheTrim);
  rankPowDic.erase(rankPowDic.begin(), end);
}

}  // namespace lunhui
