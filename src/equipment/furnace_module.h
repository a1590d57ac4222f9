#pragma once
// The furnace (熔炉) on the main screen: the two soul strengthening entries with the
// press-and-hold of their strengthen buttons, and the shared rate selector.
//
// Widgets (ids), drawn in this order under Screen.FurnacePage:
//   Screen.FurnaceTitle, Screen.FurnaceTip,
//   SoulStrengtheningRate.RateBtn holding SoulStrengtheningRate.RateBtnText,
//   per entry (<type> = VoidBOSS03, VoidBOSS04):
//     Screen.FurnaceRow[<type>]  Screen.FurnaceEntryTitle[<type>], SoulStrengtheningItem[<type>].LVText,
//                                SoulStrengtheningItem[<type>].EffectText, SoulStrengtheningItem[<type>].强化上限Text,
//                                Screen.FurnacePrice[<type>], SoulStrengtheningItem[<type>].强化Btn,
//                                SoulStrengtheningItem[<type>].解锁条件Text
#include <array>
#include <memory>
#include <vector>

#include "combat/controller_links.h"
#include "core/component.h"
#include "core/peer.h"
#include "data/game_data.h"
#include "data/widget_builder.h"
#include "equipment/soul_strengthening_item.h"
#include "equipment/soul_strengthening_rate.h"
#include "platform/platform.h"
#include "core/button_long_short_press.h"
#include "prestige/ability.h"

namespace lunhui {

class BattleSystem;
class CombatUISystem;
class EquipmentModule;
class ImmoSystem;

class FurnaceModule {
 public:
  FurnaceModule(Platform& platform, const GameData& data);

  void build(WidgetBuilder& b, const Pages& pages);

  struct Links {
    Peer<EquipmentModule> equipment;  // the shop entries the furnace data names
    Peer<BattleSystem> battleSystem;
    Peer<CombatUISystem> combatUI;
    Peer<ImmoSystem> immo;
    Peer<SublimationLink> sublimation;
    Peer<const Ability> autoSublimation;
    Peer<VoidBossLink> voidBoss;
    Peer<SoulLampBossLink> soulLampBoss;
  };
  void link(const Links& l);

  // The objects in their screen order: the rate selector, the two press-and-holds, the two
  // entries (VoidBOSS03, then VoidBOSS04).
  std::vector<Component*> components();

  SoulStrengtheningItem& item(SoulStrengtheningItem::BOSSType type) const {
    return *entries_[static_cast<std::size_t>(type)].item;
  }
  ButtonLongShortPress& press(SoulStrengtheningItem::BOSSType type) const {
    return *entries_[static_cast<std::size_t>(type)].press;
  }
  SoulStrengtheningRate rate;

 private:
  struct Entry {
    const SoulStrengtheningData* data;
    std::unique_ptr<ButtonLongShortPress> press;
    std::unique_ptr<SoulStrengtheningItem> item;
  };
  void makeRow(WidgetBuilder& b, Widget& page, Entry& e);

  std::array<Entry, 2> entries_;
};

}  // namespace lunhui
