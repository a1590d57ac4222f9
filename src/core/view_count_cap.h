#pragma once
// The cap on the ad boost's permanent view count: one view an hour since 24 September 2023 00:00,
// counted as the hours since 24 October 2023 00:00 plus 720, both at local midnight on the
// device's clock. The boost applies it; the developer calculator `Now` prints it.
#include "platform/date_time.h"

namespace lunhui {

inline constexpr double kViewCountCapExtraHours = 720;

// 24 October 2023 00:00 in the device's time zone.
DateTime ViewCountReference();
// The hours since the reference plus 720, rounded to an integer with halves to even; negative
// for a clock before 24 September 2023.
double ViewCountCap(DateTime now);

}  // namespace lunhui
