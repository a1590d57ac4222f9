#include "equipment/equipment_item_ui.h"

#include <cmath>
#include <string>

#include "combat/character.h"
#include "combat/combat_ui_system.h"
#include "combat/player.h"
#include "core/digital_conversion_tool.h"
#include "equipment/immo_ability_equip_acting.h"

namespace lunhui {

EquipmentItemUI::~EquipmentItemUI() = default;

bool EquipmentItemUI::ActingUnlocked() const {
  return EquipActingAbility_.IsUnlock();
}

// --- Price and purchases ---

// Each piece owned raises the price by the rate; one decimal is kept, halves to even.
void EquipmentItemUI::RecountPrice() {
  const double rate = static_cast<double>(PriceUpRate);
  curPrice = RoundHalfEven(equipment_.BasicPrice * std::pow(rate, static_cast<double>(equipment_.Own)), 1);
}

// A price equal to the level is not affordable, so a purchase never spends the level to 0.
bool EquipmentItemUI::CanAfford() const { return curPrice < links_.player->RawRank(); }

std::string EquipmentItemUI::WhyNotAfford() const {
  return "等级不足：价格" + DigitalConversionTool::FormatNumber(curPrice) + "等级，当前等级" +
         DigitalConversionTool::FormatNumber(links_.player->RawRank()) + "(价格须低于等级)";
}

void EquipmentItemUI::SpendOnOnePiece() {
  links_.player->SetCharacterRank(links_.player->RawRank() - curPrice);
  equipment_.Own += 1;
  RecountPrice();
}

void EquipmentItemUI::BugMax() {
  if (!CanAfford()) return;
  // A price of 0 would never run the level down; data refuses it, the loop stops on it anyway.
  do {
    SpendOnOnePiece();
  } while (CanAfford() && curPrice > 0);
  links_.player->UpdatePlayerProperty();
  store_.writeLong(OwnKey(), equipment_.Own);
  AfterPurchase();
  after(loop().fixedStep(), Clock::Real, [this] { EquipmentUIUpdate(); });
  RefreshCombatDisplay();
}

void EquipmentItemUI::BugEvent() {
  if (!CanAfford()) return;
  SpendOnOnePiece();
  links_.player->UpdatePlayerProperty();
  store_.writeLong(OwnKey(), equipment_.Own);
  AfterPurchase();
  EquipmentUIUpdate();
  RefreshCombatDisplay();
}

// An acting piece counts its new pieces at once. Otherwise a piece better than the equipped one
// of its type is equipped, and more of the equipped piece are counted by equipping it again:
// the player's equipped bonus is fixed at the moment of equipping.
void EquipmentItemUI::AfterPurchase() {
  if (ActingUnlocked()) {
    EquipActingAbility_.ResetEquipmentProperty(1);
    return;
  }
  if (IsTheEquippedPiece() || OutclassesTheEquippedPiece()) EquipEvent();
}

bool EquipmentItemUI::IsTheEquippedPiece() const {
  if (equipment_.equipmentType == EquipmentType::Weapon) return links_.player->CurWeapon() == &equipment_;
  if (equipment_.equipmentType == EquipmentType::Armor) return links_.player->CurArmor() == &equipment_;
  return false;
}

// With nothing equipped of its type, a purchase equips nothing.
bool EquipmentItemUI::OutclassesTheEquippedPiece() const {
  if (const auto* weapon = dynamic_cast<const Weapon*>(&equipment_); weapon != nullptr) {
    const Weapon* worn = links_.player->CurWeapon();
    return worn != nullptr && worn->ATKPercentage < weapon->ATKPercentage;
  }
  if (const auto* armor = dynamic_cast<const Armor*>(&equipment_); armor != nullptr) {
    const Armor* worn = links_.player->CurArmor();
    return worn != nullptr && worn->DefensePercentage < armor->DefensePercentage;
  }
  return false;
}

// --- Equipping ---

void EquipmentItemUI::EquipEvent() {
  if (ActingUnlocked()) return;
  if (equipment_.Own <= 0) return;
  颜色设置事件_.Broadcast();  // every entry of the type, this one included, resets itself
  SetTitleColour(green);
  SetIsEquiping(true);
  EquipOnPlayer(&equipment_);
  RefreshCombatDisplay();
}

void EquipmentItemUI::RefreshEquippedBonus() {
  if (IsTheEquippedPiece()) EquipOnPlayer(&equipment_);
}

void EquipmentItemUI::EquipOnPlayer(Equipment* piece) {
  Player& player = *links_.player;
  if (equipment_.equipmentType == EquipmentType::Weapon) player.SetCurWeapon(dynamic_cast<const Weapon*>(piece));
  if (equipment_.equipmentType == EquipmentType::Armor) player.SetCurArmor(dynamic_cast<const Armor*>(piece));
}

void EquipmentItemUI::ResetColor() {
  SetTitleColour(ActingUnlocked() ? yellow : white);
  SetIsEquiping(false);
}

// Every entry of a type resets itself whenever any of them is equipped or sacrificed: the mark
// is written once, then only when it changes.
void EquipmentItemUI::SetIsEquiping(bool value) {
  if (IsEquiping == value && equipingWritten_) return;
  IsEquiping = value;
  equipingWritten_ = true;
  store_.writeBool(IsEquipingKey(), value);
}

void EquipmentItemUI::SetTitleColour(const Colour& colour) {
  if (EquipTitle != nullptr) EquipTitle->setColour(colour);
}

void EquipmentItemUI::SetColorGreen() { SetTitleColour(green); }

// --- Acting, sacrifice ---

// Raised at every change of soul prototype while the ability is unlocked: the entry does its
// work only when the acting begins or the count, the equipped piece or the bonus changes.
void EquipmentItemUI::OnAbilityUnlock() {
  SetTitleColour(yellow);
  const bool beginning = !actingShown_;
  bool statsChanged = beginning;  // the ability has just written the acting bonus
  actingShown_ = true;
  // An acting piece counts in its own slot; left equipped it would count twice until the next
  // load, which no longer equips it.
  if (IsTheEquippedPiece()) {
    EquipOnPlayer(nullptr);
    SetIsEquiping(false);
    statsChanged = true;
  }
  // The ability has written the bonus of the pieces owned; a count raised here counts anew.
  const bool countChanged = equipment_.Own == 0;
  if (countChanged) {
    equipment_.Own = 1;  // an acting equipment counts at least one piece
    store_.writeLong(OwnKey(), equipment_.Own);
    if (EquipActingAbility_.ResetEquipmentProperty(1)) statsChanged = true;
  }
  if (countChanged || beginning) {
    RecountPrice();
    EquipmentUIUpdate();
  }
  if (statsChanged || countChanged) RefreshCombatDisplay();
}

// Soul prototype fell below the requirement: the title no longer claims the acting colour.
void EquipmentItemUI::OnAbilityLock() {
  actingShown_ = false;
  SetTitleColour(IsTheEquippedPiece() ? green : white);
}

void EquipmentItemUI::OnImmo() {
  颜色设置事件_.Broadcast();
  equipment_.Own = 0;
  RecountPrice();
  EquipActingAbility_.ResetEquipmentProperty(0);
  store_.writeLong(OwnKey(), 0);  // the store lands it only if it held another count
  RefreshCombatDisplay();
  EquipmentUIUpdate();
}

// --- Labels ---

void EquipmentItemUI::EquipmentUIUpdate() {
  if (CountText != nullptr) CountText->setText("x" + std::to_string(equipment_.Own));
  if (PriceText != nullptr) PriceText->setText(DigitalConversionTool::FormatNumber(curPrice));
  // The bonus of one piece follows the strengthening alone; the count and the price change far
  // more often (every purchase, every sacrifice).
  const double factor = 1 + equipment_.强化幅度;
  if (additionShownFor_ == factor) return;
  additionShownFor_ = factor;
  std::string addition;
  if (const auto* weapon = dynamic_cast<const Weapon*>(&equipment_); weapon != nullptr) {
    addition = "攻击+" + DigitalConversionTool::FormatNumberWithEquip(weapon->ATKValue * factor) + "\n攻击X" +
               DigitalConversionTool::FormatNumberWithCombatRank(weapon->ATKPercentage * factor) + "%";
  } else if (const auto* armor = dynamic_cast<const Armor*>(&equipment_); armor != nullptr) {
    addition = "防御+" + DigitalConversionTool::FormatNumberWithEquip(armor->DefenseValue * factor) + "\n防御X" +
               DigitalConversionTool::FormatNumberWithCombatRank(armor->DefensePercentage * factor) + "%";
  }
  if (AdditionText != nullptr && !addition.empty()) AdditionText->setText(addition);
}

void EquipmentItemUI::RefreshCombatDisplay() {
  links_.combatUI->UpdatePersonalDetails();
  links_.combatUI->UpdatePlayerProperty();
}

// --- Lifecycle ---

void EquipmentItemUI::create() {
  if (BugBtn != nullptr) bugClick_ = BugBtn->onClick().subscribe([this] { BugMax(); });
  if (EquipBtn != nullptr) equipClick_ = EquipBtn->onClick().subscribe([this] { EquipEvent(); });
  colour_ = 颜色设置事件_.subscribe(this, &EquipmentItemUI::ResetColor);
  if (EquipTitle != nullptr) EquipTitle->setText(equipment_.name);
  onImmo_ = links_.ImmoSystem->OnImmo.subscribe(ImmoPhase::Reset, [this] { OnImmo(); });
  onUnlock_ = EquipActingAbility_.OnUnlockEvent.subscribe([this] { OnAbilityUnlock(); });
  onLock_ = EquipActingAbility_.OnLockEvent.subscribe([this] { OnAbilityLock(); });
}

void EquipmentItemUI::activate() {
  if (auto equiping = store_.readBool(IsEquipingKey())) IsEquiping = *equiping;
  // A count below 0 can only come from an edited or imported save; it would make pieces pay.
  if (auto own = store_.readLong(OwnKey(), LongRange::nonNegative())) equipment_.Own = *own;
  RecountPrice();
  // The equipped pieces themselves are not stored: the marked entry equips itself again.
  if (IsEquiping) after(kEquipAgainAfterLoad, Clock::Real, [this] { EquipEvent(); });
  EquipmentUIUpdate();
}

void EquipmentItemUI::start() {
  EquipActingAbility_.CheckUnlock();
}

void EquipmentItemUI::showNumbers() {
  additionShownFor_ = std::nan("");  // the bonus text is due again: its form changed
  EquipmentUIUpdate();
}

void EquipmentItemUI::destroy() {
  for (Subscription* s : {&bugClick_, &equipClick_, &colour_, &onImmo_, &onUnlock_, &onLock_}) s->reset();
}

}  // namespace lunhui
