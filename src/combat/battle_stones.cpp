// Attribute stones: blood, attack and defence stones dropped by victories, used for a
// permanent bonus to the matching basic stat, with effects that can grow.
#include "combat/battle_system.h"
#include "combat/player.h"
#include "core/digital_conversion_tool.h"
#include "platform/finite_number.h"

namespace lunhui {

namespace {
std::string E(double v) { return DigitalConversionTool::FormatNumberWithEquip(v); }
std::string N(double v) { return DigitalConversionTool::FormatNumber(v); }

// The text holds the effect as well as the count, so it goes stale when only the effect changes,
// until a count setter or ShowStoneCounts writes it again.
void SetCountText(Label* label, const char* kind, const char* stat, double count, double effect) {
  if (label == nullptr) return;
  label->setText(std::string("使用\n") + kind + ":" + E(count) + "\n使用效果:" + stat + "+" + E(effect));
}
}  // namespace

void BattleSystem::SetHealthStone(double value) {
  SetStoneCount(healthStone, "HealthStone", value);
  SetCountText(HealthStoneCountText, "血石", "生命", healthStone, healthStoneEffect);
}

void BattleSystem::SetAttackStone(double value) {
  SetStoneCount(attackStone, "AttackStone", value);
  SetCountText(AttackStoneCountText, "攻石", "攻击", attackStone, attackStoneEffect);
}

void BattleSystem::SetDefenseStone(double value) {
  SetStoneCount(defenseStone, "DefenseStone", value);
  SetCountText(DefenseStoneCountText, "防石", "防御", defenseStone, defenseStoneEffect);
}

void BattleSystem::ShowStoneCounts() {
  SetCountText(HealthStoneCountText, "血石", "生命", healthStone, healthStoneEffect);
  SetCountText(AttackStoneCountText, "攻石", "攻击", attackStone, attackStoneEffect);
  SetCountText(DefenseStoneCountText, "防石", "防御", defenseStone, defenseStoneEffect);
}

// Serves the held counts and the used totals alike. The field is passed by reference and read back
// for the save, so memory and save hold the same number even when finiteStep has altered the
// value.
void BattleSystem::SetStoneCount(double& field, const char* key, double value) {
  field = finiteStep(field, value);
  store_.writeDouble(key, field);
}

// The const applies to the pair only: e.value is a reference, so this writes the effect field of
// the BattleSystem itself.
void BattleSystem::SetStoneEffect(const StoneEffect& e, double value) {
  e.value = finiteStep(e.value, value);
  store_.writeDouble(e.key, e.value);
}

// The player's element receives the whole total, not the increase, so setting the same total twice
// does not double the bonus. Change the total only through this setter, or the save and the
// player's stat part ways.
void BattleSystem::SetHealthStoneUsed(double value) {
  SetStoneCount(healthStoneUsed, "HealthStoneUsed", value);
  links_.player->HealthElement.b属性石基础属性加成 = healthStoneUsed;
}

void BattleSystem::SetAttackStoneUsed(double value) {
  SetStoneCount(attackStoneUsed, "AttackStoneUsed", value);
  links_.player->AttackElement.b属性石基础属性加成 = attackStoneUsed;
}

void BattleSystem::SetDefenseStoneUsed(double value) {
  SetStoneCount(defenseStoneUsed, "DefenseStoneUsed", value);
  links_.player->DefenseElement.b属性石基础属性加成 = defenseStoneUsed;
}

// The stones are converted before the count is emptied, since the product reads it. With 100
// already gained, 20 stones at effect 1.5 make 130. The attack and defence versions work the same
// way.
void BattleSystem::UsedHealthStone() {
  if (healthStone == 0) return;
  SetHealthStoneUsed(healthStoneUsed + healthStone * healthStoneEffect);
  SetHealthStone(0);
  ShowAdditionChanged();
}

void BattleSystem::UsedAttackStone() {
  if (attackStone == 0) return;
  SetAttackStoneUsed(attackStoneUsed + attackStone * attackStoneEffect);
  SetAttackStone(0);
  ShowAdditionChanged();
}

void BattleSystem::UsedDefenseStone() {
  if (defenseStone == 0) return;
  SetDefenseStoneUsed(defenseStoneUsed + defenseStone * defenseStoneEffect);
  SetDefenseStone(0);
  ShowAdditionChanged();
}

void BattleSystem::ShowAdditionChanged() {
  if (TotalAdditionText == nullptr) return;
  TotalAdditionText->setText("已获得增益:\n生命值+" + N(healthStoneUsed) + "\n攻击+" + N(attackStoneUsed) + "\n防御+" +
                             N(defenseStoneUsed));
}

// Each entry refers to a member of this object, so a loop over the returned copy still changes the
// real effects; the entries must not outlive the object.
std::array<BattleSystem::StoneEffect, 3> BattleSystem::StoneEffects() {
  return {{{healthStoneEffect, "HealthStoneEffect"},
           {attackStoneEffect, "AttackStoneEffect"},
           {defenseStoneEffect, "DefenseStoneEffect"}}};
}

// Each kind is decided separately, so one victory can grow none, some or all of them. Enemy type 2
// grows all three without a draw; otherwise each kind makes its own draw against GetEffectRate.
void BattleSystem::GrowStoneEffects() {
  auto step = [this] { return links_.others.abilities.stoneEffectMult->StoneEffect(); };
  for (const StoneEffect& e : StoneEffects()) {
    const bool grows = curEnemyType == 2 || links_.others.abilities.stoneEffectPlus1->GetEffectRate > random_.range(0, 100);
    if (!grows) continue;
    SetStoneEffect(e, e.value + step());
  }
}

void BattleSystem::AutoUseStones() {
  if (attackStone != 0) UsedAttackStone();
  if (defenseStone != 0) UsedDefenseStone();
  if (healthStone != 0) UsedHealthStone();
}

void BattleSystem::LoadStones() {
  // Counts held and used, and the effects (which start at 1 and only grow).
  constexpr DoubleRange valid = DoubleRange::nonNegative();
  // The effects are loaded before the counts, because the count setters below write them into the
  // labels. An effect for which the read gives no value keeps what it had, 1 in a new object.
  for (const StoneEffect& e : StoneEffects()) {
    if (auto v = store_.readDouble(e.key, valid)) {
      e.value = *v;
      store_.writeDouble(e.key, *v);
    }
  }
  if (auto v = store_.readDouble("HealthStone", valid)) SetHealthStone(*v);
  if (auto v = store_.readDouble("AttackStone", valid)) SetAttackStone(*v);
  if (auto v = store_.readDouble("DefenseStone", valid)) SetDefenseStone(*v);
  // The totals start from zero, and the setters then pass each stored one on to the player's
  // element. A total without a usable stored value stays zero and leaves its element untouched.
  healthStoneUsed = attackStoneUsed = defenseStoneUsed = 0;
  if (auto v = store_.readDouble("HealthStoneUsed", valid)) SetHealthStoneUsed(*v);
  if (auto v = store_.readDouble("AttackStoneUsed", valid)) SetAttackStoneUsed(*v);
  if (auto v = store_.readDouble("DefenseStoneUsed", valid)) SetDefenseStoneUsed(*v);
  ShowAdditionChanged();
}

// Clears through the setters, so the save and the player's elements lose the bonus too. The totals
// and the held stones both go, without converting what is held, while the grown effects are kept.
void BattleSystem::ResetStonesForImmo() {
  SetHealthStoneUsed(0);
  SetAttackStoneUsed(0);
  SetDefenseStoneUsed(0);
  SetHealthStone(0);
  SetAttackStone(0);
  SetDefenseStone(0);
  ShowAdditionChanged();
}

}  // namespace lunhui
