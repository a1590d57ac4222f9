/*
 * Holds portable::toChars and portable::fromChars to the behaviour of std::to_chars and
 * std::from_chars, with the standard library as the reference. Writing is compared as text, over
 * chosen values of both signs and random bit patterns, in the shortest, fixed and scientific
 * forms. Reading is compared by error code, by where parsing stopped and, on success, by value.
 */
#include "platform/float_chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace lunhui {
namespace {

// The values where the forms differ: zeros, the ends of the range, subnormals, the point where
// fixed and scientific are equally long, powers of ten, and numbers of the game.
const double kValues[] = {
    0.0, -0.0, 1.0, -1.5, 0.1, 0.30000000000000004, 100.0, 1e15, 1e16, 1e20, 1.2345678901234568e17,
    123456.0, 1e-5, 0.0001, 1e-7, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 3.14159, 2.5e-3,
    1e21, 1e22, 1e23, 9007199254740993.0, 12345678.9, -987654321.125, 0.5, 7e-10,
};

// Runs either library's writer through one buffer. 1024 characters are enough for the longest text
// asked for here: the largest double in fixed form with 17 decimals takes 309 digits, a point and
// 17 more, plus a sign.
template <class Format>
std::string standardText(double value, Format format) {
  char buffer[1024];
  auto [end, ec] = format(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(ec, std::errc());
  return std::string(buffer, end);
}

void expectSameTexts(double value) {
  SCOPED_TRACE(standardText(value, [](char* f, char* l, double v) { return std::to_chars(f, l, v); }));
  auto same = [&](auto standard, auto ours) { EXPECT_EQ(standardText(value, ours), standardText(value, standard)); };
  same([](char* f, char* l, double v) { return std::to_chars(f, l, v); },
       [](char* f, char* l, double v) { return portable::toChars(f, l, v); });
  same([](char* f, char* l, double v) { return std::to_chars(f, l, static_cast<float>(v)); },
       [](char* f, char* l, double v) { return portable::toChars(f, l, static_cast<float>(v)); });
  for (auto format : {std::chars_format::fixed, std::chars_format::scientific}) {
    same([format](char* f, char* l, double v) { return std::to_chars(f, l, v, format); },
         [format](char* f, char* l, double v) { return portable::toChars(f, l, v, format); });
    for (int precision : {0, 3, 17})
      same([=](char* f, char* l, double v) { return std::to_chars(f, l, v, format, precision); },
           [=](char* f, char* l, double v) { return portable::toChars(f, l, v, format, precision); });
  }
}

TEST(FloatChars, TheFallbackWritesWhatTheStandardWrites) {
  for (double value : kValues) {
    expectSameTexts(value);
    expectSameTexts(-value);
  }
  // The fixed seed gives the same patterns in each run. Raw bits spread the values over the whole
  // exponent range, which a uniform distribution of doubles would not; patterns that are infinite
  // or NaN are skipped.
  std::mt19937_64 bits(7);
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t pattern = bits();
    double value = 0;
    std::memcpy(&value, &pattern, sizeof value);
    if (std::isfinite(value)) expectSameTexts(value);
  }
}

TEST(FloatChars, TheExactDigitsOfADoubleAreAllWritten) {
  // One digit, the point, 766 decimals and the exponent "e-01" make 772 characters, so 800 hold
  // the text.
  char ours[800], standard[800];
  const double value = 0.1;
  auto a = portable::toChars(ours, ours + sizeof ours, value, std::chars_format::scientific, 766);
  auto b = std::to_chars(standard, standard + sizeof standard, value, std::chars_format::scientific, 766);
  EXPECT_EQ(std::string(ours, a.ptr), std::string(standard, b.ptr));
}

TEST(FloatChars, ATooSmallBufferIsReportedAsTheStandardDoes) {
  // The shortest text, "123456.5", has 8 characters and cannot fit in 4.
  char buffer[4];
  EXPECT_EQ(portable::toChars(buffer, buffer + sizeof buffer, 123456.5).ec, std::errc::value_too_large);
}

TEST(FloatChars, TheFallbackReadsWhatTheStandardReads) {
  struct Case {
    const char* text;
  };
  const Case cases[] = {{"0"}, {"-0"}, {"1.5"}, {"5e-324"}, {"1e308"}, {"1e309"}, {"1e-400"}, {"inf"}, {"-inf"},
                        {"nan"}, {"+1"}, {" 1"}, {""}, {"0x10"}, {"1.5abc"}, {"."}, {"e5"}, {"-"}, {"12e"},
                        {"0.30000000000000004"}, {"1E5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::size_t length = std::strlen(c.text);
    // Both start from the same value, which no case contains, so a reader that reports success
    // without storing a result shows up.
    double standardValue = -7, ourValue = -7;
    auto standard = std::from_chars(c.text, c.text + length, standardValue);
    auto ours = portable::fromChars(c.text, c.text + length, ourValue);
    EXPECT_EQ(ours.ec, standard.ec);
    // The stopping point matters for partly numeric text: "1.5abc" ends after 3 characters, and
    // "12e" after 2 because an exponent without digits is not consumed.
    EXPECT_EQ(ours.ptr - c.text, standard.ptr - c.text);
    if (standard.ec != std::errc()) continue;
    // NaN is unequal to itself, so EXPECT_EQ would fail even when both readers agree.
    if (std::isnan(standardValue)) {
      EXPECT_TRUE(std::isnan(ourValue));
    } else {
      EXPECT_EQ(ourValue, standardValue);
    }
  }
}

}  // namespace
}  // namespace lunhui
