/*
 * Turns a shown number text back into a double: the digits are parsed first, then the units behind
 * them are multiplied in. Text after the last known unit is ignored.
 */
#include "autoplay/shown_number.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace lunhui {
namespace {

struct Unit {
  std::string_view text;
  double factor;
};

// The units of the game's number texts, 万 (10^4) to 极 (10^48).
constexpr Unit kUnits[] = {{"万", 1e4}, {"亿", 1e8},  {"兆", 1e12}, {"京", 1e16}, {"垓", 1e20}, {"秭", 1e24},
                           {"穰", 1e28}, {"沟", 1e32}, {"涧", 1e36}, {"正", 1e40}, {"载", 1e44}, {"极", 1e48}};

// Multiplies by every unit that follows (a text of 10^52 and more carries two: "15.00亿极").
double applyUnits(double value, std::string_view rest) {
  // Each round takes one unit off the front and stops when none fits: "15.00亿极" gives 15 × 1e8 ×
  // 1e48 = 1.5e57.
  for (bool found = true; found && !rest.empty();) {
    found = false;
    for (const Unit& unit : kUnits) {
      if (rest.starts_with(unit.text)) {
        value *= unit.factor;
        rest.remove_prefix(unit.text.size());
        found = true;
        break;
      }
    }
  }
  return value;
}

}  // namespace

std::optional<double> readShownNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == 'x')) text.remove_prefix(1);
  if (text.starts_with("∞")) return std::numeric_limits<double>::infinity();
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan", which isfinite turns away; infinity comes only from
  // "∞" above.
  if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return applyUnits(value, text.substr(static_cast<std::size_t>(end - text.data())));
}

// Only the first occurrence is tried, even if no number follows it and a later one would have one.
std::optional<double> numberAfter(std::string_view text, std::string_view prefix) {
  const auto at = text.find(prefix);
  if (at == std::string_view::npos) return std::nullopt;
  return readShownNumber(text.substr(at + prefix.size()));
}

}  // namespace lunhui
