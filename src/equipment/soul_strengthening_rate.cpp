/*
 * Steps a multiplier through a fixed table and shows it on a label. A press and a chosen value
 * both end in SetRate, which keeps number and text together.
 */
#include "equipment/soul_strengthening_rate.h"

#include <array>

#include "core/plain_number.h"

namespace lunhui {

namespace {

constexpr std::array<double, 4> kRates = {1, 10, 100, 1000};

bool IsRate(double rate) {
  for (double r : kRates)
    if (r == rate) return true;
  return false;
}

}  // namespace

void SoulStrengtheningRate::SetRate(double rate) {
  curRate = rate;
  if (RateBtnText != nullptr) RateBtnText->setText("X" + PlainNumber(rate));
}

void SoulStrengtheningRate::ChangeRate() {
  for (std::size_t i = 0; i < kRates.size(); ++i) {
    if (kRates[i] == curRate) {
      // The modulo wraps the last entry to the first: at 1000, i is 3 and (3 + 1) % 4 gives 0.
      SetRate(kRates[(i + 1) % kRates.size()]);
      return;
    }
  }
}

void SoulStrengtheningRate::ChangeRate(double rate) {
  if (IsRate(rate)) SetRate(rate);
}

void SoulStrengtheningRate::create() {
  if (RateBtn != nullptr) click_ = RateBtn->onClick().subscribe([this] { ChangeRate(); });
  SetRate(1);
}

void SoulStrengtheningRate::destroy() { click_.reset(); }

}  // namespace lunhui
