#pragma once
// The game's own main screen assembly (MainAssembly, linked and ordered as the player runs it)
// with the built-in game data, over a virtual clock and an in-memory save, for the tests of the
// sublimation layer. The two soul tracks are fakes whose effects a test sets; every sacrifice
// ability (and every equipment's acting ability) stays locked, so that the sublimation
// abilities are the only ones that change the game.
#include <gtest/gtest.h>

#include <vector>

#include "ads/rewarded_ad_tool.h"
#include "bosses/bosses_module.h"
#include "combat/combat_module.h"
#include "prestige/prestige_module.h"
#include "shell/main_assembly.h"
#include "shell/shell_module.h"
#include "unit/combat/combat_fixture.h"

namespace lunhui::testing {

class FakeSoulTrack : public SoulTrackLink {
 public:
  double curEffect = 0;
  double CurEffect() const override { return curEffect; }
};

class SublimationFixture : public ::testing::Test, protected TestPlatform {
 protected:
  SublimationFixture();

  // Creation and activation of every object in screen order, then every start step.
  void build() { screen.build(); }
  // Sets the crystals through the controller, as the soul lamp and prayer do.
  void setCrystals(double value) { sublimation.SetSoulSPAR(value); }
  // Opens the soul page's sublimation tab, as the player does before pressing anything there
  // (the navigation shows only the battle page at the start).
  void openSublimationPage();
  // Opens the sublimation button, as the fall of the fifth void boss does, and presses it on
  // its page.
  bool pressSublimation();
  // Counts the sacrifices from here on.
  void countSacrifices() {
    countSacrifices_ = immo.OnImmo.subscribe([this] { ++sacrifices; });
  }
  int sacrifices = 0;
  // Starts an ordinary battle at rank 1 and lets the enemy die at the enemy's next beat, then
  // runs the settlement to its end step.
  void winOneBattle();

  GameData data = GameData::builtIn();
  FakeSoulTrack soulPrayer, soulLamp;
  RewardedAdTool noVideos{nullptr, {}};
  GameScreen screen{platform, data, noVideos, {.soulPrayer = &soulPrayer, .soulLamp = &soulLamp}};
  WidgetTree& widgets = screen.widgets;
  MainAssembly& assembly = screen.assembly;

  CombatModule& combat = assembly.combat();
  ShellModule& shell = assembly.shell();
  BossesModule& bosses = assembly.bosses();
  PrestigeModule& prestige = assembly.prestige();
  ImmoSystem& immo = prestige.immoSystem;
  RecurrentSystem& recurrent = prestige.recurrentSystem;
  ImmoAblity_OnBtnSetRank& oneButton = prestige.onBtnSetRank;
  ImmoAbility_FourCombatSpeed& fourCombatSpeed = prestige.fourCombatSpeed;
  ImmoAbility_StoneEffectPlus1& stoneEffectPlus1 = prestige.stoneEffectPlus1;  // never unlocks
  ImmoAbilty_Seckiller& seckiller = prestige.seckiller;
  SublimationSystem& sublimation = prestige.sublimationSystem;
  SublimationAbilities& abilities = prestige.sublimationAbilities;

  Player& player = combat.player;
  Enemy& enemy = combat.enemy;
  BattleSystem& battle = combat.battleSystem;
  BOSSSystem& ladder = bosses.ladder;

 private:
  Subscription countSacrifices_;
};

}  // namespace lunhui::testing
