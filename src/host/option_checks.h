#pragma once
// Checks of the command line's numbers that CLI11's own validators miss: its Range lets nan
// through (every comparison with nan is false), and its reader of an unsigned number takes "-5"
// as 2^64 - 5.
#include <CLI/CLI.hpp>

namespace lunhui::option_checks {

// A finite number (nan and the infinities refused); its range is checked apart.
CLI::Validator finiteNumber();
// A length of time: finite and above zero.
CLI::Validator positiveFiniteSeconds();
// A whole number written with digits only, no sign.
CLI::Validator unsignedDigits();

}  // namespace lunhui::option_checks
