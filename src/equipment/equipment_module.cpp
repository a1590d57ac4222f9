/*
 * Turns the shop data into live objects, gives them widgets and hands them their peers. The
 * constructor pairs catalogue pieces with their data records and creates an acting ability and a
 * shop entry per piece, weapons first; items_ owns both, while the list holds borrowed pointers.
 * build then creates the widgets and stores their addresses in those objects, and link passes on
 * the peers. The component lists and name lookups expose the same objects without giving up
 * ownership.
 */
#include "equipment/equipment_module.h"

#include <string>

namespace lunhui {

EquipmentModule::EquipmentModule(Platform& platform, const GameData& data)
    : loop_(platform.loop), catalog_(EquipmentCatalog::FromData(data.equipment)), shopCues_(platform.loop) {
  const EquipmentShopData& shop = data.equipment;
  auto add = [&](Equipment& piece, const EquipmentData& d, VoidEventChannel& channel) {
    // Made before the entry, whose constructor takes a reference to it.
    auto acting = std::make_unique<ImmoAbility_EquipActing>(piece);
    auto entry = std::make_unique<EquipmentItemUI>(platform.loop, platform.store, piece, channel, *acting);
    // Moving the unique_ptrs leaves the ability and the entry at their heap addresses, so the
    // references and the pointers in list_ stay valid when items_ grows.
    Item item{&piece, &d, &channel, std::move(acting), std::move(entry)};
    ApplyTunables(*item.acting, d);
    ApplyTunables(*item.entry, d, shop);
    list_.equipmentItemUIs.push_back(item.entry.get());
    items_.push_back(std::move(item));
  };
  // Index i pairs a catalogue piece with its data record, so the catalogue must keep the order of
  // the data. Weapons go first, which fixes the order of items_, the list and the automatic
  // purchase.
  for (std::size_t i = 0; i < shop.weapons.size(); ++i) add(*catalog_.weapons[i], shop.weapons[i], weaponChannel_);
  for (std::size_t i = 0; i < shop.armors.size(); ++i) add(*catalog_.armors[i], shop.armors[i], armorChannel_);
}

EquipmentModule::~EquipmentModule() = default;

void EquipmentModule::build(WidgetBuilder& b, const Pages& pages, Widget* actingIconParent) {
  Panel& page = pages.equipment;
  Panel& tabBar = b.panel("Screen.EquipmentTabBar", &page, Role::TabBar);
  Panel& weaponList = b.panel("Screen.WeaponList", &page);
  Panel& armorList = b.panel("Screen.ArmorList", &page);
  // The channel's address tells the type: an item on weaponChannel_ gets its row in the weapon
  // list, the others in the armour list.
  for (Item& item : items_)
    makeRow(b, item.channel == &weaponChannel_ ? static_cast<Widget&>(weaponList) : armorList, item, actingIconParent);
  makeTabs(b, tabBar, weaponList, armorList);
}

void EquipmentModule::makeRow(WidgetBuilder& b, Widget& list, Item& item, Widget* actingIconParent) {
  const std::string key = "[" + item.equipment->name + "]";
  const std::string id = "EquipmentItemUI" + key + ".";
  // The cue lambdas below keep this reference after the call returns. It stays good because items_
  // owns the entry and shopCues_, declared later, is destroyed first.
  EquipmentItemUI& e = *item.entry;
  Panel& row = b.panel("Screen.EquipmentRow" + key, &list, Role::ListItem);
  e.EquipTitle = &b.heading(id + "EquipTitle", &row);
  e.CountText = &b.label(id + "CountText", &row);
  e.AdditionText = &b.label(id + "AdditionText", &row);
  b.label("Screen.EquipmentPriceCaption" + key, &row, "价格(等级)");
  e.PriceText = &b.label(id + "PriceText", &row);
  e.BugBtn = &b.button(id + "BugBtn", &row, "购买");
  e.EquipBtn = &b.button(id + "EquipBtn", &row, "装备");
  // Prices are paid in the combatant's level; one equal to the level does not pay.
  shopCues_.add({.price = e.PriceText,
                 .button = e.BugBtn,
                 .note = &b.label("Screen.EquipmentNote" + key, &row, "", Role::Note),
                 .affordable = [&e] { return e.CanAfford(); },
                 .whyNot = [&e] { return e.WhyNotAfford(); }});
  if (actingIconParent != nullptr) makeActingIcon(b, item, key, *actingIconParent);
}

// An acting ability's tile on the sacrifice page, like the other abilities' icons: the piece's
// name, the lock or unlock colour and what it still needs; a press shows its explanation.
void EquipmentModule::makeActingIcon(WidgetBuilder& b, Item& item, const std::string& key, Widget& grid) {
  const std::string id = "ImmoAbility_EquipActing" + key;
  ImmoAbility_EquipActing& acting = *item.acting;
  acting.Icon = &b.button(id + ".Icon", &grid, item.equipment->name + "持效");
  acting.image = &b.image(id + ".image", acting.Icon);
  acting.NeedText = &b.label(id + ".NeedText", acting.Icon);
}

void EquipmentModule::makeTabs(WidgetBuilder& b, Widget& tabBar, Widget& weaponList, Widget& armorList) {
  struct Tab {
    const char* key;
    const char* caption;
    Widget* list;
  };
  for (Tab t : {Tab{"Weapon", "武器", &weaponList}, Tab{"Armor", "防具", &armorList}}) {
    Button& button = b.button(std::string("EquipmentUIBottonBtn[") + t.key + "].button", &tabBar, t.caption, Role::Tab);
    auto tab = std::make_unique<EquipmentUIBottonBtn>(loop_, tabRow_.channel(), button);
    tab->EuipmentList = {t.list};
    // Added in the same order as tabs_, so index i means the same tab in opensAtStart(i) below.
    tabRow_.add(b.tree(), *t.list);
    tabs_.push_back(std::move(tab));
  }
  // The lists hold their entries already: the row's rule opens the weapons.
  for (std::size_t i = 0; i < tabs_.size(); ++i) tabs_[i]->DefaultCanvasEnable = tabRow_.opensAtStart(i);
}

void EquipmentModule::link(const Links& l) {
  for (Item& item : items_) {
    // Two overloads: the base class takes the immo link, the ability's own takes the player whose
    // stats it writes.
    item.acting->link(l.immo);
    item.acting->link({.player = l.player});
    item.acting->InfText = l.abilityInfText.get();
    item.entry->link({.player = l.player, .ImmoSystem = l.immo, .combatUI = l.combatUI});
  }
}

std::vector<Component*> EquipmentModule::actingAbilities() const {
  std::vector<Component*> out;
  for (const Item& item : items_) out.push_back(item.acting.get());
  return out;
}

std::vector<Component*> EquipmentModule::entries() const {
  std::vector<Component*> out;
  for (const Item& item : items_) out.push_back(item.entry.get());
  return out;
}

std::vector<Component*> EquipmentModule::tabs() const {
  std::vector<Component*> out;
  for (const auto& tab : tabs_) out.push_back(tab.get());
  return out;
}

// Linear search by exact name: the first match wins and an unknown name gives null. The furnace
// finds its weapon and armour entries this way.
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
