/*
 * Makes the main screen's empty panels through the builder and hands back references to them, with
 * the soul page's own panels nested under it.
 */
#include "data/widget_builder.h"

namespace lunhui {

Pages Pages::build(WidgetBuilder& b) {
  Panel& top = b.panel("Screen.TopBar", nullptr, Role::Header);
  Panel& battle = b.panel("Screen.BattlePage", nullptr, Role::Page);
  // Made ahead of the return because the panels nested in it take its address as their parent.
  Panel& soul = b.panel("Screen.SoulPage", nullptr, Role::Page);
  // Braced initialisers run in written order, so the panels are added in the order of the members.
  return Pages{
      .top = top,
      .battle = battle,
      .soul = soul,
      .soulTabBar = b.panel("Screen.SoulTabBar", &soul, Role::TabBar),
      .recurrent = b.panel("Screen.RecurrentPage", &soul, Role::Page),
      .immo = b.panel("Screen.ImmoPage", &soul, Role::Page),
      .sublimation = b.panel("Screen.SublimationPage", &soul, Role::Page),
      .prayer = b.panel("Screen.PrayerPage", &soul, Role::Page),
      .furnace = b.panel("Screen.FurnacePage", &soul, Role::Page),
      .equipment = b.panel("Screen.EquipmentPage", nullptr, Role::Page),
      .boss = b.panel("Screen.BOSSPage", nullptr, Role::Page),
      .boost = b.panel("Screen.BoostPage", nullptr, Role::Page),
      .stats = b.panel("Screen.StatsPage", nullptr, Role::Page),
      .settings = b.panel("Screen.SettingsPage", nullptr, Role::Page),
  };
}

}  // namespace lunhui
