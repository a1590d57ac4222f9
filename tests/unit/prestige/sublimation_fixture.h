#pragma once
// A battle screen with the real sublimation layer: the combat and shell modules, the
// reincarnation controller, the sacrifice controller, the boss module (the ladder), the
// sublimation controller with every sublimation ability and its page, and the three sacrifice
// abilities that sublimation abilities unlock, over a virtual clock and an in-memory save. The
// two soul tracks are fakes whose effects a test sets. The sublimation controller comes after the combat controller
// in the screen order, the latest place it could have, so that loading tests see the worst case.
#include <gtest/gtest.h>

#include <vector>

#include "bosses/bosses_module.h"
#include "unit/combat/combat_fixture.h"
#include "prestige/immo_abilities.h"
#include "prestige/immo_ability_seckiller.h"
#include "prestige/immo_system.h"
#include "prestige/sublimation_page.h"
#include "prestige/sublimation_system.h"

namespace lunhui::testing {

class FakeSoulTrack : public SoulTrackLink {
 public:
  double curEffect = 0;
  double CurEffect() const override { return curEffect; }
};

class SublimationFixture : public ::testing::Test, protected TestPlatform {
 protected:
  SublimationFixture();
  ~SublimationFixture() override;

  // Creation and activation of every object in screen order, then every start step.
  void build();
  // Sets the crystals through the controller, as the soul lamp and prayer do.
  void setCrystals(double value) { sublimation.SetSoulSPAR(value); }
  // Opens the sublimation button, as the fall of the fifth void boss does, and presses it.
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
  WidgetTree widgets;
  ImmoSystem immo{store};
  FakeSoulTrack soulPrayer, soulLamp;

  CombatModule combat{platform, data};
  ShellModule shell{platform, data, widgets};
  BossesModule bosses{platform, data};
  RecurrentSystem recurrent{loop, store};
  ImmoAblity_OnBtnSetRank oneButton{loop};
  ImmoAbility_FourCombatSpeed fourCombatSpeed;
  ImmoAbility_StoneEffectPlus1 stoneEffectPlus1;  // never unlocks
  ImmoAbilty_Seckiller seckiller{loop};
  SublimationSystem sublimation{store};
  SublimationAbilities abilities{loop};

  Player& player = combat.player;
  Enemy& enemy = combat.enemy;
  BattleSystem& battle = combat.battleSystem;
  BOSSSystem& ladder = bosses.ladder;

 private:
  void buildWidgets();
  void link();
  Subscription countSacrifices_;
  std::vector<Component*> order_;
  bool built_ = false;
};

}  // namespace lunhui::testing
