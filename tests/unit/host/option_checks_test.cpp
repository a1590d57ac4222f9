/*
 * Tries the command-line checks on single texts, then within a CLI11 parse to see that a refused
 * value never reaches its variable.
 */
#include "host/option_checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace lunhui {
namespace {

struct Case {
  const char* text;
  bool accepted;
};

// Runs `check` as CLI11 does on an option's text: an empty answer accepts it.
bool accepts(const CLI::Validator& check, std::string text) { return check(text).empty(); }

TEST(OptionChecks, FiniteNumberRefusesNanAndTheInfinities) {
  const CLI::Validator check = option_checks::finiteNumber();
  // "1e999" is written as a number but is too large for a double, so it is refused along with the
  // infinities.
  for (const Case& c : {Case{"0", true}, Case{"24", true}, Case{"-1.5", true}, Case{"1e4", true}, Case{"nan", false},
                        Case{"NaN", false}, Case{"inf", false}, Case{"-inf", false}, Case{"1e999", false},
                        Case{"abc", false}, Case{"", false}})
    EXPECT_EQ(accepts(check, c.text), c.accepted) << c.text;
}

TEST(OptionChecks, PositiveFiniteSecondsRefusesZeroNegativesAndNan) {
  const CLI::Validator check = option_checks::positiveFiniteSeconds();
  // 5e-324 is the smallest positive double, so nothing above zero is rounded away. "-0" equals
  // zero and is therefore not positive.
  for (const Case& c : {Case{"0.0333", true}, Case{"1", true}, Case{"5e-324", true}, Case{"0", false},
                        Case{"-0", false}, Case{"-1", false}, Case{"nan", false}, Case{"inf", false},
                        Case{"x", false}})
    EXPECT_EQ(accepts(check, c.text), c.accepted) << c.text;
}

TEST(OptionChecks, UnsignedDigitsRefusesASign) {
  const CLI::Validator check = option_checks::unsignedDigits();
  // 18446744073709551615 is the largest 64-bit unsigned value. A leading space is refused just
  // like a sign, so the text has to start with a digit.
  for (const Case& c : {Case{"0", true}, Case{"42", true}, Case{"18446744073709551615", true}, Case{"-5", false},
                        Case{"+5", false}, Case{"1.5", false}, Case{" 5", false}, Case{"", false}})
    EXPECT_EQ(accepts(check, c.text), c.accepted) << c.text;
}

// The checks stop a parse before the value is taken: a negative seed does not wrap around, and
// a nan does not pass a range.
TEST(OptionChecks, ARefusedValueFailsTheParseAndLeavesTheOption) {
  CLI::App app;
  std::optional<std::uint64_t> seed;
  double hours = 24;
  app.add_option("--seed", seed)->check(option_checks::unsignedDigits());
  // NaN is neither below 0 nor above 10000, so a range check that looks for those two cases does
  // not catch it; finiteNumber does.
  app.add_option("--hours", hours)->check(option_checks::finiteNumber())->check(CLI::Range(0.0, 1e4));

  // The false tells CLI11 that the text does not begin with the program's name.
  EXPECT_THROW(app.parse(std::string("--seed -5"), false), CLI::ValidationError);
  EXPECT_FALSE(seed.has_value());
  EXPECT_THROW(app.parse(std::string("--hours nan"), false), CLI::ValidationError);
  // The preset 24 has to survive the failed parse.
  EXPECT_EQ(hours, 24);

  // The same app parses again after two failures, so a refusal must leave nothing behind that
  // blocks good values.
  app.parse(std::string("--seed 7 --hours 2.5"), false);
  EXPECT_EQ(seed, 7u);
  EXPECT_EQ(hours, 2.5);
}

}  // namespace
}  // namespace lunhui
