#include "unit/equipment/shop_fixture.h"

#include <stdexcept>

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

ShopPage::ShopPage(FrameLoop& loop, SaveStore& store, FakeImmo& immo, const EquipmentShopData& data)
    : lone(loop, store, &immo), catalog(EquipmentCatalog::FromData(data)), store_(store), immo_(immo) {
  combatUI.PersonalDetailsText = &widgets.add<Label>("CombatUISystem.PersonalDetailsText");
  combatUI.PlayerProperty = &widgets.add<Label>("CombatUISystem.PlayerProperty");
  for (std::size_t i = 0; i < data.weapons.size(); ++i) addEntry(*catalog.weapons[i], data.weapons[i], data, weaponChannel);
  for (std::size_t i = 0; i < data.armors.size(); ++i) addEntry(*catalog.armors[i], data.armors[i], data, armorChannel);
}

ShopPage::~ShopPage() {
  if (!built_) return;
  for (auto& e : entries) e->destroy();
  for (auto& a : actings) a->destroy();
  player.destroy();
}

void ShopPage::addEntry(Equipment& piece, const EquipmentData& data, const EquipmentShopData& shop,
                        VoidEventChannel& channel) {
  const std::string key = "[" + piece.name + "]";
  auto acting = std::make_unique<ImmoAbility_EquipActing>();
  ApplyTunables(*acting, data);
  acting->immoSystem = &immo_;
  acting->player = &player;
  acting->equipment = &piece;
  acting->image = &widgets.add<Image>("ImmoAbility_EquipActing" + key + ".image");

  auto entry = std::make_unique<EquipmentItemUI>(player.loop(), store_);
  ApplyTunables(*entry, data, shop);
  entry->player = &player;
  entry->equipment = &piece;
  entry->颜色设置事件 = &channel;
  entry->EquipActingAbility = acting.get();
  entry->ImmoSystem = &immo_;
  entry->combatUI = &combatUI;
  const std::string id = "EquipmentItemUI" + key + ".";
  entry->EquipTitle = &widgets.add<Label>(id + "EquipTitle");
  entry->CountText = &widgets.add<Label>(id + "CountText");
  entry->AdditionText = &widgets.add<Label>(id + "AdditionText");
  entry->PriceText = &widgets.add<Label>(id + "PriceText");
  entry->BugBtn = &widgets.add<Button>(id + "BugBtn");
  entry->EquipBtn = &widgets.add<Button>(id + "EquipBtn");
  list.equipmentItemUIs.push_back(entry.get());
  actings.push_back(std::move(acting));
  entries.push_back(std::move(entry));
}

void ShopPage::build() {
  player.create();
  player.activate();
  for (auto& a : actings) a->create();
  for (auto& e : entries) {
    e->create();
    e->activate();
  }
  player.start();
  for (auto& e : entries) e->start();
  built_ = true;
}

EquipmentItemUI& ShopPage::entry(const std::string& name) {
  for (auto& e : entries)
    if (e->equipment->name == name) return *e;
  throw std::logic_error("no entry " + name);
}

ImmoAbility_EquipActing& ShopPage::acting(const std::string& name) {
  for (auto& a : actings)
    if (a->equipment->name == name) return *a;
  throw std::logic_error("no acting ability " + name);
}

Label& ShopPage::label(const std::string& name, const char* field) {
  return *widgets.findAs<Label>("EquipmentItemUI[" + name + "]." + field);
}

Button& ShopPage::button(const std::string& name, const char* field) {
  return *widgets.findAs<Button>("EquipmentItemUI[" + name + "]." + field);
}

void ShopPage::setSoulPrototype(double value) {
  immo_.soulPrototype = value;
  immo_.OnSoulPrototypeChange.invoke();
}

}  // namespace lunhui::testing
