#pragma once
// The texts of the game's large numbers, in the Chinese myriad units: 万 (10^4), 亿 (10^8), 兆,
// 京, 垓, 秭, 穰, 沟, 涧, 正, 载, 极 (10^48), each 10^4 times the one before.
//
//   FormatNumber(123456)               "12.35万"
//   FormatNumberWithCombatRank(-3)     "-3"
//   FormatNumberWithEquip(155000)      "16万"
//   FormatNumber(1.5e57)               "15.00亿极"
//
// Below 10^5 a value is shown in full, so 万 always carries at least two digits (10.00万).
// From 10^5 the first unit whose range holds the value divides it. At 10^52 and beyond the
// value divided by 10^48 is formatted again, all rules from the start, followed by one more
// 极. Ranges are chosen on the value before rounding, so 99,999,999 shows as 10000.00万.
//
// The variants:
//                               below 10^5   with a unit   negative values
//   FormatNumber                "0.0"        "0.00"        "0"
//   FormatNumberWithCombatRank  "0"          "0.00"        shown in full with a minus sign
//   FormatNumberWithEquip       "0"          "0"           shown in full with a minus sign
//
// Rounding is described in decimal_text.h: 15 significant digits, then halves away from zero.
//
// Written in the notation the player chose (core/number_notation.h): the myriad units above, or
// from 10^5 on a mantissa and exponent, scientific (1.23e5, two decimals) or engineering
// (123.5e3, one decimal, the exponent a multiple of 3), the same in every variant. Below 10^5
// every notation writes the value as the myriad form does, and so do negatives: FormatNumber
// shows "0", the others "-1.23e5" from -10^5 on.
//
// Values no arithmetic of the game should make still end in a text a player can read:
// infinity shows as "∞" (and as "-∞" where negatives are shown), and not-a-number as "--",
// the dash that tables use for a value that is not there.
#include <string>

namespace lunhui {

class DigitalConversionTool {
 public:
  DigitalConversionTool() = delete;

  static std::string FormatNumber(double value);
  static std::string FormatNumberWithCombatRank(double value);
  static std::string FormatNumberWithEquip(double value);
};

}  // namespace lunhui
