/*
 * Checks schedule text with PlaySchedule's own parser as the command line is read.
 */
#include "autoplay/autoplay_options.h"

#include "autoplay/autoplay_schedule.h"

namespace lunhui::option_checks {

CLI::Validator playSchedule() {
  return CLI::Validator(
      [](std::string& text) {
        // CLI11 takes an empty string as valid, other text as the error.
        return PlaySchedule::parse(text) ? std::string()
                                         : "must be PLAY/AWAY with lengths such as 30m, 4h, 1h30m or 1d, not " + text;
      },
      "PLAY/AWAY", "schedule");
}

}  // namespace lunhui::option_checks
