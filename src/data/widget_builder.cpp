#include "data/widget_builder.h"

namespace lunhui {

Pages Pages::build(WidgetBuilder& b) {
  Panel& top = b.panel("Screen.TopBar", nullptr);
  Panel& battle = b.panel("Screen.BattlePage", nullptr);
  Panel& soul = b.panel("Screen.SoulPage", nullptr);
  return Pages{
      .top = top,
      .battle = battle,
      .soul = soul,
      .soulTabBar = b.panel("Screen.SoulTabBar", &soul),
      .recurrent = b.panel("Screen.RecurrentPage", &soul),
      .immo = b.panel("Screen.ImmoPage", &soul),
      .sublimation = b.panel("Screen.SublimationPage", &soul),
      .prayer = b.panel("Screen.PrayerPage", &soul),
      .furnace = b.panel("Screen.FurnacePage", &soul),
      .equipment = b.panel("Screen.EquipmentPage", nullptr),
      .boss = b.panel("Screen.BOSSPage", nullptr),
      .boost = b.panel("Screen.BoostPage", nullptr),
      .settings = b.panel("Screen.SettingsPage", nullptr),
  };
}

}  // namespace lunhui
