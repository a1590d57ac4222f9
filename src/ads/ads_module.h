#pragma once
// The ad boost on the main screen: the boost controller with the 增益 page (explanation,
// countdown, watch button and its notices), the boost countdown on the top bar and the quit panel
// of the back key. The video wrapper it asks for videos lives with the game, across screens.
#include "ads/ads_system.h"
#include "data/game_data.h"
#include "data/widget_builder.h"
#include "platform/platform.h"

namespace lunhui {

class AdsModule {
 public:
  AdsModule(Platform& platform, const GameData& data);

  void build(WidgetBuilder& b, const Pages& pages);

  AdsSystem adsSystem;
};

}  // namespace lunhui
