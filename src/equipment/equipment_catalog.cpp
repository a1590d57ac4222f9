/*
 * Turns the shop's data records into weapon and armour objects, in list order, and copies the
 * remaining tunables onto shop entries and acting abilities.
 */
#include "equipment/equipment_catalog.h"

#include "equipment/equipment_item_ui.h"
#include "equipment/immo_ability_equip_acting.h"

namespace lunhui {

namespace {

template <class Piece>
std::unique_ptr<Piece> make(const EquipmentData& data) {
  auto piece = std::make_unique<Piece>();
  piece->name = data.name;
  // Slots count from 1 in the data, the enum value from 0: slot 5 becomes 4.
  piece->equipmentNo = static_cast<EquipmentNo>(data.slot - 1);
  piece->BasicPrice = data.basicPrice;
  // Runs before FromData sets the attack or defence figures, so it cannot rely on them.
  piece->OnEnable();
  return piece;
}

}  // namespace

EquipmentCatalog EquipmentCatalog::FromData(const EquipmentShopData& shop) {
  EquipmentCatalog catalog;
  for (const EquipmentData& data : shop.weapons) {
    auto weapon = make<Weapon>(data);
    weapon->ATKValue = data.value;
    weapon->ATKPercentage = data.percentage;
    // Only the pointer moves: the piece keeps its address when the vector grows.
    catalog.weapons.push_back(std::move(weapon));
  }
  for (const EquipmentData& data : shop.armors) {
    auto armor = make<Armor>(data);
    armor->DefenseValue = data.value;
    armor->DefensePercentage = data.percentage;
    catalog.armors.push_back(std::move(armor));
  }
  return catalog;
}

void ApplyTunables(EquipmentItemUI& entry, const EquipmentData& data, const EquipmentShopData& shop) {
  // Needed before activate() works out the price: basic price 100 at rate 1.2 with 2 owned gives
  // 144.
  entry.PriceUpRate = data.priceUpRate;
  entry.white = shop.white;
  entry.green = shop.green;
  entry.yellow = shop.yellow;
}

void ApplyTunables(ImmoAbility_EquipActing& acting, const EquipmentData& data) {
  acting.needSoulPrototype = data.acting.need;
  acting.InfString = data.acting.info;
  acting.LockColor = data.acting.lockColour;
  acting.UnlockColor = data.acting.unlockColour;
}

}  // namespace lunhui
