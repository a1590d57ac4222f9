/*
 * Turns floating-point numbers into text and back, through the standard library where its feature
 * macro says it can, otherwise through the portable functions, which are compiled either way. The
 * portable writer lets {fmt} find the shortest digits, splits them into sign, digits and exponent,
 * lays them out again as fixed or scientific, and copies the result into the caller's buffer. The
 * reader hands strtod a terminated copy and maps the end it reports back to the caller's range.
 */
#include "platform/float_chars.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <version>

namespace lunhui::portable {

namespace {

// Writes all of the text or none of it: when it does not fit, the buffer is untouched and the
// result points at last. No terminating zero is added.
std::to_chars_result copyOut(char* first, char* last, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// A finite value as 0.d₁d₂…dₙ × 10^exponent with the fewest digits that read back to it.
struct ShortestDigits {
  // Kept apart from the digits so that negative zero, which has none, still prints as -0.
  bool negative = false;
  std::string digits;  // no leading or trailing zeros; "" for zero
  // Counts from a point placed before the first digit: 123.45 is "12345" with 3, and 0.001 is "1"
  // with -2.
  int exponent = 0;
};

// {fmt} writes the shortest digits in a form of its own choosing; only the digits and the
// place of the point are taken from it.
ShortestDigits shortestDigits(const std::string& text) {
  ShortestDigits out;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    out.negative = true;
    ++i;
  }
  int pointAt = -1;
  std::string digits;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] == '.') pointAt = static_cast<int>(digits.size());
    else digits.push_back(text[i]);
  }
  // The text after 'e' carries its own sign, which atoi reads; without an 'e' the exponent is 0.
  int exponent = i < text.size() ? std::atoi(text.c_str() + i + 1) : 0;
  if (pointAt < 0) pointAt = static_cast<int>(digits.size());
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  // Zero returns here with its sign, no digits and exponent 0; both layouts check for the empty
  // digits.
  if (firstNonZero == std::string::npos) return out;
  const std::size_t lastNonZero = digits.find_last_not_of('0');
  out.digits = digits.substr(firstNonZero, lastNonZero - firstNonZero + 1);
  // For "1.5e-07" the point is after 1 digit, no zeros lead and the exponent is -7, so 1 - 0 - 7 =
  // -6: 0.15 × 10^-6.
  out.exponent = pointAt - static_cast<int>(firstNonZero) + exponent;
  return out;
}

std::string scientificText(const ShortestDigits& d) {
  std::string out = d.negative ? "-" : "";
  const std::string digits = d.digits.empty() ? "0" : d.digits;
  // One digit stands before the point here, so the exponent is one less than in the 0.d form:
  // 123.45 has 3 and becomes 1.2345e+02.
  const int exponent = d.digits.empty() ? 0 : d.exponent - 1;
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  out += fmt::format("e{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out;
}

std::string fixedText(const ShortestDigits& d) {
  std::string out = d.negative ? "-" : "";
  const int count = static_cast<int>(d.digits.size());
  if (count == 0) return out + "0";
  // Digits "15" with exponent -6 give six zeros after the point: 0.00000015.
  if (d.exponent <= 0) return out + "0." + std::string(static_cast<std::size_t>(-d.exponent), '0') + d.digits;
  // The point falls at or after the last digit: "12" with exponent 5 gives 12000. Otherwise it
  // falls between digits, as in 123.45.
  if (d.exponent >= count) return out + d.digits + std::string(static_cast<std::size_t>(d.exponent - count), '0');
  return out + d.digits.substr(0, static_cast<std::size_t>(d.exponent)) + "." +
         d.digits.substr(static_cast<std::size_t>(d.exponent));
}

// A whole number beyond its shortest digits is written in full, with the exact digits of its
// binary value rather than zeros (1e23 is 99999999999999991611392); as long either way.
template <class Float>
std::string fixedTextOf(const ShortestDigits& digits, Float value) {
  if (digits.exponent > static_cast<int>(digits.digits.size())) return fmt::format("{:.0f}", value);
  return fixedText(digits);
}

// One flag set alone forces that form; equal flags let the shorter text win. Infinity and nan
// leave before the digits are split, since their letters would be taken for digits.
template <class Float>
std::to_chars_result shortest(char* first, char* last, Float value, bool fixed, bool scientific) {
  const std::string text = fmt::format("{}", value);
  if (!std::isfinite(value)) return copyOut(first, last, text);
  const ShortestDigits digits = shortestDigits(text);
  if (fixed && !scientific) return copyOut(first, last, fixedTextOf(digits, value));
  if (scientific && !fixed) return copyOut(first, last, scientificText(digits));
  const std::string s = scientificText(digits);
  // The lengths compared are those of the zero-padded form, even when the exact digits are then
  // written. 10000 ties with 1e+04 and stays fixed; 100000 is longer than 1e+05 and becomes
  // scientific.
  if (fixedText(digits).size() <= s.size()) return copyOut(first, last, fixedTextOf(digits, value));
  return copyOut(first, last, s);
}

}  // namespace

std::to_chars_result toChars(char* first, char* last, double value) { return shortest(first, last, value, true, true); }
// Stays a float all the way to {fmt}: 0.1f prints as 0.1, while widened to double it would need
// 0.10000000149011612.
std::to_chars_result toChars(char* first, char* last, float value) { return shortest(first, last, value, true, true); }

std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format) {
  return shortest(first, last, value, format == std::chars_format::fixed, format == std::chars_format::scientific);
}

std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format, int precision) {
  if (format == std::chars_format::fixed) return copyOut(first, last, fmt::format("{:.{}f}", value, precision));
  return copyOut(first, last, fmt::format("{:.{}e}", value, precision));
}

// On every error value keeps what it held, so a caller may set a default beforehand.
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
  const std::string_view text(first, static_cast<std::size_t>(last - first));
  // strtod would skip blanks, take a '+' and read hex; std::from_chars does none of these.
  if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())))
    return {first, std::errc::invalid_argument};
  // strtod needs a terminating zero, which the caller's range need not have.
  std::string copy(text);
  // Cutting at the x makes "0x1p3" read as 0 and stop at the x, instead of as a hex number.
  if (const std::size_t x = copy.find_first_of("xX"); x != std::string::npos) copy.resize(x);
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would be
  // mistaken for its own.
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(copy.c_str(), &end);
  if (end == copy.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - copy.c_str());
  // ERANGE may also come with a tiny but nonzero result, which is kept. Only overflow to infinity
  // and underflow to zero are errors; a written "inf" sets no ERANGE and is accepted.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

}  // namespace lunhui::portable


namespace lunhui {

#if defined(__cpp_lib_to_chars)
std::to_chars_result toChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::to_chars_result toChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format) {
  return std::to_chars(first, last, value, format);
}
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format, int precision) {
  return std::to_chars(first, last, value, format, precision);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
#else
// The qualifier is needed: a plain toChars here would call this same function without end.
std::to_chars_result toChars(char* first, char* last, double value) { return portable::toChars(first, last, value); }
std::to_chars_result toChars(char* first, char* last, float value) { return portable::toChars(first, last, value); }
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format) {
  return portable::toChars(first, last, value, format);
}
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format, int precision) {
  return portable::toChars(first, last, value, format, precision);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
  return portable::fromChars(first, last, value);
}
#endif

}  // namespace lunhui
