#include "core/plain_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/recent_texts.h"
#include "platform/float_chars.h"

namespace lunhui {

namespace {

std::string ShortestFixed(double value) {
  // The longest fixed text of a double is the 309 digits of its largest value plus a sign; the
  // smallest subnormals need some 330 decimals more.
  char buffer[800];
  auto [end, ec] = toChars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (ec != std::errc{}) return "--";
  return std::string(buffer, end);
}

const char* NonFiniteText(double value) {
  if (std::isnan(value)) return "--";
  return value > 0 ? "∞" : "-∞";
}

// The value rounded to `digits` significant decimal digits.
double RoundSignificant(double value, int digits) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
  return std::strtod(buffer, nullptr);
}

// A double's text: 15 significant digits; a float's: the 7 it holds.
std::string Plain(double value, int digits) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const double rounded = RoundSignificant(value, digits);
  return ShortestFixed(rounded == 0 ? 0.0 : rounded);  // no "-0"
}

}  // namespace

std::string PlainNumber(double value) {
  thread_local RecentTexts<256> recent;
  return recent.textOf(value, [](double v) { return Plain(v, 15); });
}

// A float widened to a double keeps its value, so the table of floats is keyed by the double.
std::string PlainNumber(float value) {
  thread_local RecentTexts<256> recent;
  return recent.textOf(static_cast<double>(value), [](double v) { return Plain(v, 7); });
}

}  // namespace lunhui
