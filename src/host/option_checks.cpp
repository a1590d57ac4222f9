/*
 * Builds CLI11 validators that judge the text of an option. Each lambda answers an empty string to
 * accept, or the message to show; the text comes by reference but is left as it is.
 */
#include "host/option_checks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace lunhui::option_checks {

namespace {

// "nan" and "inf" can parse as a double, so a successful cast is not enough. The cast comes first
// because value means nothing until it succeeds.
bool readsAsFinite(const std::string& text, double& value) {
  return CLI::detail::lexical_cast(text, value) && std::isfinite(value);
}

}  // namespace

CLI::Validator finiteNumber() {
  return CLI::Validator(
      [](std::string& text) {
        double value = 0;
        return readsAsFinite(text, value) ? std::string() : "must be a finite number, not " + text;
      },
      "FINITE", "finite");
}

CLI::Validator positiveFiniteSeconds() {
  return CLI::Validator(
      [](std::string& text) {
        double value = 0;
        return readsAsFinite(text, value) && value > 0 ? std::string()
                                                       : "must be a positive finite number of seconds, not " + text;
      },
      "POSITIVE", "positive finite");
}

CLI::Validator unsignedDigits() {
  return CLI::Validator(
      [](std::string& text) {
        // all_of is true for an empty text, hence the separate test. isdigit needs the unsigned
        // char: a negative char is undefined behaviour.
        const bool digits =
            !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
        return digits ? std::string() : "must be a whole number of 0 or more, not " + text;
      },
      "", "digits");
}

}  // namespace lunhui::option_checks
