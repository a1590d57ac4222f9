/*
 * Builds a small fixed shop and puts a whole game screen around it, so that tests reach an entry,
 * its labels and its buttons by the piece's name. The constructor makes the screen and locks
 * abilities; build() then creates and starts the objects and opens the equipment page, which a
 * press needs. A press goes through the tab of the piece's type to the entry's button, both found
 * by id in the widget tree.
 */
#include "unit/equipment/shop_fixture.h"

#include <stdexcept>

#include "combat/combat_module.h"
#include "prestige/prestige_module.h"

namespace lunhui::testing {

EquipmentShopData TestShopData() {
  EquipmentShopData shop;
  auto make = [](const char* name, int slot, double value, double percentage, double need) {
    EquipmentData e;
    e.name = name;
    e.slot = slot;
    e.basicPrice = 100;
    e.value = value;
    e.percentage = percentage;
    e.acting.need = need;
    return e;
  };
  shop.weapons = {make("木剑", 1, 10, 20, 3), make("铁剑", 3, 50, 50, 2)};
  shop.armors = {make("皮甲", 1, 5, 10, 3)};
  shop.yellow = Colour{1, 0.84f, 0.2f, 1};
  return shop;
}

GameData TestShopGameData() {
  GameData data;
  data.equipment = TestShopData();
  return data;
}

// Members are initialised in class order: data comes before screen, which takes the member because
// gameData is moved from by then, and player and combatUI come after the assembly they are read
// from.
ShopPage::ShopPage(Platform& platform, FakeImmo& immo, GameData gameData)
    : data(std::move(gameData)),
      screen(platform, data, noVideos, {.immo = &immo}),
      player(assembly.combat().player),
      combatUI(assembly.combat().combatUI),
      immo_(immo) {
  immo_.button = assembly.prestige().immoSystem.ImmoBtn;
  screen.lockSacrificeAbilities();
  screen.lockSublimationAbilities();
}

void ShopPage::build() {
  screen.build();
  screen.openPage("BottomBtn[Equipment].button");
}

EquipmentItemUI& ShopPage::entry(const std::string& name) {
  if (EquipmentItemUI* e = equipment.entry(name)) return *e;
  throw std::logic_error("no entry " + name);
}

ImmoAbility_EquipActing& ShopPage::acting(const std::string& name) {
  if (ImmoAbility_EquipActing* a = equipment.acting(name)) return *a;
  throw std::logic_error("no acting ability " + name);
}

Label& ShopPage::label(const std::string& name, const char* field) {
  return *widgets.findAs<Label>("EquipmentItemUI[" + name + "]." + field);
}

Button& ShopPage::button(const std::string& name, const char* field) {
  return *widgets.findAs<Button>("EquipmentItemUI[" + name + "]." + field);
}

Button& ShopPage::tab(EquipmentType type) {
  const char* key = type == EquipmentType::Weapon ? "Weapon" : "Armor";
  return *widgets.findAs<Button>(std::string("EquipmentUIBottonBtn[") + key + "].button");
}

bool ShopPage::press(const std::string& name, const char* field) {
  // A refused tab tap marks the test failed without stopping it, so the button is still tapped and
  // its answer returned.
  EXPECT_TRUE(tab(piece(name).equipmentType).click()) << name;
  return button(name, field).click();
}

}  // namespace lunhui::testing
