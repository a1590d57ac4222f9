#include "equipment/equipment_module.h"

#include <string>

namespace lunhui {

EquipmentModule::EquipmentModule(FrameLoop& loop, SaveStore& store, const GameData& data)
    : loop_(loop), store_(store), data_(data), catalog_(EquipmentCatalog::FromData(data.equipment)) {
  const EquipmentShopData& shop = data.equipment;
  auto add = [&](Equipment& piece, const EquipmentData& d, VoidEventChannel& channel) {
    Item item{&piece, &d, &channel, std::make_unique<ImmoAbility_EquipActing>(),
              std::make_unique<EquipmentItemUI>(loop_, store_)};
    ApplyTunables(*item.acting, d);
    ApplyTunables(*item.entry, d, shop);
    item.acting->equipment = &piece;
    item.entry->equipment = &piece;
    item.entry->颜色设置事件 = &channel;
    item.entry->EquipActingAbility = item.acting.get();
    list_.equipmentItemUIs.push_back(item.entry.get());
    items_.push_back(std::move(item));
  };
  for (std::size_t i = 0; i < shop.weapons.size(); ++i) add(*catalog_.weapons[i], shop.weapons[i], weaponChannel_);
  for (std::size_t i = 0; i < shop.armors.size(); ++i) add(*catalog_.armors[i], shop.armors[i], armorChannel_);
}

EquipmentModule::~EquipmentModule() = default;

void EquipmentModule::makeWidgets(WidgetTree& widgets, Widget* actingIconParent) {
  Panel* page = widgets.findAs<Panel>("Screen.EquipmentPage");
  if (page == nullptr) page = &widgets.add<Panel>("Screen.EquipmentPage");
  Panel& tabBar = widgets.add<Panel>("Screen.EquipmentTabBar", page);
  Panel& weaponList = widgets.add<Panel>("Screen.WeaponList", page);
  Panel& armorList = widgets.add<Panel>("Screen.ArmorList", page);
  for (Item& item : items_)
    makeRow(widgets, item.channel == &weaponChannel_ ? static_cast<Widget&>(weaponList) : armorList, item,
            actingIconParent);
  makeTabs(widgets, tabBar, weaponList, armorList);
}

void EquipmentModule::makeRow(WidgetTree& widgets, Widget& list, Item& item, Widget* actingIconParent) {
  const std::string key = "[" + item.equipment->name + "]";
  const std::string id = "EquipmentItemUI" + key + ".";
  EquipmentItemUI& e = *item.entry;
  Panel& row = widgets.add<Panel>("Screen.EquipmentRow" + key, &list);
  e.EquipTitle = &widgets.add<Label>(id + "EquipTitle", &row);
  e.CountText = &widgets.add<Label>(id + "CountText", &row);
  e.AdditionText = &widgets.add<Label>(id + "AdditionText", &row);
  const std::string caption = "Screen.EquipmentPriceCaption" + key;
  widgets.add<Label>(caption, &row).setText(data_.text(caption, "价格"));
  e.PriceText = &widgets.add<Label>(id + "PriceText", &row);
  e.BugBtn = &widgets.add<Button>(id + "BugBtn", &row);
  e.BugBtn->setCaption(data_.text(id + "BugBtn", "购买"));
  e.EquipBtn = &widgets.add<Button>(id + "EquipBtn", &row);
  e.EquipBtn->setCaption(data_.text(id + "EquipBtn", "装备"));
  if (actingIconParent != nullptr)
    item.acting->image = &widgets.add<Image>("ImmoAbility_EquipActing" + key + ".image", actingIconParent);
}

void EquipmentModule::makeTabs(WidgetTree& widgets, Widget& tabBar, Widget& weaponList, Widget& armorList) {
  struct Tab {
    const char* key;
    const char* caption;
    Widget* list;
  };
  for (Tab t : {Tab{"Weapon", "武器", &weaponList}, Tab{"Armor", "防具", &armorList}}) {
    const std::string id = std::string("EquipmentUIBottonBtn[") + t.key + "].button";
    Button& button = widgets.add<Button>(id, &tabBar);
    button.setCaption(data_.text(id, t.caption));
    auto tab = std::make_unique<EquipmentUIBottonBtn>(loop_, tabChannel_, button);
    tab->EuipmentList = {t.list};
    tab->DefaultCanvasEnable = tabs_.empty();  // the weapons
    tabs_.push_back(std::move(tab));
  }
}

void EquipmentModule::wire(Player& player, ImmoLink* immoSystem, CombatUISystem& combatUI, Label* abilityInfText) {
  for (Item& item : items_) {
    item.acting->player = &player;
    item.acting->immoSystem = immoSystem;
    item.acting->InfText = abilityInfText;
    item.entry->player = &player;
    item.entry->ImmoSystem = immoSystem;
    item.entry->combatUI = &combatUI;
  }
}

void EquipmentModule::create() {
  for (Item& item : items_) item.acting->create();
  for (Item& item : items_) {
    item.entry->create();
    item.entry->activate();
  }
  for (auto& tab : tabs_) {
    tab->create();
    tab->activate();
  }
  created_ = true;
}

void EquipmentModule::start() {
  for (Item& item : items_) item.entry->start();
}

void EquipmentModule::destroy() {
  if (!created_) return;
  for (auto& tab : tabs_) tab->destroy();
  for (Item& item : items_) item.entry->destroy();
  for (Item& item : items_) item.acting->destroy();
  created_ = false;
}

EquipmentItemUI* EquipmentModule::entry(std::string_view name) const {
  for (const Item& item : items_)
    if (item.equipment->name == name) return item.entry.get();
  return nullptr;
}

ImmoAbility_EquipActing* EquipmentModule::acting(std::string_view name) const {
  for (const Item& item : items_)
    if (item.equipment->name == name) return item.acting.get();
  return nullptr;
}

}  // namespace lunhui
