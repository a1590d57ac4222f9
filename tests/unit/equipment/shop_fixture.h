#pragma once
// The equipment page of the game's own main screen assembly (MainAssembly, linked and ordered as
// the player runs it) made from a test's shop data, over the platform a test gives, so that a
// test can load a second page from what the first one saved. The sacrifice controller is the
// combat tests' fake, whose soul prototype a test sets; every sacrifice and sublimation ability
// stays locked, so that the acting abilities are the only ones that change the game.
#include <string>

#include "ads/rewarded_ad_tool.h"
#include "combat/combat_ui_system.h"
#include "combat/player.h"
#include "data/game_data.h"
#include "equipment/equipment_item_ui.h"
#include "equipment/equipment_item_ui_list.h"
#include "equipment/equipment_module.h"
#include "equipment/immo_ability_equip_acting.h"
#include "platform/platform.h"
#include "platform/widgets.h"
#include "shell/main_assembly.h"
#include "unit/combat/combat_fixture.h"

namespace lunhui::testing {

// Two weapons and one armour, 100 each at the default rate. 铁剑 acts from 2 soul prototype,
// 木剑 and 皮甲 from 3.
EquipmentShopData TestShopData();
// The default game data with the test shop.
GameData TestShopGameData();

class ShopPage {
 public:
  ShopPage(Platform& platform, FakeImmo& immo, GameData data = TestShopGameData());

  // The assembly's screen order (creation and activation of every object, then every start
  // step), then the equipment page opened through the bottom row, as the player does before
  // pressing anything there.
  void build();

  EquipmentItemUI& entry(const std::string& name);
  ImmoAbility_EquipActing& acting(const std::string& name);
  Equipment& piece(const std::string& name) { return entry(name).equipment(); }
  Label& label(const std::string& name, const char* field);
  Button& button(const std::string& name, const char* field);
  // A tap on a button of an entry, after the tap on the tab of its type (武器 or 防具), which
  // shows the entry's list; whether the button took the tap.
  bool press(const std::string& name, const char* field);
  Button& tab(EquipmentType type);

  // Gives the player this level of the current life.
  void setLevel(double rank) { player.SetCharacterRank(rank); }
  // Sets the soul prototype and raises its notification, as the sacrifice controller does.
  void setSoulPrototype(double value) { immo_.SetSoulPrototype(value); }

  GameData data;
  RewardedAdTool noVideos{nullptr, {}};
  GameScreen screen;
  WidgetTree& widgets = screen.widgets;
  MainAssembly& assembly = screen.assembly;
  EquipmentModule& equipment = assembly.equipment();
  Player& player;
  CombatUISystem& combatUI;
  EquipmentItemUIList& list = equipment.list();

 private:
  FakeImmo& immo_;
};

}  // namespace lunhui::testing
