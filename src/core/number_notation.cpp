/*
 * Keeps one notation per thread, each starting at Myriad, and maps a notation to its fixed name.
 */
#include "core/number_notation.h"

namespace lunhui {
namespace {
thread_local Notation current = Notation::Myriad;
}  // namespace

Notation currentNotation() { return current; }
void setCurrentNotation(Notation notation) { current = notation; }

std::string_view notationName(Notation notation) {
  switch (notation) {
    case Notation::Myriad: return "myriad";
    case Notation::Scientific: return "scientific";
    case Notation::Engineering: return "engineering";
  }
  // Reached only by a number outside the enumerators, such as 7.
  return "myriad";
}

}  // namespace lunhui
