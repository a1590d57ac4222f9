/*
 * Keeps one Spell per kind of warning; warn() logs the line, counts it as held back, or starts a
 * new spell.
 */
#include "host/log_throttle.h"

#include <fmt/format.h>

#include "platform/log.h"

namespace lunhui {

LogThrottle::LogThrottle(std::chrono::steady_clock::duration window, int burst, Clock clock)
    : window_(window), burst_(burst), clock_(std::move(clock)) {}

void LogThrottle::warn(std::string_view kind, std::string_view message) {
  const auto now = clock_();
  auto it = spells_.find(kind);
  if (it == spells_.end()) it = spells_.emplace(std::string(kind), Spell{now}).first;
  Spell& spell = it->second;
  if (now - spell.start >= window_) {
    if (spell.heldBack > 0) {
      log::warn(fmt::format("{} ({} more lines like this were held back)", message, spell.heldBack));
      spell = Spell{now, 1, 0};
      return;
    }
    spell = Spell{now};
  }
  if (spell.lines < burst_) {
    ++spell.lines;
    log::warn(message);
  } else {
    ++spell.heldBack;
  }
}

}  // namespace lunhui
