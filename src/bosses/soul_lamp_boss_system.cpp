#include "bosses/soul_lamp_boss_system.h"

#include <cmath>
#include <fmt/format.h>

#include "combat/battle_system.h"
#include "combat/combat_ui_system.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "core/digital_conversion_tool.h"
#include "core/plain_number.h"
#include "platform/log.h"
#include "prestige/ability.h"
#include "prestige/recurrent_system.h"
#include "prestige/soul_lamp_ability.h"

namespace lunhui {

namespace {

// Each of the wandering soul's hits takes this share of the player's full health (two
// unabsorbed hits end the battle).
constexpr double kHealthPerHit = 1 / 1.5;

double PowerOfTen(double digits) { return std::pow(10.0, digits); }

}  // namespace

// --- floor ----------------------------------------------------------------------------------

void SoulLampBOSSSystem::SetCurLevel(double value) {
  curLevel = value;
  if (LadderEnded() && battleBtn != nullptr) battleBtn->setInteractable(false);
  ShowFloorChange();
}

void SoulLampBOSSSystem::ShowFloorChange() {
  SetBOSSName();
  links_.soulStrengtheningItem2->Reset强化上限Text();
}

double SoulLampBOSSSystem::FloorScale() const { return std::pow(kFloorGrowth, curLevel - 1); }

bool SoulLampBOSSSystem::Strength::Computable() const {
  return std::isfinite(rank) && std::isfinite(combatEffRange) && std::isfinite(health) && std::isfinite(attack) &&
         std::isfinite(defense) && std::isfinite(lifeLevel);
}

SoulLampBOSSSystem::Strength SoulLampBOSSSystem::CurStrength() const {
  const BOSSDate& d = BOSS01Date;
  const double g = FloorScale();
  const double effect = PowerOfTen(d.BOSSAllProperty增幅位数);
  Strength s{};
  s.rank = d.SoulRank * PowerOfTen(d.BOSSSoul增幅位数);
  s.combatEffRange = d.CombatEffRange * g;
  // As the enemy combatant computes them, on its rounded rank.
  const double R = RoundHalfEven(s.rank, 1);
  s.health = 5 * R * s.combatEffRange * (d.BOSSHealthEffRange * effect);
  s.attack = 2 * R * s.combatEffRange * (d.BOSSAttackEffRange * effect);
  s.defense = R * s.combatEffRange * (d.BOSSDefenseEffRange * effect);
  s.lifeLevel = d.LifeLevel * PowerOfTen(d.BOSSLevellife增幅位数) * g;
  return s;
}

// --- lifecycle ------------------------------------------------------------------------------

void SoulLampBOSSSystem::create() {
  BOSS01Date.战胜次数 = 0;
  curLevel = 1;
  BOSS01Live = true;
  ShowFloorChange();
  CurSelectBOSS = combatingBOSS = BOSSType::P1;
  OnClick(battleBtn, [this] { BattleStartEvent(); });
  BindClose(TipClose, Tip);
}

void SoulLampBOSSSystem::activate() {
  LocalLoad战胜次数();
  ChangeDetailText();
}

void SoulLampBOSSSystem::start() { CheckFloorRewards(); }

void SoulLampBOSSSystem::LocalLoad战胜次数() {
  const auto stored = store_.readDouble(CurBattleLevelSave, DoubleRange::atLeast(1));
  if (!stored) return;
  // Floors are whole numbers from 1 up; anything else in the file is not a floor this ladder
  // reached, and would make every derived value (limits, steps, the boss) meaningless.
  if (std::trunc(*stored) != *stored) {
    log::info(fmt::format("魂灯层数存档无效({}),从第1层开始", *stored));
    return;
  }
  SetCurLevel(*stored);
}

// --- battle ---------------------------------------------------------------------------------

void SoulLampBOSSSystem::Refuse(const std::string& notice) {
  log::info(notice);
  if (TipText != nullptr) TipText->setText(notice);
  if (Tip != nullptr) Tip->setVisible(true);
}

void SoulLampBOSSSystem::BattleStartEvent() {
  if (links_.fight.battleSystem->SystemState != BattleStates::StopState) return;
  if (LadderEnded()) {
    Refuse("魂灯之路已至尽头:第" + PlainNumber(curLevel) + "层不可再挑战");
    return;
  }
  if (!CurStrength().Computable()) {
    Refuse("游荡灵魂第" + PlainNumber(curLevel) + "层的强度超出了可计算的范围,无法挑战");
    return;
  }
  StartFight(BattleStates::SoulLampBOSSState);
}

void SoulLampBOSSSystem::SetUpFight() {
  combatingBOSS = CurSelectBOSS;
  const Strength s = CurStrength();
  const BOSSDate& d = BOSS01Date;
  SetUpBossEnemy(d, {.rank = s.rank,
                      .combatEffRange = s.combatEffRange,
                      .strengthFactor = PowerOfTen(d.BOSSAllProperty增幅位数),
                      .lifeLevel = s.lifeLevel});
}

// 离散灵魂: below the boss's life level every hit does 1 (as does an attack that does not pass
// its defence); above it, a hit takes at most the boss's full health times a third of the ratio
// by which the player's life level exceeds the boss's. The boss's hits take two thirds of the
// player's health, whatever the defence.
void SoulLampBOSSSystem::CountDamage() {
  const double A = links_.fight.battleSystem->battlePlayerData.Attack;
  const double Le = links_.fight.enemy->LifeLevel();
  const double Lp = links_.fight.player->LifeLevel();
  double playerDamage = A - links_.fight.enemy->Defense();
  double playerMaxDamage = 2;
  if (playerDamage <= 0 || !(Le < Lp)) {
    playerDamage = 1;
  } else {
    const double finalBonus = links_.fight.recurrentSystem->TotalFinalDamageAddition();
    playerDamage *= (1 + finalBonus / 100) * (1 + links_.fight.player->ExtraAttackSPeedAdd);
    playerMaxDamage = links_.fight.enemy->Health() * (Lp - Le) / (3 * Le);
  }
  links_.fight.battleSystem->PlayerDamage = playerDamage;
  links_.fight.battleSystem->PlayerMaxDamage = playerMaxDamage;
  links_.fight.battleSystem->EnemyDamage = links_.fight.player->Health() * kHealthPerHit;
}

// --- hooks of the combat controller ---------------------------------------------------------

void SoulLampBOSSSystem::SetBattleBtnInteractable(bool enable) {
  if (battleBtn != nullptr) battleBtn->setInteractable(enable && !LadderEnded());
}

void SoulLampBOSSSystem::BattleVictory() {
  SetCurDate战胜次数();
  ChangeDetailText();
  CheckFloorRewards();
  OnAfterVictory.invoke();
}

void SoulLampBOSSSystem::SetCurDate战胜次数() {
  SetCurLevel(curLevel + 1);
  store_.writeDouble(CurBattleLevelSave, curLevel);
}

// The sacrifice abilities that wait for void bosses, and the soul lamp's next step.
void SoulLampBOSSSystem::CheckFloorRewards() {
  links_.soulMoveAbility->CheckUnlock();
  links_.seckillerAbility->CheckUnlock();
  links_.soulLampAbility->CheckUnlock(curLevel);
}

// --- texts ----------------------------------------------------------------------------------

void SoulLampBOSSSystem::SetBOSSName() {
  if (BOSS01NameText != nullptr) BOSS01NameText->setText("游荡灵魂 第" + PlainNumber(curLevel) + "层");
}

void SoulLampBOSSSystem::ChangeDetailText() {
  if (DetailText == nullptr) return;
  auto F = DigitalConversionTool::FormatNumberWithCombatRank;
  const BOSSDate& d = BOSS01Date;
  const double R = d.SoulRank * PowerOfTen(d.BOSSSoul增幅位数);
  const double g = FloorScale();
  DetailText->setText("BOSS属性:" + ("\n生命值:" + F(R * 5 * g)) + ("\n攻击:" + F(R * 2 * g)) + ("\n防御:" + F(R * g)) +
                      ("\n生命层次:" + F(d.LifeLevel * g)) + "\n" + "\n能力-离散灵魂:" +
                      "\n该单位可受到的最高伤害由根据生命层次被超过的比例而定" + "\n(该单位造成伤害为百分比伤害且无视防御)" +
                      "\n(生命层次低于该单位无法对其造成伤害)" + "\n奖励:" + "\n第三装备灵魂强化上限+100倍" +
                      (IsLastGame() ? "\n最终的升华(已解锁)" : "\n最终的升华(击败200层解锁)"));
}

}  // namespace lunhui
