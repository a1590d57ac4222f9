/*
 * Grows, thins and stores a bounded run of samples beside one time slot per milestone. record()
 * appends and calls thin() once the limit is passed; thin() doubles the spacing that the next
 * record() measures against. toText() and fromText() are a pair: the reader splits on the same
 * separators the writer joins with, and builds its result only from checked fields. Two series
 * also compare through toText(), so a change of the format changes equality too.
 */
#include "shell/stats_series.h"

#include <cmath>

#include "platform/save_store.h"

namespace lunhui {

namespace {

constexpr std::string_view kVersion = "1";
constexpr std::string_view kNotReached = "-";
constexpr std::string_view kReachedEarlier = "?";

// Gives at least one part: empty text yields one empty part and "a,,b" yields three, so the count
// checks in fromText() notice a missing or doubled separator. The parts are views into `text` and
// must not outlive it.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// A stored number: finite and not below 0 (times, spacings, counts and currencies alike).
std::optional<double> parseAmount(std::string_view text) {
  const std::optional<double> value = SaveStore::parseDouble(text);
  // A nan compares false with 0, so only the isfinite test keeps it out.
  if (!value || !std::isfinite(*value) || *value < 0) return std::nullopt;
  return value;
}

// A stored time or spacing: an amount of played seconds. Far past any played time (32,000 years)
// a minute's sample no longer moves the time on, and the series would take samples that do not
// rise, or none.
std::optional<double> parseTime(std::string_view text) {
  constexpr double kLongestPlay = 1e12;
  const std::optional<double> value = parseAmount(text);
  if (!value || *value > kLongestPlay) return std::nullopt;
  return value;
}

// Lets a failed check leave fromText() in one statement; `why` may be null, and then the reason is
// dropped.
std::optional<StatsSeries> refuse(std::string* why, std::string reason) {
  if (why != nullptr) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

bool StatsSeries::record(const StatsSample& sample) {
  // With spacing 60 and the newest sample at 120, a time of 179 is turned away and 180 is kept.
  if (!samples_.empty() && sample.time < samples_.back().time + spacing_) return false;
  samples_.push_back(sample);
  // The 501st sample triggers this: places 0, 2, ... 500 remain, 251 samples, and a spacing of 60
  // becomes 120.
  if (samples_.size() > kMaxSamples) thin();
  return true;
}

// Every other sample goes, counted from the first; the newest stays even at an odd place.
void StatsSeries::thin() {
  std::vector<StatsSample> kept;
  kept.reserve(samples_.size() / 2 + 2);
  for (std::size_t i = 0; i < samples_.size(); i += 2) kept.push_back(samples_[i]);
  // With an even count the loop misses the last place: of 4 samples it takes 0 and 2, and this
  // adds 3. With an odd count it has already taken the newest, which must not be added twice.
  if (samples_.size() % 2 == 0) kept.push_back(samples_.back());
  samples_ = std::move(kept);
  spacing_ *= 2;
}

bool StatsSeries::mark(Milestone milestone, double time) {
  std::optional<double>& slot = milestones_[static_cast<std::size_t>(milestone)];
  // The first mark wins. A slot holding nan counts as marked too, so a real time never replaces
  // "reached earlier".
  if (slot) return false;
  slot = time;
  return true;
}

// The nan sits inside the optional, so reached() answers true while milestoneTime() answers
// nothing.
bool StatsSeries::markReachedEarlier(Milestone milestone) { return mark(milestone, std::nan("")); }

std::optional<double> StatsSeries::milestoneTime(Milestone m) const {
  const std::optional<double>& slot = milestones_[static_cast<std::size_t>(m)];
  if (!slot || std::isnan(*slot)) return std::nullopt;
  return slot;
}

std::string StatsSeries::toText() const {
  std::string text(kVersion);
  text += '|' + SaveStore::doubleText(spacing_) + '|';
  for (std::size_t i = 0; i < kMilestoneCount; ++i) {
    if (i > 0) text += ',';
    const std::optional<double>& slot = milestones_[i];
    if (!slot) {
      text += kNotReached;
    } else if (std::isnan(*slot)) {
      text += kReachedEarlier;
    } else {
      text += SaveStore::doubleText(*slot);
    }
  }
  text += '|';
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    if (i > 0) text += ';';
    text += SaveStore::doubleText(samples_[i].time);
    for (double v : samples_[i].values) text += ',' + SaveStore::doubleText(v);
  }
  return text;
}

std::optional<StatsSeries> StatsSeries::fromText(std::string_view text, std::string* why) {
  const std::vector<std::string_view> fields = splitAt(text, '|');
  // Must come before the indexing below, which relies on exactly four fields.
  if (fields.size() != 4) return refuse(why, "not four fields");
  if (fields[0] != kVersion) return refuse(why, "unknown version \"" + std::string(fields[0]) + "\"");
  const std::optional<double> spacing = parseTime(fields[1]);
  // parseTime() lets 0 through, but a spacing of 0 would stay 0 however often thin() doubled it.
  if (!spacing || *spacing <= 0) return refuse(why, "no positive spacing");
  StatsSeries series(*spacing);

  const std::vector<std::string_view> marks = splitAt(fields[2], ',');
  if (marks.size() != kMilestoneCount) return refuse(why, "not one time per milestone");
  for (std::size_t i = 0; i < kMilestoneCount; ++i) {
    if (marks[i] == kNotReached) continue;
    if (marks[i] == kReachedEarlier) {
      series.milestones_[i] = std::nan("");
      continue;
    }
    const std::optional<double> time = parseTime(marks[i]);
    if (!time) return refuse(why, "a milestone's time is not a time");
    series.milestones_[i] = *time;
  }

  // An empty field means no samples. splitAt() would turn it into one empty sample, which the
  // count check below refuses.
  if (fields[3].empty()) return series;
  const std::vector<std::string_view> samples = splitAt(fields[3], ';');
  if (samples.size() > kMaxSamples) return refuse(why, "more samples than a series keeps");
  for (std::string_view stored : samples) {
    const std::vector<std::string_view> numbers = splitAt(stored, ',');
    if (numbers.size() != kStatCount + 1) return refuse(why, "a sample without one value per stat");
    StatsSample sample;
    const std::optional<double> time = parseTime(numbers[0]);
    if (!time) return refuse(why, "a sample's time is not a time");
    // Only the order is checked, not the gap: stored samples may lie closer together than the
    // spacing.
    if (!series.samples_.empty() && *time <= series.samples_.back().time)
      return refuse(why, "the samples' times do not rise");
    sample.time = *time;
    for (std::size_t i = 0; i < kStatCount; ++i) {
      // Place 0 holds the time, so stat i is at i + 1.
      const std::optional<double> value = parseAmount(numbers[i + 1]);
      if (!value) return refuse(why, "a value is not a finite number of at least 0");
      sample.values[i] = *value;
    }
    series.samples_.push_back(sample);
  }
  return series;
}

}  // namespace lunhui
