#pragma once
// The equipment data objects of the game's data, one per weapon and armour, in list order. They
// live as long as the screen; the shop entries, the acting abilities and the player's equipped
// pieces point into them.
#include <memory>
#include <vector>

#include "combat/equipment_data.h"
#include "data/game_data.h"

namespace lunhui {

class EquipmentItemUI;
class ImmoAbility_EquipActing;

struct EquipmentCatalog {
  std::vector<std::unique_ptr<Weapon>> weapons;
  std::vector<std::unique_ptr<Armor>> armors;

  static EquipmentCatalog FromData(const EquipmentShopData& shop);
};

// The tunables of one shop entry and of its acting ability.
void ApplyTunables(EquipmentItemUI& entry, const EquipmentData& data, const EquipmentShopData& shop);
void ApplyTunables(ImmoAbility_EquipActing& acting, const EquipmentData& data);

}  // namespace lunhui
