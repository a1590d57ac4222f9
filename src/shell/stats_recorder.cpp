/*
 * Samples the player's progress on a game-time loop and keeps it as a series that is saved and
 * drawn. activate restores the count, the series and the time base, and start takes a sample and
 * launches the loop. From then on a kept sample or a newly marked milestone leads to Store and
 * Show, while a sample the series declines refreshes only the milestone text. Resets arrive
 * through the subscriptions made in create.
 */
#include "shell/stats_recorder.h"

#include <cmath>
#include <string>

#include "combat/battle_system.h"
#include "combat/player.h"
#include "platform/finite_number.h"
#include "platform/log.h"
#include "prestige/recurrent_system.h"

namespace lunhui {

namespace {

struct StatInfo {
  Stat stat;
  const char* name;
};
constexpr StatInfo kStatNames[] = {
    {Stat::SoulRank, "灵魂等级"},        {Stat::SoulPrototype, "灵魂原型"}, {Stat::SoulSPAR, "灵魂结晶"},
    {Stat::RecurrentNumber, "轮回点"}, {Stat::BattleRank, "挑战等级"},   {Stat::Lives, "轮回次数"},
};

struct MilestoneInfo {
  Milestone milestone;
  const char* name;
};
constexpr MilestoneInfo kMilestoneNames[] = {
    {Milestone::FirstRecurrent, "首次轮回"},
    {Milestone::FirstImmo, "首次献祭"},
    {Milestone::FirstSublimation, "首次升华"},
};

const char* nameOf(Stat stat) {
  for (const StatInfo& info : kStatNames)
    if (info.stat == stat) return info.name;
  return "";
}

// Hours, minutes and seconds of game time: "2:05:09", or "5:09" under an hour.
std::string playedText(double seconds) {
  // For 7509 seconds h is 2, m is 125 % 60 = 5 and s is 9, giving "2:05:09"; 309 seconds gives
  // "5:09". Fractions are cut off, not rounded.
  const auto whole = static_cast<std::int64_t>(std::floor(seconds));
  const std::int64_t h = whole / 3600, m = whole / 60 % 60, s = whole % 60;
  const auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return h > 0 ? std::to_string(h) + ":" + two(m) + ":" + two(s) : std::to_string(m) + ":" + two(s);
}

}  // namespace

// With 1000 seconds restored at a game time of 5, a game time of 65 gives 1000 + 60 = 1060.
double StatsRecorder::PlayedSeconds() const { return playedAtLoad_ + (loop().gameTime() - gameTimeAtLoad_); }

StatsSample StatsRecorder::Current() const {
  StatsSample sample;
  sample.time = PlayedSeconds();
  sample[Stat::SoulRank] = links_.player->SoulRank();
  sample[Stat::SoulPrototype] = links_.immo->SoulPrototype();
  sample[Stat::SoulSPAR] = links_.sublimation->SoulSPAR();
  sample[Stat::RecurrentNumber] = links_.recurrent->RecurrentNumber();
  sample[Stat::BattleRank] = links_.battleSystem->BattleRank();
  sample[Stat::Lives] = static_cast<double>(recurrentCount_);
  // A value the series cannot store (a currency grown past the largest double) is kept at the
  // largest one, so the line stays at its top instead of breaking the stored form.
  for (double& v : sample.values) {
    // NaN needs its own test, since it compares false with everything and would pass v < 0.
    if (std::isnan(v) || v < 0) v = 0;
    v = saturated(v);
  }
  return sample;
}

void StatsRecorder::Sample() {
  if (!series_.record(Current())) {
    ShowMilestones();  // the time played goes on between the samples the series keeps
    return;
  }
  Store();
  Show();
}

Routine StatsRecorder::SampleLoop(StatsRecorder* self) {
  // Runs until destroy stops the routines. It holds a plain pointer to the recorder, so it must be
  // stopped before the recorder goes away.
  for (;;) {
    co_await GameSeconds{self->SampleEverySeconds};
    self->Sample();
  }
}

void StatsRecorder::create() {
  subscriptions_.push_back(links_.recurrent->OnRecurrent.subscribe([this] { OnRecurrent(); }));
  subscriptions_.push_back(links_.immo->OnImmo.subscribe([this] { OnImmo(); }));
  subscriptions_.push_back(links_.sublimation->OnSublimation.subscribe([this] { OnSublimation(); }));
}

void StatsRecorder::activate() {
  // The order matters here: the count feeds the milestone check below, and the series must be
  // loaded before its last time becomes the base of PlayedSeconds.
  if (auto count = store_.readLong(RecurrentCountSaveUsed, LongRange::nonNegative())) recurrentCount_ = *count;
  LoadSeries();
  playedAtLoad_ = series_.lastTime();
  gameTimeAtLoad_ = loop().gameTime();
  MarkMilestonesPassedBefore();
}

void StatsRecorder::LoadSeries() {
  const std::optional<std::string> stored =
      store_.exists(SeriesSaveUsed) ? store_.readLine(SeriesSaveUsed) : std::nullopt;
  // A missing key is the normal case of a new save: the series stays empty and no warning is
  // logged.
  if (!stored) return;
  std::string why;
  if (std::optional<StatsSeries> loaded = StatsSeries::fromText(*stored, &why)) {
    series_ = std::move(*loaded);
    return;
  }
  log::warn(std::string("save key \"") + SeriesSaveUsed + "\" does not hold a progress series (" + why +
            "); the recording starts again");
}

// A save from before the recording (or whose series was dropped) may be past a milestone: its
// next reincarnation is not its first.
void StatsRecorder::MarkMilestonesPassedBefore() {
  // The soul rank counts as evidence too, because an older save may hold progress but no stored
  // count. This reads the linked objects, so their own saved state must be loaded before this
  // step.
  const bool recurred = recurrentCount_ > 0 || links_.player->SoulRank() > 0;
  if (recurred && !series_.reached(Milestone::FirstRecurrent)) series_.markReachedEarlier(Milestone::FirstRecurrent);
  if (links_.immo->HasImmo() && !series_.reached(Milestone::FirstImmo))
    series_.markReachedEarlier(Milestone::FirstImmo);
  if (links_.sublimation->HasSublimation() && !series_.reached(Milestone::FirstSublimation))
    series_.markReachedEarlier(Milestone::FirstSublimation);
}

void StatsRecorder::start() {
  Sample();
  // Sample draws the charts only if the series keeps the sample, which it may decline right after
  // a load, so the loaded series is drawn here in any case.
  Show();
  startRoutine(SampleLoop(this));
}

void StatsRecorder::destroy() {
  subscriptions_.clear();
  stopAllRoutines();
}

void StatsRecorder::OnRecurrent() {
  // Raised and saved at every reincarnation, whether or not Mark has anything to do. It comes
  // before Mark so that whatever Mark redraws follows the new count.
  ++recurrentCount_;
  store_.writeLong(RecurrentCountSaveUsed, recurrentCount_);
  Mark(Milestone::FirstRecurrent);
}

void StatsRecorder::OnImmo() { Mark(Milestone::FirstImmo); }
void StatsRecorder::OnSublimation() { Mark(Milestone::FirstSublimation); }

void StatsRecorder::Mark(Milestone milestone) {
  // When the series declines the mark, nothing is stored or redrawn.
  if (!series_.mark(milestone, PlayedSeconds())) return;
  Store();
  Show();
}

void StatsRecorder::Store() { store_.writeLine(SeriesSaveUsed, series_.toText()); }

ChartData StatsRecorder::LinesOf(std::initializer_list<Stat> stats) const {
  ChartData data;
  // The lines are created first, in the order of stats, so that the index i below finds the same
  // stat again. Each sample adds one x and one value to every line, which keeps them equally long.
  for (Stat stat : stats) data.lines.push_back({nameOf(stat), {}});
  for (const StatsSample& sample : series_.samples()) {
    data.x.push_back(sample.time);
    std::size_t i = 0;
    for (Stat stat : stats) data.lines[i++].values.push_back(sample[stat]);
  }
  // Only milestones with a known time become marks; one reached before the recording has no place
  // on the time axis.
  for (const MilestoneInfo& info : kMilestoneNames)
    if (std::optional<double> time = series_.milestoneTime(info.milestone)) data.marks.push_back({*time, info.name});
  return data;
}

void StatsRecorder::Show() {
  if (RankChart != nullptr) RankChart->setData(LinesOf({Stat::SoulRank, Stat::BattleRank}));
  if (CurrencyChart != nullptr) CurrencyChart->setData(LinesOf({Stat::SoulPrototype, Stat::SoulSPAR, Stat::RecurrentNumber}));
  if (LivesChart != nullptr) LivesChart->setData(LinesOf({Stat::Lives}));
  ShowMilestones();
}

void StatsRecorder::ShowMilestones() {
  if (MilestoneText == nullptr) return;
  std::string text = "游戏时间 " + playedText(PlayedSeconds());
  for (const MilestoneInfo& info : kMilestoneNames) {
    text += "\n" + std::string(info.name) + " ";
    if (std::optional<double> time = series_.milestoneTime(info.milestone)) {
      text += playedText(*time);
    } else {
      // Reached but without a time means it was passed before the recording began, as set by
      // MarkMilestonesPassedBefore.
      text += series_.reached(info.milestone) ? "记录开始前" : "尚未达成";
    }
  }
  MilestoneText->setText(text);
}

}  // namespace lunhui
