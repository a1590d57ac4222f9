#pragma once
// The equipment pieces of the game's data: one object per kind of weapon or armour.
#include <cstdint>
#include <string>

namespace lunhui {

// Real seconds after its activation at which a shop entry stored as equipped puts its piece on
// again (the equipped pieces themselves are not stored).
inline constexpr double kEquipAgainAfterLoad = 0.1;

enum class EquipmentNo { One = 0, Two = 1, Three = 2, Four = 3, Five = 4 };
enum class EquipmentType { Weapon = 0, Armor = 1 };

struct Equipment {
  virtual ~Equipment() = default;
  std::string name;
  EquipmentNo equipmentNo = EquipmentNo::One;
  EquipmentType equipmentType = EquipmentType::Weapon;
  double 强化幅度 = 0;
  std::int64_t Own = 0;
  double BasicPrice = 0;

  // When the data is loaded: ownership comes back from the save, strengthening from the furnace.
  void OnEnable() {
    强化幅度 = 0;
    Own = 0;
  }
};

struct Weapon : Equipment {
  Weapon() { equipmentType = EquipmentType::Weapon; }
  double ATKValue = 0;
  double ATKPercentage = 0;
};

struct Armor : Equipment {
  Armor() { equipmentType = EquipmentType::Armor; }
  double DefenseValue = 0;
  double DefensePercentage = 0;
};

}  // namespace lunhui
