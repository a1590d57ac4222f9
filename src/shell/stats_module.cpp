/*
 * Lays out the stats page and gives the recorder and the totals the widgets they write to; the
 * content comes from those two.
 */
#include "shell/stats_module.h"

namespace lunhui {

void StatsModule::build(WidgetBuilder& b, const Pages& pages) {
  Panel& page = pages.stats;
  b.heading("Screen.StatsTitle", &page, "统计");
  StatsRecorder& r = recorder;
  // The card is created inside the call because the label needs it as parent; the remaining
  // widgets follow the same pattern.
  r.MilestoneText = &b.label("StatsRecorder.MilestoneText", &b.panel("Screen.StatsMilestones", &page, Role::Card));
  totals.TotalsText = &b.label("LifetimeTotals.TotalsText", &b.panel("Screen.StatsTotals", &page, Role::Card));
  r.RankChart = &b.chart("StatsRecorder.RankChart", &b.panel("Screen.StatsRankCard", &page, Role::Card), "等级");
  r.CurrencyChart =
      &b.chart("StatsRecorder.CurrencyChart", &b.panel("Screen.StatsCurrencyCard", &page, Role::Card), "货币");
  r.LivesChart = &b.chart("StatsRecorder.LivesChart", &b.panel("Screen.StatsLivesCard", &page, Role::Card), "轮回次数");
}

}  // namespace lunhui
