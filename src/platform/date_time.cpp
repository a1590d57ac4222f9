/*
 * Converts a count of milliseconds since the Unix epoch to and from text. toText and fromText
 * share one UTC layout, so for years 0 to 9999 a written time parses back to the same count.
 * localText and localMidnight go through the process's time zone instead.
 */
#include "platform/date_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace lunhui {

DateTime DateTime::now() {
  using namespace std::chrono;
  return DateTime{duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()};
}

std::string DateTime::toText() const {
  using namespace std::chrono;
  const sys_time<milliseconds> t{milliseconds{millisecondsSinceEpoch}};
  // floor rounds down even before 1970, which keeps the time of day non-negative: -1 ms gives
  // 1969-12-31 and 23:59:59.999.
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss<milliseconds> time{t - day};
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
  return buffer;
}

std::optional<DateTime> DateTime::fromText(std::string_view text) {
  using namespace std::chrono;
  int y = 0;
  unsigned mo = 0, d = 0;
  int h = 0, mi = 0, s = 0, ms = 0;
  char z = 0;
  const std::string copy(text);
  int consumed = 0;
  // %n adds nothing to the eight conversions; comparing its count with the size rejects trailing
  // characters. Widths are maximums, so ".5Z" means 5 ms, not 500.
  if (std::sscanf(copy.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d.%3d%c%n", &y, &mo, &d, &h, &mi, &s, &ms, &z, &consumed) != 8 ||
      z != 'Z' || static_cast<std::size_t>(consumed) != copy.size())
    return std::nullopt;
  const year_month_day ymd{year{y}, month{mo}, day{d}};
  // Second 60 passes and carries over: 23:59:60.000 becomes midnight of the next day.
  if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60 || ms < 0 || ms > 999) return std::nullopt;
  const auto t = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
  return DateTime{t.time_since_epoch().count()};
}

std::string DateTime::localText(const char* format) const {
  const auto seconds = static_cast<std::time_t>(millisecondsSinceEpoch / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char buffer[64];
  // The length is 0 when the result does not fit, which gives an empty string.
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &local);
  return std::string(buffer, length);
}

DateTime DateTime::localMidnight(int year, int month, int day) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_isdst = -1;  // the zone's rule for that day
  return DateTime{static_cast<std::int64_t>(std::mktime(&local)) * 1000};
}

}  // namespace lunhui
