#pragma once
// A small equipment page for unit tests: the player's combatant and the combat display, the
// shop entries and acting abilities made from equipment data, the shop list, over a virtual
// clock and a save store that outlives the page, so that a test can load a second page from
// what the first one saved. The sacrifice controller is the combat tests' fake.
#include <memory>
#include <string>
#include <vector>

#include "combat/combat_ui_system.h"
#include "combat/player.h"
#include "core/event_channel.h"
#include "data/game_data.h"
#include "equipment/equipment_catalog.h"
#include "equipment/equipment_item_ui.h"
#include "equipment/equipment_item_ui_list.h"
#include "equipment/immo_ability_equip_acting.h"
#include "platform/frame_loop.h"
#include "platform/save_store.h"
#include "platform/widgets.h"
#include "unit/combat/combat_fixture.h"
#include "unit/combat/lone_combat.h"

namespace lunhui::testing {

// Two weapons and one armour, 100 each at the default rate. 铁剑 acts from 2 soul prototype,
// 木剑 and 皮甲 from 3.
EquipmentShopData TestShopData();

class ShopPage {
 public:
  ShopPage(FrameLoop& loop, SaveStore& store, FakeImmo& immo, const EquipmentShopData& data = TestShopData());
  ~ShopPage();

  // Creation and activation of the player and then of every entry in list order, then the
  // start steps (the entries' start checks their acting abilities).
  void build();

  EquipmentItemUI& entry(const std::string& name);
  ImmoAbility_EquipActing& acting(const std::string& name);
  Equipment& piece(const std::string& name) { return *entry(name).equipment; }
  Label& label(const std::string& name, const char* field);
  Button& button(const std::string& name, const char* field);

  // Gives the player this level of the current life.
  void setLevel(double rank) { player.SetCharacterRank(rank); }
  // Sets the soul prototype and raises its notification, as the sacrifice controller does.
  void setSoulPrototype(double value);

  WidgetTree widgets;
  LoneCombat lone;
  Player& player = lone.player;
  CombatUISystem& combatUI = lone.combatUI;
  VoidEventChannel weaponChannel, armorChannel;
  EquipmentCatalog catalog;
  std::vector<std::unique_ptr<ImmoAbility_EquipActing>> actings;
  std::vector<std::unique_ptr<EquipmentItemUI>> entries;
  EquipmentItemUIList list;

 private:
  void addEntry(Equipment& piece, const EquipmentData& data, const EquipmentShopData& shop, VoidEventChannel& channel);

  SaveStore& store_;
  FakeImmo& immo_;
  bool built_ = false;
};

}  // namespace lunhui::testing
