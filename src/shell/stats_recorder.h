#pragma once
// Records the player's progress (统计): every SampleEverySeconds of game time it takes the soul
// rank, the three currencies, the battle rank and the count of reincarnations into a
// StatsSeries, marks the first reincarnation, sacrifice and sublimation at the game time they
// happen, keeps the series with the save and draws it on the stats page's charts.
//
// The time of the series is the game time played over every session of the save: each session
// goes on from the newest stored sample. A stored series that does not read back is dropped with
// a warning and the recording starts again.
#include <cstdint>
#include <vector>

#include "combat/controller_links.h"
#include "core/component.h"
#include "core/peer.h"
#include "platform/frame_loop.h"
#include "platform/save_store.h"
#include "platform/widgets.h"
#include "shell/stats_series.h"

namespace lunhui {

class Player;
class BattleSystem;
class RecurrentSystem;

class StatsRecorder : public Behaviour, public Component {
 public:
  static constexpr const char* SeriesSaveUsed = "StatsSeries";
  // Reincarnations since the save began (the lives line of the charts).
  static constexpr const char* RecurrentCountSaveUsed = "RecurrentCount";

  StatsRecorder(FrameLoop& loop, SaveStore& store) : Behaviour(loop), store_(store) {}

  struct Links {
    Peer<Player> player;
    Peer<BattleSystem> battleSystem;
    Peer<RecurrentSystem> recurrent;
    Peer<ImmoLink> immo;
    Peer<SublimationLink> sublimation;
  };
  void link(const Links& l) { links_ = l; }

  // Tunables and widgets.
  // How often the values are looked at; the series keeps fewer once it has thinned.
  double SampleEverySeconds = StatsSeries::kFirstSpacing;
  Chart* RankChart = nullptr;      // soul rank and battle rank
  Chart* CurrencyChart = nullptr;  // soul prototype, soul crystals, reincarnation points
  Chart* LivesChart = nullptr;     // reincarnations
  Label* MilestoneText = nullptr;  // the milestones with their times, and the time played

  const StatsSeries& series() const { return series_; }
  std::int64_t RecurrentCount() const { return recurrentCount_; }
  // Game time played over every session of the save, in seconds.
  double PlayedSeconds() const;
  // Takes a sample now (kept if the series' spacing has passed), stores and draws it.
  void Sample();

  // Subscribes to the three prestige notifications.
  void create() override;
  // Loads the series and the count; a save that passed a milestone before the series began
  // marks it as reached at an unknown time.
  void activate() override;
  // Takes the first sample and starts the sampling.
  void start() override;
  void destroy() override;

 private:
  Links links_;
  static Routine SampleLoop(StatsRecorder* self);
  StatsSample Current() const;
  void OnRecurrent();
  void OnImmo();
  void OnSublimation();
  void Mark(Milestone milestone);
  void LoadSeries();
  void MarkMilestonesPassedBefore();
  void Store();
  void Show();
  void ShowMilestones();
  ChartData LinesOf(std::initializer_list<Stat> stats) const;

  SaveStore& store_;
  StatsSeries series_;
  std::int64_t recurrentCount_ = 0;
  double playedAtLoad_ = 0;
  double gameTimeAtLoad_ = 0;
  std::vector<Subscription> subscriptions_;
};

}  // namespace lunhui
