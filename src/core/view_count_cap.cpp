/*
 * Converts the seconds since a fixed local midnight into hours, then into a rounded cap.
 */
#include "core/view_count_cap.h"

#include <cmath>

namespace lunhui {

DateTime ViewCountReference() { return DateTime::localMidnight(2023, 10, 24); }

namespace {
double HoursSinceViewCountReference(DateTime now) { return now.secondsSince(ViewCountReference()) / 3600.0; }
}  // namespace

// nearbyint follows the current rounding mode; by default, half an hour past the reference gives
// 720.5, hence 720.
double ViewCountCap(DateTime now) { return std::nearbyint(HoursSinceViewCountReference(now) + kViewCountCapExtraHours); }

}  // namespace lunhui
