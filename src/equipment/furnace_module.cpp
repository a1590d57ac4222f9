/*
 * Assembles the two soul strengthening entries, gives them rows on the furnace page and connects
 * them to the rest of the game. The constructor copies the tunables into a press-and-hold and an
 * item per entry, build creates the widgets and binds the press to the strengthen button, and link
 * supplies the peers. A press then reaches the item through the press-and-hold, and both items
 * read the number of levels to buy from the shared rate.
 */
#include "equipment/furnace_module.h"

#include <string>

#include "core/digital_conversion_tool.h"
#include "equipment/equipment_module.h"

namespace lunhui {

namespace {

using BOSSType = SoulStrengtheningItem::BOSSType;

std::unique_ptr<ButtonLongShortPress> makePress(Platform& platform, const PressAndHoldData& d) {
  auto press = std::make_unique<ButtonLongShortPress>(platform.loop);
  press->KeyDurationThreshold = d.keyDurationThreshold;
  press->ContinuousOneSwitchTwoThreshold = d.continuousOneSwitchTwoThreshold;
  press->ContinuousInterval = d.continuousInterval;
  press->ContinuousInterval2 = d.continuousInterval2;
  return press;
}

std::unique_ptr<SoulStrengtheningItem> makeItem(Platform& platform, BOSSType type, const SoulStrengtheningData& d) {
  auto item = std::make_unique<SoulStrengtheningItem>(platform.loop, platform.store);
  item->bOSSType = type;
  item->强化上限 = d.cap;
  item->费用 = d.cost;
  // When set, soul lamp floors above the first raise the cap by 100 apiece: d.cap 500 at CurLevel
  // 4 gives 500 + 3 * 100 = 800.
  item->强化上限计算魂灯层数 = d.capCountsSoulLampFloors;
  return item;
}

// "赤霄剑 + 玄铁甲": what the entry strengthens.
std::string pairName(const SoulStrengtheningData& d) {
  // With one name missing the other stands alone, without the plus sign.
  if (d.weapon.empty() || d.armor.empty()) return d.weapon + d.armor;
  return d.weapon + " + " + d.armor;
}

}  // namespace

FurnaceModule::FurnaceModule(Platform& platform, const GameData& data) {
  const SoulStrengtheningData* byType[] = {&data.furnace.VoidBOSS03, &data.furnace.VoidBOSS04};
  for (BOSSType type : {BOSSType::VoidBOSS03, BOSSType::VoidBOSS04}) {
    // The enum value indexes both entries_ and byType, as in item() and press(), so the types must
    // stay 0 and 1 in the order of byType.
    Entry& e = entries_[static_cast<std::size_t>(type)];
    // Kept as a pointer into the game data, which must outlive the module's build and link calls.
    e.data = byType[static_cast<std::size_t>(type)];
    e.press = makePress(platform, data.pressAndHold);
    e.item = makeItem(platform, type, *e.data);
  }
}

void FurnaceModule::build(WidgetBuilder& b, const Pages& pages) {
  Panel& page = pages.furnace;
  b.heading("Screen.FurnaceTitle", &page, "熔炉");
  b.label("Screen.FurnaceTip", &page, "", Role::Tip);
  rate.RateBtn = &b.button("SoulStrengtheningRate.RateBtn", &page);
  rate.RateBtnText = &b.label("SoulStrengtheningRate.RateBtnText", rate.RateBtn, "X1");
  for (Entry& e : entries_) makeRow(b, page, e);
}

void FurnaceModule::makeRow(WidgetBuilder& b, Widget& page, Entry& e) {
  SoulStrengtheningItem& item = *e.item;
  const std::string key = std::string("[") + SoulStrengtheningItem::Name(item.bOSSType) + "]";
  const std::string id = "SoulStrengtheningItem" + key + ".";
  Panel& row = b.panel("Screen.FurnaceRow" + key, &page, Role::Card);
  b.label("Screen.FurnaceEntryTitle" + key, &row, pairName(*e.data));
  item.LVText = &b.label(id + "LVText", &row, "LV0");
  item.EffectText = &b.label(id + "EffectText", &row);
  item.强化上限Text = &b.label(id + "强化上限Text", &row);
  b.label("Screen.FurnacePrice" + key, &row,
          "每级消耗灵魂原型" + DigitalConversionTool::FormatNumberWithEquip(e.data->cost));
  item.强化Btn = &b.button(id + "强化Btn", &row, "强化");
  // Needs the button just created; the item listens to the press-and-hold, not to the button's
  // click.
  e.press->bind(*item.强化Btn);
  item.解锁条件Text = &b.label(id + "解锁条件Text", &row, e.data->unlockText);
}

void FurnaceModule::link(const Links& l) {
  for (Entry& e : entries_) {
    // entry() gives null for a name the shop lacks; the item checks for that before touching a
    // piece. The address of rate is kept, so the module must stay in place.
    e.item->link({.weapon = l.equipment->entry(e.data->weapon),
                  .armor = l.equipment->entry(e.data->armor),
                  .battleSystem = l.battleSystem,
                  .combatUI = l.combatUI,
                  .immo = l.immo,
                  .sublimation = l.sublimation,
                  .autoSublimation = l.autoSublimation,
                  .voidBoss = l.voidBoss,
                  .soulLampBoss = l.soulLampBoss,
                  .buttonLongShortPress = e.press.get(),
                  .rate = &rate});
  }
}

std::vector<Component*> FurnaceModule::components() {
  std::vector<Component*> out{&rate};
  for (const Entry& e : entries_) out.push_back(e.press.get());
  for (const Entry& e : entries_) out.push_back(e.item.get());
  return out;
}

}  // namespace lunhui
