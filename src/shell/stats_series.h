#pragma once
// The player's progress over time: a few values sampled along the game time played, and the
// moments of the first reincarnation, sacrifice and sublimation. The series stays small for any
// length of play: it keeps a sample only once `spacing` seconds have passed since the last one,
// and once it holds more than kMaxSamples it drops every other sample (the first and the newest
// stay) and doubles the spacing, so an hour and a year of play both fit in a few hundred points.
//
// Its stored form is one line of text:
//   1|<spacing>|<milestone times, comma-separated>|<sample>;<sample>...
// where a milestone not reached is "-" and one reached before the recording began is "?",
// with each sample "<time>,<value>,..." (times in seconds, numbers as the save store writes
// doubles). fromText refuses anything else: another version, a count of fields that does not
// match, a number that is not finite or below 0, times that do not rise.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lunhui {

// The values a sample holds, in their stored order.
enum class Stat { SoulRank, SoulPrototype, SoulSPAR, RecurrentNumber, BattleRank, Lives };
inline constexpr std::size_t kStatCount = 6;

enum class Milestone { FirstRecurrent, FirstImmo, FirstSublimation };
inline constexpr std::size_t kMilestoneCount = 3;

struct StatsSample {
  double time = 0;  // game time played, in seconds
  std::array<double, kStatCount> values{};

  double operator[](Stat stat) const { return values[static_cast<std::size_t>(stat)]; }
  double& operator[](Stat stat) { return values[static_cast<std::size_t>(stat)]; }
  friend bool operator==(const StatsSample&, const StatsSample&) = default;
};

class StatsSeries {
 public:
  static constexpr std::size_t kMaxSamples = 500;
  static constexpr double kFirstSpacing = 60;

  explicit StatsSeries(double spacing = kFirstSpacing) : spacing_(spacing) {}

  // Keeps the sample if the series is empty or `spacing()` has passed since the newest one;
  // returns whether it kept it. A sample that is not later than the newest is never kept.
  bool record(const StatsSample& sample);
  // Marks the milestone at `time` unless it is marked already; returns whether it marked it.
  bool mark(Milestone milestone, double time);
  // Marks a milestone the save had passed before this series began (its time is not known).
  bool markReachedEarlier(Milestone milestone);

  const std::vector<StatsSample>& samples() const { return samples_; }
  double spacing() const { return spacing_; }
  bool reached(Milestone m) const { return milestones_[static_cast<std::size_t>(m)].has_value(); }
  // The time of a milestone reached since the series began.
  std::optional<double> milestoneTime(Milestone m) const;
  // The newest sample's time, 0 while there is none.
  double lastTime() const { return samples_.empty() ? 0 : samples_.back().time; }

  std::string toText() const;
  // The series of a stored line, or nothing with the reason in `why`.
  static std::optional<StatsSeries> fromText(std::string_view text, std::string* why = nullptr);

  // Alike when their stored forms are (a milestone of unknown time equals another).
  friend bool operator==(const StatsSeries& a, const StatsSeries& b) { return a.toText() == b.toText(); }

 private:
  void thin();

  double spacing_;
  std::vector<StatsSample> samples_;
  // Per milestone: absent while not reached, nan when reached before the series began.
  std::array<std::optional<double>, kMilestoneCount> milestones_{};
};

}  // namespace lunhui
