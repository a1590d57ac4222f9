#pragma once
// Reads back the numbers the game shows: "84.3", "20.00亿", "15.00亿极", "-3", "x12". The
// automated player reads the screen as a person does, so it needs the inverse of the game's
// number texts (core/digital_conversion_tool.h).
#include <optional>
#include <string_view>

namespace lunhui {

// The number at the start of `text` (after leading spaces and an "x"), with its myriad units;
// nothing if no digit starts it. "∞" is infinity; "--" (no value) is nothing.
std::optional<double> readShownNumber(std::string_view text);
// The number that follows the first `prefix` in `text`, e.g. numberAfter(detail, "攻击: ").
std::optional<double> numberAfter(std::string_view text, std::string_view prefix);

}  // namespace lunhui
