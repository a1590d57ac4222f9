#pragma once
// The texts of the numbers formatted last, so that a number the screen shows again and again
// (every stat text is written anew after each change of any stat) is formatted once. A small
// table indexed by the value's bits; a slot holds the last value that fell on it. Formatting is
// a pure function of the value, so a remembered text is the text.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace lunhui {

template <std::size_t Slots = 1024>
class RecentTexts {
  static_assert(std::has_single_bit(Slots), "the slot of a value is taken from the top bits of its hash");

 public:
  // The text of `value`: the remembered one, or make(value), remembered.
  template <class Make>
  const std::string& textOf(double value, Make&& make) {
    // memcpy rather than std::bit_cast, which the page build's standard library lacks.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Slot& slot = slots_[slotOf(bits)];
    if (!slot.filled || slot.bits != bits) {
      slot.text = make(value);
      slot.bits = bits;
      slot.filled = true;
    }
    return slot.text;
  }

 private:
  struct Slot {
    std::uint64_t bits = 0;
    bool filled = false;
    std::string text;
  };

  static std::size_t slotOf(std::uint64_t bits) {
    // Fibonacci hashing: nearby values (which differ in their low bits) spread over the table.
    if constexpr (Slots == 1) {
      return 0;
    } else {
      constexpr int kShift = 64 - std::countr_zero(Slots);
      return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> kShift);
    }
  }

  std::array<Slot, Slots> slots_{};
};

}  // namespace lunhui
