/*
 * Runs the automatic purchase and the label refresh over entry pointers owned elsewhere.
 */
#include "equipment/equipment_item_ui_list.h"

#include "equipment/equipment_item_ui.h"

namespace lunhui {

void EquipmentItemUIList::AutoBugEquipment() {
  for (EquipmentItemUI* entry : equipmentItemUIs)
    if (entry->ActingUnlocked()) entry->BugMax();
}

void EquipmentItemUIList::UpdateEquipmentUI(const Equipment* equ) {
  for (EquipmentItemUI* entry : equipmentItemUIs) {
    // Matched by address, so an equal copy of the equipment finds nothing.
    if (&entry->equipment() != equ) continue;
    entry->EquipmentUIUpdate();
    return;
  }
}

}  // namespace lunhui
