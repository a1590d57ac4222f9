#pragma once
// The equipment subsystem on the main screen: the shop's data objects made from the game data,
// one shop entry and one acting ability per equipment, the shop list, the two colour channels
// (one per equipment type) and the tab row 武器 / 防具 with its channel.
//
// Widgets (ids), drawn in this order under Screen.EquipmentPage:
//   Screen.EquipmentTabBar            EquipmentUIBottonBtn[Weapon].button, EquipmentUIBottonBtn[Armor].button
//   Screen.WeaponList, Screen.ArmorList, each holding per equipment:
//     Screen.EquipmentRow[<name>]     EquipmentItemUI[<name>].EquipTitle, .CountText, .AdditionText,
//                                     Screen.EquipmentPriceCaption[<name>], EquipmentItemUI[<name>].PriceText,
//                                     EquipmentItemUI[<name>].BugBtn, EquipmentItemUI[<name>].EquipBtn
// and, under the parent the screen gives (the sacrifice page's ability grid), one icon per
// equipment: ImmoAbility_EquipActing[<name>].image.
#include <memory>
#include <string_view>
#include <vector>

#include "combat/controller_links.h"
#include "core/component.h"
#include "core/cost_cues.h"
#include "core/event_channel.h"
#include "core/peer.h"
#include "core/tab_row.h"
#include "data/game_data.h"
#include "data/widget_builder.h"
#include "equipment/equipment_catalog.h"
#include "equipment/equipment_item_ui.h"
#include "equipment/equipment_item_ui_list.h"
#include "equipment/equipment_ui_botton_btn.h"
#include "equipment/immo_ability_equip_acting.h"
#include "platform/platform.h"

namespace lunhui {

class Player;
class CombatUISystem;

class EquipmentModule {
 public:
  EquipmentModule(Platform& platform, const GameData& data);
  ~EquipmentModule();
  EquipmentModule(const EquipmentModule&) = delete;
  EquipmentModule& operator=(const EquipmentModule&) = delete;

  // Builds the page's widgets bound to the objects. actingIconParent: where the acting
  // abilities' icons go (absent: no icons).
  void build(WidgetBuilder& b, const Pages& pages, Widget* actingIconParent);

  struct Links {
    Peer<Player> player;
    Peer<ImmoLink> immo;
    Peer<CombatUISystem> combatUI;
    Peer<Label> abilityInfText;  // where a pressed acting icon shows its description
  };
  void link(const Links& l);

  // The objects in their screen order: the acting abilities, the entries in list order (weapons,
  // then armours), the tabs.
  std::vector<Component*> actingAbilities() const;
  std::vector<Component*> entries() const;
  // The price colours and the notes of presses that could not buy.
  CostCues& shopCues() { return shopCues_; }
  std::vector<Component*> tabs() const;

  EquipmentItemUIList& list() { return list_; }
  EquipmentItemUI* entry(std::string_view name) const;
  ImmoAbility_EquipActing* acting(std::string_view name) const;

 private:
  struct Item {
    Equipment* equipment;
    const EquipmentData* data;
    VoidEventChannel* channel;
    std::unique_ptr<ImmoAbility_EquipActing> acting;
    std::unique_ptr<EquipmentItemUI> entry;
  };
  void makeRow(WidgetBuilder& b, Widget& list, Item& item, Widget* actingIconParent);
  void makeActingIcon(WidgetBuilder& b, Item& item, const std::string& key, Widget& grid);
  void makeTabs(WidgetBuilder& b, Widget& tabBar, Widget& weaponList, Widget& armorList);

  FrameLoop& loop_;
  EquipmentCatalog catalog_;
  VoidEventChannel weaponChannel_, armorChannel_;  // 颜色设置事件, one per equipment type
  TabRow tabRow_;                                  // its channel: 装备栏底部按键按下
  std::vector<Item> items_;
  std::vector<std::unique_ptr<EquipmentUIBottonBtn>> tabs_;
  EquipmentItemUIList list_;
  CostCues shopCues_;
};

}  // namespace lunhui
