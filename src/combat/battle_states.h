#pragma once

namespace lunhui {

// The combat state, stored as its number.
enum class BattleStates { BattleState = 0, BOSSBattleState = 1, VoidBOSSState = 2, SoulLampBOSSState = 3, StopState = 4 };

}  // namespace lunhui
