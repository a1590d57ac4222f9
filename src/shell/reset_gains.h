#pragma once
// What each of the three resets gives, as the player reads it: the confirmation before a reset
// says it, the note after one repeats it. Each number is in the format its own page shows it in.
#include <string>

namespace lunhui {

class RecurrentSystem;
class ImmoSystem;
class SublimationSystem;

// "轮回点 +12.0", followed by the bonuses the bought level adds ("，灵魂等级成长性+3.0%，最终伤害结算+3.0%").
std::string RecurrentGainText(const RecurrentSystem& recurrent);
// "灵魂原型 +3".
std::string SacrificeGainText(const ImmoSystem& immo);
// "灵魂结晶 +40".
std::string SublimationGainText(const SublimationSystem& sublimation);

}  // namespace lunhui
