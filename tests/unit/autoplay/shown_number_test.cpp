/*
 * Checks that numbers can be read back from the texts the game shows, with their Chinese units,
 * and found behind a caption.
 */
#include "autoplay/shown_number.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/digital_conversion_tool.h"

namespace lunhui {
namespace {

TEST(ShownNumber, ReadsTheGamesNumberTexts) {
  struct Case {
    const char* text;
    double value;
  };
  // Units multiply: 15.00亿极 is 15 * 1e8 * 1e48 = 15e56. A leading space or x is skipped, and text
  // after the number is ignored.
  const Case cases[] = {
      {"84.3", 84.3},        {"-3", -3},          {"x12", 12},           {"20.00亿", 20e8},
      {"3000.00万", 3000e4}, {"1.00兆 and more", 1e12}, {"15.00亿极", 15e56}, {" 5", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = readShownNumber(c.text);
    ASSERT_TRUE(read.has_value());
    EXPECT_DOUBLE_EQ(*read, c.value);
  }
  EXPECT_EQ(readShownNumber("∞"), HUGE_VAL);
  // A digit further on does not count: 需灵魂原型8 starts with words, so it holds no number.
  for (const char* none : {"", "--", "需灵魂原型8", "x"}) EXPECT_FALSE(readShownNumber(none).has_value()) << none;
}

// What the formatter writes reads back to the value, to the digits the text keeps.
TEST(ShownNumber, ReadsBackWhatTheFormatterWrites) {
  for (double value : {0.5, 99999.0, 123456.0, 7.5e9, 3.2e13, 1e20, 4.4e47, 1.5e57, 2.5e100}) {
    const std::string text = DigitalConversionTool::FormatNumber(value);
    const auto read = readShownNumber(text);
    ASSERT_TRUE(read.has_value()) << text;
    // The ratio is compared because the values span some hundred orders of magnitude.
    EXPECT_NEAR(*read / value, 1, 1e-3) << text;
  }
}

TEST(ShownNumber, FindsTheNumberAfterItsCaption) {
  const std::string details = "生命值: 5.0\n攻击: 2.50万\n防御: 1.0\n攻速: 1.2";
  // The number ends at the line break, so the next line's value stays out of it.
  EXPECT_DOUBLE_EQ(numberAfter(details, "攻击: ").value(), 25000);
  EXPECT_DOUBLE_EQ(numberAfter(details, "攻速: ").value(), 1.2);
  EXPECT_FALSE(numberAfter(details, "暴击: ").has_value());
  EXPECT_DOUBLE_EQ(numberAfter("等级:84.3(当前37.7+灵魂46.6)", "灵魂").value(), 46.6);
}

}  // namespace
}  // namespace lunhui
