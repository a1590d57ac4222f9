#pragma once
// The equipment shop's entries in list order, for the automatic purchase at the end of a life.
#include <vector>

#include "combat/controller_links.h"

namespace lunhui {

class EquipmentItemUI;
struct Equipment;

class EquipmentItemUIList : public EquipmentShopLink {
 public:
  std::vector<EquipmentItemUI*> equipmentItemUIs;

  // Buys as many pieces as affordable of every entry whose acting ability is unlocked, in list
  // order; the others are skipped (a piece that does not act would need equipping by hand).
  void AutoBugEquipment() override;
  // Rewrites the labels of the first entry that sells `equ`; nothing if none does.
  void UpdateEquipmentUI(const Equipment* equ);
};

}  // namespace lunhui
