#include "equipment/soul_strengthening_item.h"

#include <cmath>

#include "combat/battle_system.h"
#include "combat/combat_ui_system.h"
#include "core/digital_conversion_tool.h"
#include "core/plain_number.h"
#include "equipment/equipment_item_ui.h"
#include "equipment/immo_ability_equip_acting.h"
#include "equipment/soul_strengthening_rate.h"
#include "platform/finite_number.h"
#include "prestige/ability.h"
#include "prestige/immo_system.h"
#include "core/button_long_short_press.h"

namespace lunhui {

SoulStrengtheningItem::~SoulStrengtheningItem() = default;

const char* SoulStrengtheningItem::Name(BOSSType type) {
  return type == BOSSType::VoidBOSS03 ? "VoidBOSS03" : "VoidBOSS04";
}

// --- Level, cap, reserve ---

double SoulStrengtheningItem::Level() const {
  return links_.weapon != nullptr ? links_.weapon->equipment().强化幅度 : 0.0;
}

double SoulStrengtheningItem::Total强化上限() const {
  return 强化上限 + (强化上限计算魂灯层数 ? (links_.soulLampBoss->CurLevel() - 1) * 100 : 0.0);
}

double SoulStrengtheningItem::Reserve() const {
  const bool protection = links_.voidBoss->PrototypeProtectionEnabled();
  return protection || links_.autoSublimation->IsUnlock() ? kReserve : 0.0;
}

void SoulStrengtheningItem::SetLevel(double level) {
  level = finiteStep(Level(), level);
  if (links_.weapon != nullptr) links_.weapon->equipment().强化幅度 = level;
  if (links_.armor != nullptr) links_.armor->equipment().强化幅度 = level;
  ShowLevel();
  store_.writeDouble(SaveKey(), level);
}

void SoulStrengtheningItem::ShowLevel() {
  if (LVText != nullptr) LVText->setText("LV" + PlainNumber(Level()));
  if (EffectText != nullptr)
    EffectText->setText("属性X" + DigitalConversionTool::FormatNumberWithCombatRank(1 + Level()));
}

void SoulStrengtheningItem::SetClickable(bool clickable) {
  if (强化Btn != nullptr) 强化Btn->setInteractable(clickable);
}

// --- Strengthening ---

void SoulStrengtheningItem::OnStrengthening() { Strengthen(Step::ByHand); }

// T the cap, v the level, S the soul prototype, c the price of a level. The step buys the
// selected number of levels, cut to the cap and to what S above the reserve pays; it never
// spends the reserve, and nothing at all once S above the reserve is 1 or less.
void SoulStrengtheningItem::Strengthen(Step step) {
  const double T = Total强化上限();
  const double v = Level();
  const double S = links_.immo->SoulPrototype();
  const double c = 费用;
  const double spendable = S - Reserve();
  double n = links_.rate->CurRate();
  if (v + n > T) n = T - v;
  if (spendable < n * c) n = std::trunc(spendable / c);
  if (spendable >= n * c && spendable > 1) {
    if (v >= T) {
      SetClickable(false);
      return;
    }
    // A press that affords nothing still writes the soul prototype back (and refreshes); an
    // automatic step that affords nothing ends the chain: nothing changes until the soul
    // prototype does.
    if (step == Step::Automatic && n <= 0) return;
    const CombatDisplayBatch batch(*links_.combatUI);
    SetLevel(v + n);
    links_.immo->SetSoulPrototype(S - n * c);
    AfterStatsChanged();
  }
  if (Level() >= T) SetClickable(false);
}

void SoulStrengtheningItem::OnSoulPrototypeChange() {
  if (links_.immo->SoulPrototype() <= kReserve) return;
  if (!links_.battleSystem->IsAutoSublimation || !links_.autoSublimation->IsUnlock()) return;
  links_.rate->ChangeRate(1000);
  // Every change schedules a step for both entries and every step changes the soul prototype:
  // one pending step per entry keeps the chain at its pace instead of doubling it.
  if (loop().isPending(autoStep_)) return;
  autoStep_ = after(kAutoStepDelay, Clock::Real, [this] {
    autoStep_ = {};
    Strengthen(Step::Automatic);
  });
}

// --- Refresh ---

void SoulStrengtheningItem::RefreshEquipment(EquipmentItemUI* entry) {
  if (entry == nullptr) return;
  // The acting contribution counts the strengthening only while the acting ability is unlocked:
  // a locked piece can be equipped, and written in both places it would count twice.
  entry->EquipActingAbility().RefreshEquipmentProperty();
  entry->RefreshEquippedBonus();
  entry->EquipmentUIUpdate();
}

void SoulStrengtheningItem::RefreshEquipments() {
  RefreshEquipment(links_.weapon);
  RefreshEquipment(links_.armor);
}

void SoulStrengtheningItem::RefreshCombatDisplay() {
  links_.combatUI->UpdatePersonalDetails();
  links_.combatUI->UpdatePlayerProperty();
}

void SoulStrengtheningItem::AfterStatsChanged() {
  RefreshEquipments();
  RefreshCombatDisplay();
  links_.battleSystem->ReCountBattleRankS上限();
}

// --- Unlock display, cap label ---

void SoulStrengtheningItem::CheckUnlock() {
  const int boss = bOSSType == BOSSType::VoidBOSS03 ? 3 : 4;
  const bool locked = links_.voidBoss->BOSSLive(boss) && !links_.sublimation->HasSublimation();
  if (强化Btn != nullptr) 强化Btn->setVisible(!locked);
  if (解锁条件Text != nullptr) 解锁条件Text->setVisible(locked);
}

void SoulStrengtheningItem::Reset强化上限Text() {
  const double T = Total强化上限();
  ShowCap(T);
  if (Level() < T) SetClickable(true);
}

void SoulStrengtheningItem::ShowCap(double T) {
  if (强化上限Text != nullptr)
    强化上限Text->setText("(上限" + DigitalConversionTool::FormatNumberWithCombatRank(T) + "倍) ");
}

void SoulStrengtheningItem::showNumbers() {
  ShowLevel();
  ShowCap(Total强化上限());
}

// --- Sublimation ---

void SoulStrengtheningItem::OnSublimation() {
  SetLevel(0);
  RefreshEquipments();
  SetClickable(true);
  CheckUnlock();
  RefreshCombatDisplay();
}

// --- Lifecycle ---

void SoulStrengtheningItem::create() {
  shortPress_ = links_.buttonLongShortPress->OnShortPress.subscribe([this] { OnStrengthening(); });
  longPress_ = links_.buttonLongShortPress->OnLongPress.subscribe([this] { OnStrengthening(); });
  voidVictory_ = links_.voidBoss->OnAfterVictory.subscribe([this] { CheckUnlock(); });
  soulLampVictory_ = links_.soulLampBoss->OnAfterVictory.subscribe([this] { CheckUnlock(); });
  sublimation_ = links_.sublimation->OnSublimation.subscribe(SublimationPhase::Reset, [this] { OnSublimation(); });
  // The strengthening bonuses belong to the power the rank caps count from.
  recount_ = links_.sublimation->OnSublimation.subscribe(SublimationPhase::Recount,
                                                          [this] { links_.battleSystem->ReCountBattleRankS上限(); });
  soulPrototype_ = links_.immo->OnSoulPrototypeChange.subscribe([this] { OnSoulPrototypeChange(); });
}

void SoulStrengtheningItem::start() {
  // A level that is not a finite count of 0 or more would turn the bonuses of both pieces (and
  // the sacrifice's yield) into nonsense: it reads as absent.
  if (auto level = store_.readDouble(SaveKey(), DoubleRange::nonNegative())) {
    if (links_.weapon != nullptr) links_.weapon->equipment().强化幅度 = *level;
    if (links_.armor != nullptr) links_.armor->equipment().强化幅度 = *level;
  }
  const double T = Total强化上限();
  if (Level() > T) {
    if (links_.weapon != nullptr) links_.weapon->equipment().强化幅度 = T;
    if (links_.armor != nullptr) links_.armor->equipment().强化幅度 = T;
  }
  RefreshEquipments();
  ShowLevel();
  // The cap label is written here as well: only the floor-counting entry hears from the soul
  // lamp boss, so the other one's label would otherwise never show its cap.
  Reset强化上限Text();
  if (Level() >= T) SetClickable(false);
  CheckUnlock();
  RefreshCombatDisplay();
}

void SoulStrengtheningItem::destroy() {
  loop().cancel(autoStep_);  // no automatic step after the screen has gone
  for (Subscription* s : {&shortPress_, &longPress_, &voidVictory_, &soulLampVictory_, &sublimation_, &recount_, &soulPrototype_})
    s->reset();
}

}  // namespace lunhui
