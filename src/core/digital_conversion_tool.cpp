#include "core/digital_conversion_tool.h"

#include <cmath>
#include <cstring>

#include "core/decimal_text.h"
#include "core/number_notation.h"
#include "core/recent_texts.h"

namespace lunhui {
namespace {

struct Variant {
  int smallDecimals;     // below 10^5
  int mantissaDecimals;  // before a unit
  bool negativeAsZero;
};

constexpr Variant kPlain{1, 2, true};
constexpr Variant kCombatRank{0, 2, false};
constexpr Variant kEquip{0, 0, false};

struct Unit {
  const char* text;
  double upperBound;
  double divisor;
};

constexpr double kFirstUnitFrom = 1e5;
constexpr Unit kUnits[] = {
    {"万", 1e8, 1e4},   {"亿", 1e12, 1e8},  {"兆", 1e16, 1e12}, {"京", 1e20, 1e16},
    {"垓", 1e24, 1e20}, {"秭", 1e28, 1e24}, {"穰", 1e32, 1e28}, {"沟", 1e36, 1e32},
    {"涧", 1e40, 1e36}, {"正", 1e44, 1e40}, {"载", 1e48, 1e44},
};
constexpr const char* kLastUnit = "极";
constexpr double kLastUnitDivisor = 1e48;
constexpr double kRecursionFrom = 1e52;

constexpr const char* kInfinity = "∞";
constexpr const char* kNegativeInfinity = "-∞";
constexpr const char* kNotANumber = "--";

// The longest text is a negative value shown in full. A positive one stays short however large:
// at most eight characters of mantissa, a unit and six 极 (the largest double is below 10^309).
constexpr std::size_t kMaxTextLength = kMaxDecimalTextLength;

char* writeText(char* out, const char* text) {
  const std::size_t length = std::strlen(text);
  std::memcpy(out, text, length);
  return out + length;
}

char* writeNumber(char* out, double value, const Variant& variant) {
  if (variant.negativeAsZero && value < 0) return writeText(out, "0");
  // Infinity would never leave the 极 recursion (it divides into itself), and not-a-number fails
  // every comparison below and would fall into it too.
  if (std::isnan(value)) return writeText(out, kNotANumber);
  if (std::isinf(value)) return writeText(out, value > 0 ? kInfinity : kNegativeInfinity);
  if (value < kFirstUnitFrom) return writeDecimal(out, value, variant.smallDecimals);
  for (const Unit& unit : kUnits) {
    if (value < unit.upperBound) {
      out = writeDecimal(out, value / unit.divisor, variant.mantissaDecimals);
      return writeText(out, unit.text);
    }
  }
  const double mantissa = value / kLastUnitDivisor;
  out = value < kRecursionFrom ? writeDecimal(out, mantissa, variant.mantissaDecimals)
                               : writeNumber(out, mantissa, variant);
  return writeText(out, kLastUnit);
}

// The exponent forms: a value below 10^5 is written as in the myriad form, a larger one (or a
// negative one as far from zero, where the variant shows negatives) as mantissa and exponent.
struct ExponentForm {
  int exponentStep;
  int decimals;
};
constexpr ExponentForm kScientific{1, 2};   // 1.23e45
constexpr ExponentForm kEngineering{3, 1};  // 123.4e42

char* writeWithExponent(char* out, double value, const Variant& variant, const ExponentForm& form) {
  if (variant.negativeAsZero && value < 0) return writeText(out, "0");
  if (std::isnan(value)) return writeText(out, kNotANumber);
  if (std::isinf(value)) return writeText(out, value > 0 ? kInfinity : kNegativeInfinity);
  if (std::fabs(value) < kFirstUnitFrom) return writeDecimal(out, value, variant.smallDecimals);
  return writeExponential(out, value, form.exponentStep, form.decimals);
}

std::string formatAnew(double value, const Variant& variant, Notation notation) {
  char text[kMaxTextLength];
  char* end = text;
  switch (notation) {
    case Notation::Myriad: end = writeNumber(text, value, variant); break;
    case Notation::Scientific: end = writeWithExponent(text, value, variant, kScientific); break;
    case Notation::Engineering: end = writeWithExponent(text, value, variant, kEngineering); break;
  }
  return std::string(text, end);
}

constexpr std::size_t kNotations = static_cast<std::size_t>(kLastNotation) + 1;

// One table per variant and notation: the same value has a different text in each.
template <const Variant& variant>
std::string format(double value) {
  thread_local RecentTexts<> recent[kNotations];
  const Notation notation = currentNotation();
  return recent[static_cast<std::size_t>(notation)].textOf(
      value, [notation](double v) { return formatAnew(v, variant, notation); });
}

}  // namespace

std::string DigitalConversionTool::FormatNumber(double value) { return format<kPlain>(value); }

std::string DigitalConversionTool::FormatNumberWithCombatRank(double value) { return format<kCombatRank>(value); }

std::string DigitalConversionTool::FormatNumberWithEquip(double value) { return format<kEquip>(value); }

}  // namespace lunhui
