/*
 * Pins down a time series that keeps samples at a minimum spacing, thins itself to stay within a
 * fixed bound, and remembers when milestones were first reached. Samples enter through record(),
 * which returns whether it kept them, and milestones through mark() or markReachedEarlier().
 * toText() turns the whole into one line, and fromText() must restore that line exactly or refuse
 * a malformed one with a reason.
 */
#include "shell/stats_series.h"

#include <gtest/gtest.h>

#include <string>

namespace lunhui {
namespace {

// The optional rank lets a test tag a sample with a known value; the other values keep their
// defaults.
StatsSample at(double time, double soulRank = 0) {
  StatsSample s;
  s.time = time;
  s[Stat::SoulRank] = soulRank;
  return s;
}

TEST(StatsSeries, KeepsASampleOnlyOnceItsSpacingHasPassedSinceTheNewest) {
  StatsSeries series(60);
  EXPECT_TRUE(series.record(at(0)));
  // 59.9 seconds after the sample at 0 is too soon, while exactly 60 is enough. Refused samples do
  // not move the newest time, so the next look is still measured from 0.
  EXPECT_FALSE(series.record(at(59.9)));
  EXPECT_TRUE(series.record(at(60)));
  EXPECT_FALSE(series.record(at(60)));  // not later than the newest
  EXPECT_FALSE(series.record(at(10)));
  ASSERT_EQ(series.samples().size(), 2u);
  EXPECT_EQ(series.samples().back().time, 60);
}

// A year of play at one look a minute: the series never holds more than its bound, still spans
// the whole play from the first sample to the newest, evenly, with enough points to draw.
TEST(StatsSeries, ThinsOldSamplesSoThatAnyLengthOfPlayFitsItsBound) {
  StatsSeries series(60);
  double newest = 0;
  // 365 days of 86400 seconds in steps of 60 make 525,601 looks, counting both ends. Whole seconds
  // of this size are exact in a double, so the times can be compared with equality.
  for (double t = 0; t <= 365.0 * 86400; t += 60) {
    // The time is also stored as the soul rank, for the check at the end that values stay with
    // their times. Once the spacing has grown many looks are refused, so the newest kept time need
    // not be the last one tried.
    if (series.record(at(t, t))) newest = t;
    ASSERT_LE(series.samples().size(), StatsSeries::kMaxSamples) << "at " << t;
  }
  const auto& samples = series.samples();
  EXPECT_EQ(samples.front().time, 0);
  EXPECT_EQ(samples.back().time, newest);
  // Thinning may drop samples but must leave at least half the bound.
  EXPECT_GE(samples.size(), StatsSeries::kMaxSamples / 2);
  EXPECT_GT(series.spacing(), 60);
  for (std::size_t i = 1; i < samples.size(); ++i) {
    EXPECT_GT(samples[i].time, samples[i - 1].time);
    EXPECT_LE(samples[i].time - samples[i - 1].time, series.spacing()) << "a hole in the series at " << i;
  }
  // The values travel with their times through every thinning.
  for (const StatsSample& s : samples) EXPECT_EQ(s[Stat::SoulRank], s.time);
}

TEST(StatsSeries, MarksEachMilestoneOnceAtItsFirstTime) {
  StatsSeries series;
  EXPECT_TRUE(series.mark(Milestone::FirstImmo, 125));
  // The second mark is refused and the first time, 125, stands.
  EXPECT_FALSE(series.mark(Milestone::FirstImmo, 900));
  EXPECT_EQ(series.milestoneTime(Milestone::FirstImmo), 125);
  EXPECT_FALSE(series.reached(Milestone::FirstSublimation));

  // A milestone reached before recording began counts as reached but has no time, and a later
  // mark() must not give it one.
  EXPECT_TRUE(series.markReachedEarlier(Milestone::FirstRecurrent));
  EXPECT_TRUE(series.reached(Milestone::FirstRecurrent));
  EXPECT_EQ(series.milestoneTime(Milestone::FirstRecurrent), std::nullopt);
  EXPECT_FALSE(series.mark(Milestone::FirstRecurrent, 30));
}

TEST(StatsSeries, ReadsBackItsStoredFormExactly) {
  StatsSeries series(60);
  for (int i = 0; i <= 700; ++i) {
    // The values strain number formatting: 1e300 multiples near the top of the range, a fraction
    // that needs 17 significant digits, and 5e-324, the smallest positive double. i / 7 is integer
    // division, so 700 gives 100.
    StatsSample s = at(i * 60.0, i * 0.1);
    s[Stat::SoulPrototype] = 1e300 * (i % 3);
    s[Stat::SoulSPAR] = 0.30000000000000004;
    s[Stat::RecurrentNumber] = 5e-324;
    s[Stat::BattleRank] = i;
    s[Stat::Lives] = i / 7;
    series.record(s);
  }
  series.mark(Milestone::FirstImmo, 1234.5);
  series.markReachedEarlier(Milestone::FirstRecurrent);
  const std::string text = series.toText();
  // The recorder saves the text with writeLine(), so it has to stay on a single line.
  EXPECT_EQ(text.find('\n'), std::string::npos);

  std::string why;
  const std::optional<StatsSeries> back = StatsSeries::fromText(text, &why);
  ASSERT_TRUE(back.has_value()) << why;
  // Samples are compared for equality, not closeness: a digit lost in the text would fail here.
  EXPECT_EQ(back->samples(), series.samples());
  EXPECT_EQ(back->spacing(), series.spacing());
  EXPECT_EQ(back->milestoneTime(Milestone::FirstImmo), 1234.5);
  EXPECT_TRUE(back->reached(Milestone::FirstRecurrent));
  EXPECT_FALSE(back->reached(Milestone::FirstSublimation));
  EXPECT_EQ(back->toText(), text);
}

TEST(StatsSeries, ReadsAnEmptySeries) {
  const std::optional<StatsSeries> back = StatsSeries::fromText(StatsSeries().toText());
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(back->samples().empty());
  // With no samples the spacing still makes the trip, here as the default first spacing.
  EXPECT_EQ(back->spacing(), StatsSeries::kFirstSpacing);
}

// Builds a valid form: version, spacing, three milestones, then samples joined by semicolons, each
// a time and six values. A count of 2 gives 1|60|-,-,-|0,0,0,0,0,0,0;60,0,0,0,0,0,0.
std::string manySamples(std::size_t count) {
  std::string text = "1|60|-,-,-|";
  for (std::size_t i = 0; i < count; ++i) text += (i > 0 ? ";" : "") + std::to_string(i * 60) + ",0,0,0,0,0,0";
  return text;
}

TEST(StatsSeries, RefusesAGarbledStoredForm) {
  const std::string cases[] = {
      "",
      "garbage",
      "2|60|-,-,-|",                                        // another version
      "1|60|-,-,-",                                         // a field short
      "1|60|-,-,-||",                                       // a field too many
      "1|0|-,-,-|",                                         // no spacing
      "1|-60|-,-,-|",
      "1|inf|-,-,-|",
      "1|60|-,-|",                                          // a milestone short
      "1|60|-,-,-,-|",
      "1|60|x,-,-|",
      "1|60|-1,-,-|",
      "1|60|-,-,-|0,1,2,3,4,5",                             // a value short
      "1|60|-,-,-|0,1,2,3,4,5,6,7",
      "1|60|-,-,-|0,1,2,3,4,5,nan",
      "1|60|-,-,-|0,1,2,3,4,5,inf",
      "1|60|-,-,-|0,1,2,3,4,-5,6",
      "1|60|-,-,-|0,1,2,3,4,5,6;",                          // an empty sample
      "1|60|-,-,-|60,0,0,0,0,0,0;60,0,0,0,0,0,0",          // times that do not rise
      "1|60|-,-,-|120,0,0,0,0,0,0;60,0,0,0,0,0,0",
      "1|60|-,-,-| 0,0,0,0,0,0,0",
      "1|1e300|-,-,-|",                                     // times past any played time
      "1|60|1e300,-,-|",
      "1|60|-,-,-|1e300,0,0,0,0,0,0",
      manySamples(StatsSeries::kMaxSamples + 1),
  };
  for (const std::string& text : cases) {
    // Declared inside the loop so that a reason left by an earlier case cannot satisfy the check
    // for this one.
    std::string why;
    // The message is cut to 80 characters because the oversized series would flood the output.
    EXPECT_FALSE(StatsSeries::fromText(text, &why).has_value()) << text.substr(0, 80);
    EXPECT_FALSE(why.empty()) << text.substr(0, 80);
  }
  // The bound is inclusive: exactly kMaxSamples is read, one more is refused above.
  EXPECT_TRUE(StatsSeries::fromText(manySamples(StatsSeries::kMaxSamples)).has_value());
  // The limit on times must admit 1e12 seconds while refusing the 1e300 used above.
  EXPECT_TRUE(StatsSeries::fromText("1|60|1e12,-,-|1e12,0,0,0,0,0,0").has_value()) << "32,000 years of play";
}

}  // namespace
}  // namespace lunhui
