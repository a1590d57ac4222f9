#pragma once
// The stats page (统计): the recorder of the player's progress and its charts, and the lifetime
// totals.
#include "data/game_data.h"
#include "data/widget_builder.h"
#include "platform/platform.h"
#include "shell/lifetime_totals.h"
#include "shell/stats_recorder.h"

namespace lunhui {

class StatsModule {
 public:
  explicit StatsModule(Platform& platform) : recorder(platform.loop, platform.store), totals(platform.store) {}

  // The page's heading, the milestones, the lifetime totals and the three charts.
  void build(WidgetBuilder& b, const Pages& pages);
  void link(const StatsRecorder::Links& l) { recorder.link(l); }

  StatsRecorder recorder;
  LifetimeTotals totals;
};

}  // namespace lunhui
