#pragma once
// A local date and time as the save store keeps it: milliseconds since 1970-01-01 00:00 UTC.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lunhui {

struct DateTime {
  std::int64_t millisecondsSinceEpoch = 0;

  static DateTime now();
  // ISO 8601 in UTC, e.g. "2026-12-22T21:54:22.123Z".
  std::string toText() const;
  static std::optional<DateTime> fromText(std::string_view text);
  // The time in the device's time zone, as strftime writes `format` ("%Y-%m-%d %H:%M:%S").
  std::string localText(const char* format) const;
  // Midnight at the start of a day in the device's time zone.
  static DateTime localMidnight(int year, int month, int day);

  double secondsSince(const DateTime& earlier) const {
    return static_cast<double>(millisecondsSinceEpoch - earlier.millisecondsSinceEpoch) / 1000.0;
  }
  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

}  // namespace lunhui
