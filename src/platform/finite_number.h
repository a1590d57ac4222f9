#pragma once
// Growing quantities never become infinite or undefined: where the game's arithmetic overflows,
// the value stays at the largest finite number of its sign, and a step that has no result (nan,
// from an infinity met on the way) leaves the value as it was. The store holds what the setters
// keep, so the page, the save and a restart all show the same number.
namespace lunhui {

// An infinity as the largest finite double of its sign; any other value as it is.
double saturated(double value);

// The value a quantity holding `previous` takes when a step makes it `next`.
double finiteStep(double previous, double next);

}  // namespace lunhui
