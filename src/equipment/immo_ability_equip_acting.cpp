/*
 * Writes an equipment's acting bonus into the player's attack or defence record when the ability
 * unlocks and zeroes it when it locks. The type picks the record, the slot number picks the pair
 * of fields, and ResetEquipmentProperty overwrites both, so repeated calls do not add up.
 */
#include "equipment/immo_ability_equip_acting.h"

#include "combat/combat_element.h"
#include "combat/player.h"

#include <cstring>

namespace lunhui {

namespace {

struct ActingSlot {
  double CombatElement::*flat;      // added to the stat
  double CombatElement::*fraction;  // multiplies the basic stat
};

// Slots One to Five of the record; the first slot belongs to the equipped piece.
constexpr ActingSlot kSlots[] = {
    {&CombatElement::a2持效装备1额外属性值, &CombatElement::c2持效装备1基础属性百分比},
    {&CombatElement::a3持效装备2额外属性值, &CombatElement::c3持效装备2基础属性百分比},
    {&CombatElement::a4持效装备3额外属性值, &CombatElement::c4持效装备3基础属性百分比},
    {&CombatElement::a5持效装备4额外属性值, &CombatElement::c5持效装备4基础属性百分比},
    {&CombatElement::a6持效装备5额外属性值, &CombatElement::c6持效装备5基础属性百分比},
};

// nan included, so that a value written once is never written again as a change.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Null for a slot number past the table, which the caller treats as no contribution.
const ActingSlot* slotOf(EquipmentNo no) {
  const auto index = static_cast<std::size_t>(no);
  return index < std::size(kSlots) ? &kSlots[index] : nullptr;
}

}  // namespace

bool ImmoAbility_EquipActing::ResetEquipmentProperty(int ind) {
  // Stays null unless the object's class and its equipmentType agree, so a mismatched piece writes
  // nothing.
  CombatElement* record = nullptr;
  double value = 0, percentage = 0;
  if (const auto* weapon = dynamic_cast<const Weapon*>(&equipment_);
      weapon != nullptr && equipment_.equipmentType == EquipmentType::Weapon) {
    record = &links_.player->AttackElement;
    value = weapon->ATKValue;
    percentage = weapon->ATKPercentage;
  } else if (const auto* armor = dynamic_cast<const Armor*>(&equipment_);
             armor != nullptr && equipment_.equipmentType == EquipmentType::Armor) {
    record = &links_.player->DefenseElement;
    value = armor->DefenseValue;
    percentage = armor->DefensePercentage;
  }
  const ActingSlot* slot = slotOf(equipment_.equipmentNo);
  if (record == nullptr || slot == nullptr) return false;
  const double s = equipment_.强化幅度;
  const double n = static_cast<double>(equipment_.Own);
  // Strengthening adds to a base of 1 and the count multiplies: value 10, 强化幅度 2 and 3 owned give
  // 10 * 1 * 3 * 3 = 90; percentage 5 gives 5 * 1 * 3 * 3 / 100 = 0.45.
  const double flat = value * ind * (s + 1) * n;
  const double fraction = percentage * ind * (s + 1) * n / 100;
  if (sameBits(record->*slot->flat, flat) && sameBits(record->*slot->fraction, fraction)) return false;
  record->*slot->flat = flat;
  record->*slot->fraction = fraction;
  return true;
}

void ImmoAbility_EquipActing::OnUnlock() {
  ImmoAbility::OnUnlock();
  // Written before the event, so listeners find the new stats.
  ResetEquipmentProperty(1);
  OnUnlockEvent.invoke();
}

void ImmoAbility_EquipActing::Onlock() {
  ImmoAbility::Onlock();
  ResetEquipmentProperty(0);
  OnLockEvent.invoke();
}

}  // namespace lunhui
