#pragma once
// `lunhui autoplay`: a fresh game (or the save in --data-dir) played by the automated player
// with the sensible rules, and its pace report.
#include <ostream>

#include "autoplay/autoplay_options.h"
#include "autoplay/pace_report.h"

namespace lunhui {

// Plays options.hours of game time (or until options.until is reached); writes a progress line
// to `progress` every game hour when given.
PaceReport playAutomatically(const AutoplayOptions& options, std::ostream* progress = nullptr);

}  // namespace lunhui
