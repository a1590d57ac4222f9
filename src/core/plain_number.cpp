#include "core/plain_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lunhui {

namespace {

template <class T>
std::string ShortestFixed(T value) {
  // The longest fixed text of a double is the 309 digits of its largest value plus a sign; the
  // smallest subnormals need some 330 decimals more.
  char buffer[800];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (ec != std::errc{}) return "--";
  return std::string(buffer, end);
}

template <class T>
const char* NonFiniteText(T value) {
  if (std::isnan(value)) return "--";
  return value > 0 ? "∞" : "-∞";
}

// The value rounded to 15 significant decimal digits.
double Round15(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.14e", value);
  return std::strtod(buffer, nullptr);
}

}  // namespace

std::string PlainNumber(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const double rounded = Round15(value);
  return ShortestFixed(rounded == 0 ? 0.0 : rounded);  // no "-0"
}

std::string PlainNumber(float value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  return ShortestFixed(value == 0 ? 0.0f : value);
}

}  // namespace lunhui
