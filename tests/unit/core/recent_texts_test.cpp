// The table of recent number texts: a value's text is made once while it stays in its slot, and
// a value that takes a slot over never gets the text of the one it pushed out.
#include "core/recent_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/digital_conversion_tool.h"

namespace lunhui {
namespace {

struct CountingFormatter {
  int made = 0;
  std::string operator()(double value) {
    ++made;
    return (std::signbit(value) ? "-" : "+") + std::to_string(std::fabs(value));
  }
};

TEST(RecentTexts, TheTextOfAValueSeenAgainIsNotMadeAgain) {
  RecentTexts<16> recent;
  CountingFormatter make;
  auto text = [&](double v) { return recent.textOf(v, [&](double x) { return make(x); }); };
  EXPECT_EQ(text(2.5), "+2.500000");
  EXPECT_EQ(text(2.5), "+2.500000");
  EXPECT_EQ(make.made, 1);
}

// One slot: every other value takes it over. Values the comparison of doubles would mix up (0
// and -0, two NaNs) are told apart by their bits.
TEST(RecentTexts, AValueTakingASlotOverGetsItsOwnText) {
  RecentTexts<1> recent;
  CountingFormatter make;
  auto text = [&](double v) { return recent.textOf(v, [&](double x) { return make(x); }); };
  const std::vector<double> values = {1, 2, 1, 0.0, -0.0, 0.0, 1e6, 1e6};
  std::vector<std::string> seen;
  for (double v : values) seen.push_back(text(v));
  const std::string large = CountingFormatter{}(1e6);
  EXPECT_EQ(seen, (std::vector<std::string>{"+1.000000", "+2.000000", "+1.000000", "+0.000000", "-0.000000",
                                            "+0.000000", large, large}));
  EXPECT_EQ(make.made, 7) << "only the repeated 1e6 was remembered";
}

// The formatters keep a table per variant: the same value's text differs between them.
TEST(RecentTexts, EachFormatterKeepsItsOwnTexts) {
  for (double v : {3.0, 123456.0, -7.0, std::numeric_limits<double>::quiet_NaN()}) {
    const std::string plain = DigitalConversionTool::FormatNumber(v);
    const std::string rank = DigitalConversionTool::FormatNumberWithCombatRank(v);
    const std::string equip = DigitalConversionTool::FormatNumberWithEquip(v);
    EXPECT_EQ(DigitalConversionTool::FormatNumber(v), plain);
    EXPECT_EQ(DigitalConversionTool::FormatNumberWithCombatRank(v), rank);
    EXPECT_EQ(DigitalConversionTool::FormatNumberWithEquip(v), equip);
  }
  EXPECT_EQ(DigitalConversionTool::FormatNumber(3), "3.0");
  EXPECT_EQ(DigitalConversionTool::FormatNumberWithCombatRank(3), "3");
  EXPECT_EQ(DigitalConversionTool::FormatNumber(123456), "12.35万");
  EXPECT_EQ(DigitalConversionTool::FormatNumberWithEquip(123456), "12万");
  EXPECT_EQ(DigitalConversionTool::FormatNumber(-7), "0");
  EXPECT_EQ(DigitalConversionTool::FormatNumberWithCombatRank(-7), "-7");
}

}  // namespace
}  // namespace lunhui
