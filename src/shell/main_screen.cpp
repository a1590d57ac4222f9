/*
 * Builds the assembly over the screen's own widget tree and reaches four controllers through its
 * combat and prestige modules, whose types the header only forward-declares.
 */
#include "shell/main_screen.h"

#include "combat/combat_module.h"
#include "prestige/prestige_module.h"

namespace lunhui {

MainScreen::MainScreen(Platform& platform, const GameData& data, RewardedAdTool* rewardedAdTool)
    : assembly_(platform, data, widgets_, rewardedAdTool) {}

MainScreen::~MainScreen() = default;

BattleSystem& MainScreen::battleSystem() { return combat().battleSystem; }
Player& MainScreen::player() { return combat().player; }
Enemy& MainScreen::enemy() { return combat().enemy; }
RecurrentSystem& MainScreen::recurrentSystem() { return prestige().recurrentSystem; }

}  // namespace lunhui
