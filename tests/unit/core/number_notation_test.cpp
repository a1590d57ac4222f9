/*
 * Checks the texts of the three number formatters under each notation. The notation is global
 * state that the formatters read, so each table row sets it through a guard, compares all three
 * variants and lets the guard put Myriad back. The tables concentrate on the switch at 10^5, on
 * mantissas that round up into the next exponent, and on negative and non-finite values.
 */
#include "core/number_notation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/digital_conversion_tool.h"

namespace lunhui {
namespace {

// Sets a notation for one test and puts the default back, so that no other test sees it.
class WithNotation {
 public:
  explicit WithNotation(Notation notation) { setCurrentNotation(notation); }
  // Restores Myriad, not the notation found at construction, so a guard nested in another would
  // cancel the outer one when it ends.
  ~WithNotation() { setCurrentNotation(Notation::Myriad); }
  // A copy would have its own destructor and could reset the notation while the original is still
  // in use.
  WithNotation(const WithNotation&) = delete;
  WithNotation& operator=(const WithNotation&) = delete;
};

struct NotationCase {
  double value;
  const char* plain;       // FormatNumber
  const char* combatRank;  // FormatNumberWithCombatRank
  const char* equip;       // FormatNumberWithEquip
};

void expectTexts(Notation notation, const NotationCase& c) {
  // The guard needs a name: an unnamed temporary would end with this statement, and the checks
  // below would run in Myriad.
  const WithNotation with(notation);
  SCOPED_TRACE(testing::Message() << notationName(notation) << " " << c.value);
  EXPECT_EQ(DigitalConversionTool::FormatNumber(c.value), c.plain);
  EXPECT_EQ(DigitalConversionTool::FormatNumberWithCombatRank(c.value), c.combatRank);
  EXPECT_EQ(DigitalConversionTool::FormatNumberWithEquip(c.value), c.equip);
}

constexpr double kLargest = std::numeric_limits<double>::max();

// From 10^5 on the variants share one text, except that the plain one shows 0 for negatives. The
// rounding carry can be followed with 999500: 9.995 becomes 10.00 at two decimals, which is
// written as 1.00e6.
TEST(NumberNotation, ScientificWritesTwoDecimalsFromTenToTheFive) {
  const NotationCase cases[] = {
      {0, "0.0", "0", "0"},
      {-3, "0", "-3", "-3"},
      {12.345, "12.3", "12", "12"},
      {1e4, "10000.0", "10000", "10000"},
      {std::nextafter(1e5, 0), "100000.0", "100000", "100000"},  // below 10^5 as in the myriad form
      {1e5, "1.00e5", "1.00e5", "1.00e5"},
      {123456, "1.23e5", "1.23e5", "1.23e5"},
      {155000, "1.55e5", "1.55e5", "1.55e5"},
      {999500, "1.00e6", "1.00e6", "1.00e6"},  // a mantissa rounded up to 10 moves on
      {1e8, "1.00e8", "1.00e8", "1.00e8"},
      {1.234e45, "1.23e45", "1.23e45", "1.23e45"},
      {1.5e57, "1.50e57", "1.50e57", "1.50e57"},
      {-1.5e57, "0", "-1.50e57", "-1.50e57"},
      {-99999, "0", "-99999", "-99999"},
      {kLargest, "1.80e308", "1.80e308", "1.80e308"},
      {-kLargest, "0", "-1.80e308", "-1.80e308"},
      {std::numeric_limits<double>::infinity(), "∞", "∞", "∞"},
      {std::nan(""), "--", "--", "--"},
  };
  for (const NotationCase& c : cases) expectTexts(Notation::Scientific, c);
}

// Exponents are multiples of three, so up to three digits stand before the point: 1.234e44 lowers
// its exponent by two and becomes 123.4e42.
TEST(NumberNotation, EngineeringWritesOneDecimalAndExponentsInThrees) {
  const NotationCase cases[] = {
      {0, "0.0", "0", "0"},
      {-3, "0", "-3", "-3"},
      {1e4, "10000.0", "10000", "10000"},
      {std::nextafter(1e5, 0), "100000.0", "100000", "100000"},
      {1e5, "100.0e3", "100.0e3", "100.0e3"},
      {123456, "123.5e3", "123.5e3", "123.5e3"},
      {999960, "1.0e6", "1.0e6", "1.0e6"},  // 999.96e3 rounds up into the next exponent
      {1e6, "1.0e6", "1.0e6", "1.0e6"},
      {12345678, "12.3e6", "12.3e6", "12.3e6"},
      {1.234e44, "123.4e42", "123.4e42", "123.4e42"},
      {1.5e57, "1.5e57", "1.5e57", "1.5e57"},
      {-2.5e7, "0", "-25.0e6", "-25.0e6"},
      {kLargest, "179.8e306", "179.8e306", "179.8e306"},
      {std::numeric_limits<double>::infinity(), "∞", "∞", "∞"},
  };
  for (const NotationCase& c : cases) expectTexts(Notation::Engineering, c);
}

// The formatter remembers recent texts; a value written in another notation in between must not
// leak into the myriad texts when the player comes back to them.
TEST(NumberNotation, BackToMyriadGivesTheSameTextsAsBefore) {
  // The first pass gives the formatter a chance to remember these texts. 123456 is then written in
  // both other notations, so the second pass would expose a text remembered by value alone.
  const NotationCase myriad[] = {
      {1e5, "10.00万", "10.00万", "10万"},
      {123456, "12.35万", "12.35万", "12万"},
      {1.5e57, "15.00亿极", "15.00亿极", "15亿极"},
  };
  for (const NotationCase& c : myriad) expectTexts(Notation::Myriad, c);
  expectTexts(Notation::Scientific, {123456, "1.23e5", "1.23e5", "1.23e5"});
  expectTexts(Notation::Engineering, {123456, "123.5e3", "123.5e3", "123.5e3"});
  for (const NotationCase& c : myriad) expectTexts(Notation::Myriad, c);
}

TEST(NumberNotation, NamesForThePageClient) {
  EXPECT_EQ(notationName(Notation::Myriad), "myriad");
  EXPECT_EQ(notationName(Notation::Scientific), "scientific");
  EXPECT_EQ(notationName(Notation::Engineering), "engineering");
}

}  // namespace
}  // namespace lunhui
