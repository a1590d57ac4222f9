#include "core/digital_conversion_tool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace lunhui {
namespace {

struct FormatCase {
  double value;
  const char* plain;       // FormatNumber
  const char* combatRank;  // FormatNumberWithCombatRank
  const char* equip;       // FormatNumberWithEquip
};

TEST(DigitalConversionToolFormat, ShowsEachValueInAllThreeVariants) {
  const FormatCase cases[] = {
      // The reference examples of the three variants.
      {-3, "0", "-3", "-3"},
      {0, "0.0", "0", "0"},
      {0.04, "0.0", "0", "0"},
      {12.345, "12.3", "12", "12"},
      {99999.94, "99999.9", "100000", "100000"},
      {99999.96, "100000.0", "100000", "100000"},  // a range is chosen before rounding
      {100000, "10.00万", "10.00万", "10万"},
      {123456, "12.35万", "12.35万", "12万"},
      {155000, "15.50万", "15.50万", "16万"},
      {99999999, "10000.00万", "10000.00万", "10000万"},
      {123456789, "1.23亿", "1.23亿", "1亿"},
      {5e47, "5000.00载", "5000.00载", "5000载"},
      {1e48, "1.00极", "1.00极", "1极"},
      {1e52, "10000.0极", "10000极", "10000极"},  // the recursion reaches the small-value branch
      {1.5e57, "15.00亿极", "15.00亿极", "15亿极"},
      {1e100, "10000.0极极", "10000极极", "10000极极"},

      // Unit boundaries: each unit starts exactly at its power of ten.
      {std::nextafter(1e5, 0), "100000.0", "100000", "100000"},
      {std::nextafter(1e8, 0), "10000.00万", "10000.00万", "10000万"},
      {1e8, "1.00亿", "1.00亿", "1亿"},
      {1e12, "1.00兆", "1.00兆", "1兆"},
      {1e16, "1.00京", "1.00京", "1京"},
      {1e20, "1.00垓", "1.00垓", "1垓"},
      {1e24, "1.00秭", "1.00秭", "1秭"},
      {1e28, "1.00穰", "1.00穰", "1穰"},
      {1e32, "1.00沟", "1.00沟", "1沟"},
      {1e36, "1.00涧", "1.00涧", "1涧"},
      {1e40, "1.00正", "1.00正", "1正"},
      {1e44, "1.00载", "1.00载", "1载"},
      {std::nextafter(1e52, 0), "10000.00极", "10000.00极", "10000极"},

      // Rounding to 15 significant digits first: 2.05 is stored as 2.0499999999999998..., 0.15 as
      // 0.1499999999999999944..., 10.045 (after dividing by 10^8) as 10.04499999999999992...
      {2.05, "2.1", "2", "2"},
      {0.15, "0.2", "0", "0"},
      {std::nextafter(1.05, 0), "1.1", "1", "1"},
      {1004500000, "10.05亿", "10.05亿", "10亿"},
      // ...but no further: 14 significant nines stay below the half.
      {1.0499999999999, "1.0", "1", "1"},
      // Exactly half-way at the 16th digit: the binary value decides which side it lies on.
      {2.049999999999995, "2.0", "2", "2"},  // stored just below the half
      {2.149999999999995, "2.2", "2", "2"},  // stored just above it
      {-123456789012344.5, "0", "-123456789012345", "-123456789012345"},  // stored exactly: away from zero
      {std::nextafter(-123456789012344.5, 0), "0", "-123456789012344", "-123456789012344"},
      // Halves away from zero, and no sign on a result that rounds to zero.
      {2.5, "2.5", "3", "3"},
      {-0.5, "0", "-1", "-1"},
      {-0.4, "0", "0", "0"},
      {-0.0, "0.0", "0", "0"},
      {0.95, "1.0", "1", "1"},
      {std::numeric_limits<double>::denorm_min(), "0.0", "0", "0"},
      // Negative values are shown in full, rounded to 15 significant digits.
      {-99999.5, "0", "-100000", "-100000"},
      {-1e20, "0", "-100000000000000000000", "-100000000000000000000"},
      {-123456789012345678.0, "0", "-123456789012346000", "-123456789012346000"},

      // Beyond 10^52: one 极 per 10^48 taken off, each division in double arithmetic.
      {1.2345e53, "12.35万极", "12.35万极", "12万极"},
      {1e300, "10000.00亿极极极极极极", "10000.00亿极极极极极极", "10000亿极极极极极极"},
      {std::numeric_limits<double>::max(), "1.80垓极极极极极极", "1.80垓极极极极极极", "2垓极极极极极极"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << std::hexfloat << c.value << std::defaultfloat << " (" << c.value
                                    << ")");
    EXPECT_EQ(DigitalConversionTool::FormatNumber(c.value), c.plain);
    EXPECT_EQ(DigitalConversionTool::FormatNumberWithCombatRank(c.value), c.combatRank);
    EXPECT_EQ(DigitalConversionTool::FormatNumberWithEquip(c.value), c.equip);
  }
}

TEST(DigitalConversionToolFormat, EndsOnValuesThatAreNotNumbers) {
  const double infinity = std::numeric_limits<double>::infinity();
  const double notANumber = std::numeric_limits<double>::quiet_NaN();

  EXPECT_EQ(DigitalConversionTool::FormatNumber(infinity), "∞");
  EXPECT_EQ(DigitalConversionTool::FormatNumberWithCombatRank(infinity), "∞");
  EXPECT_EQ(DigitalConversionTool::FormatNumberWithEquip(infinity), "∞");

  EXPECT_EQ(DigitalConversionTool::FormatNumber(-infinity), "0");  // like every negative value
  EXPECT_EQ(DigitalConversionTool::FormatNumberWithCombatRank(-infinity), "-∞");
  EXPECT_EQ(DigitalConversionTool::FormatNumberWithEquip(-infinity), "-∞");

  EXPECT_EQ(DigitalConversionTool::FormatNumber(notANumber), "--");
  EXPECT_EQ(DigitalConversionTool::FormatNumberWithCombatRank(notANumber), "--");
  EXPECT_EQ(DigitalConversionTool::FormatNumberWithEquip(-notANumber), "--");
}

}  // namespace
}  // namespace lunhui
