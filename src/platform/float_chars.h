#pragma once
// std::to_chars and std::from_chars of floating-point numbers, in every form the game uses.
// libstdc++ has them; the older libc++ of Debian's emscripten has only their integer forms, so
// there the same texts are made with {fmt} (shortest round trip, exact digits) and read with
// strtod, keeping the standard functions' rules: no leading blanks or '+', no hex form.
#include <charconv>

namespace lunhui {

// The shortest text that reads back to the same value, fixed or scientific, whichever is
// shorter (fixed on a tie).
std::to_chars_result toChars(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, float value);
// The shortest round trip in the given form (fixed or scientific).
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format);
// `precision` digits after the point in the given form (fixed or scientific).
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format, int precision);
std::from_chars_result fromChars(const char* first, const char* last, double& value);

// The same made with {fmt} and strtod, whatever the standard library has: what the functions
// above are where it lacks them. Built everywhere, so that it is tested against the standard.
namespace portable {
std::to_chars_result toChars(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, float value);
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format, int precision);
std::from_chars_result fromChars(const char* first, const char* last, double& value);
}  // namespace portable

}  // namespace lunhui
