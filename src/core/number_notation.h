#pragma once
// How the game writes its large numbers, the player's choice on the settings page: in the
// myriad units (万进, the default: 12.35万), scientific (1.23e45) or engineering (123.4e42, the
// exponent a multiple of 3). Only the texts change; every stored value stays as it is.
//
// The choice is held per thread, the game's thread: the formatter has no game to ask. The
// settings component of each main screen applies its stored choice in its activation step,
// the first of the screen, so every text of that screen follows it.
#include <cstdint>
#include <string_view>

namespace lunhui {

// Stored as its number.
enum class Notation : std::int32_t { Myriad = 0, Scientific = 1, Engineering = 2 };
inline constexpr Notation kLastNotation = Notation::Engineering;

Notation currentNotation();
void setCurrentNotation(Notation notation);

// The name the page client knows it by: "myriad", "scientific", "engineering".
std::string_view notationName(Notation notation);

}  // namespace lunhui
