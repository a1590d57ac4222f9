#include "core/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/float_chars.h"

namespace lunhui {
namespace {

constexpr int kSignificantDigits = 15;

// A non-negative decimal 0.d[0]d[1]...d[count-1] × 10^pointPosition; digits are '0' to '9'.
// pointPosition is also the number of digits before the decimal point.
struct Digits {
  char d[24];
  int count = 0;
  int pointPosition = 0;
};

// Reads "d.ddde±xx" as written by toChars in scientific form.
Digits parseScientific(const char* text, const char* end) {
  Digits digits;
  const char* p = text;
  for (; p != end && *p != 'e'; ++p)
    if (*p != '.') digits.d[digits.count++] = *p;
  ++p;  // 'e'
  const bool negativeExponent = *p == '-';
  ++p;  // the exponent's sign is always written
  int exponent = 0;
  for (; p != end; ++p) exponent = exponent * 10 + (*p - '0');
  digits.pointPosition = (negativeExponent ? -exponent : exponent) + 1;
  return digits;
}

// The shortest digits that read back as the same double (at most 17).
Digits shortestDigits(double magnitude) {
  char text[32];
  const auto result = toChars(text, text + sizeof text, magnitude, std::chars_format::scientific);
  return parseScientific(text, result.ptr);
}

// The 16th significant digit of the exact binary value, for the one case where the shortest
// digits cannot tell which side of a half the value lies on. The exact expansion of a double
// has at most 767 significant digits.
char exactSixteenthDigit(double magnitude) {
  char text[800];
  toChars(text, text + sizeof text, magnitude, std::chars_format::scientific, 766);
  return text[16];  // "d.ddd...": the first digit, the point, then the 2nd to 16th digits
}

// Adds one unit in the last kept place; a carry out of the first digit shifts the point.
void roundUp(Digits& digits) {
  for (int i = digits.count - 1; i >= 0; --i) {
    if (digits.d[i] != '9') {
      ++digits.d[i];
      return;
    }
    digits.d[i] = '0';
  }
  // All nines (or nothing kept): 0.999 × 10^p becomes 0.1 × 10^(p+1).
  if (digits.count == 0) digits.count = 1;
  digits.d[0] = '1';
  ++digits.pointPosition;
}

// Keeps the first `keep` digits, halves away from zero: the first dropped digit decides alone.
void keepDigits(Digits& digits, int keep, char firstDropped) {
  digits.count = keep;
  if (firstDropped >= '5') roundUp(digits);
}

// The shortest digits lie within half a unit in the last place of the exact value; rounding
// them to 15 digits gives the exact value's rounding, because 15-digit decimals are spaced
// wider than doubles, unless they are exactly 16 digits ending in 5: that is the half-way
// point, and the exact value may lie just below it.
void roundToSignificantDigits(Digits& digits, double magnitude) {
  if (digits.count <= kSignificantDigits) return;
  char firstDropped = digits.d[kSignificantDigits];
  if (digits.count == kSignificantDigits + 1 && firstDropped == '5') firstDropped = exactSixteenthDigit(magnitude);
  keepDigits(digits, kSignificantDigits, firstDropped);
}

void roundToDecimals(Digits& digits, int decimals) {
  const int keep = digits.pointPosition + decimals;
  if (keep >= digits.count) return;
  if (keep < 0) {
    // Even the first digit lies below the last shown place's half: the result is zero.
    digits.count = 0;
    return;
  }
  keepDigits(digits, keep, digits.d[keep]);
}

bool isZero(const Digits& digits) {
  for (int i = 0; i < digits.count; ++i)
    if (digits.d[i] != '0') return false;
  return true;
}

// The digit at a place counted from the first significant one; places outside the kept digits
// are zeros.
char digitAt(const Digits& digits, int place) {
  return place >= 0 && place < digits.count ? digits.d[place] : '0';
}

char* writeDigits(char* out, const Digits& digits, int decimals) {
  if (digits.pointPosition <= 0) {
    *out++ = '0';
  } else {
    for (int place = 0; place < digits.pointPosition; ++place) *out++ = digitAt(digits, place);
  }
  if (decimals > 0) {
    *out++ = '.';
    for (int place = digits.pointPosition; place < digits.pointPosition + decimals; ++place)
      *out++ = digitAt(digits, place);
  }
  return out;
}

// The largest multiple of `step` at or below `exponent`.
int floorToMultiple(int exponent, int step) {
  const int remainder = ((exponent % step) + step) % step;
  return exponent - remainder;
}

char* writeExponent(char* out, int exponent) {
  *out++ = 'e';
  return std::to_chars(out, out + 8, exponent).ptr;
}

}  // namespace

char* writeExponential(char* out, double value, int exponentStep, int decimals) {
  const double magnitude = std::fabs(value);
  Digits digits = shortestDigits(magnitude);
  roundToSignificantDigits(digits, magnitude);
  int exponent = floorToMultiple(digits.pointPosition - 1, exponentStep);
  digits.pointPosition -= exponent;
  roundToDecimals(digits, decimals);
  if (digits.pointPosition > exponentStep) {  // rounded up to 10^exponentStep
    digits.pointPosition -= exponentStep;
    exponent += exponentStep;
  }
  if (std::signbit(value) && !isZero(digits)) *out++ = '-';
  out = writeDigits(out, digits, decimals);
  return writeExponent(out, exponent);
}

char* writeDecimal(char* out, double value, int decimals) {
  const double magnitude = std::fabs(value);
  Digits digits = shortestDigits(magnitude);
  roundToSignificantDigits(digits, magnitude);
  roundToDecimals(digits, decimals);
  if (std::signbit(value) && !isZero(digits)) *out++ = '-';
  return writeDigits(out, digits, decimals);
}

}  // namespace lunhui
