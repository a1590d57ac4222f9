#pragma once
// A second main screen beside a CombatFixture's own: the same assembly over the same platform
// and save, with the fixture's fakes and its own widgets, every ability locked as in the
// fixture. A restart of the game on the save the first screen left, or a screen a test ends
// (destroys) while the fixture's screen stays.
#include <memory>

#include "equipment/equipment_module.h"
#include "unit/combat/combat_fixture.h"

namespace lunhui::testing {

class SecondScreen {
 public:
  SecondScreen(Platform& platform, const GameData& data, RewardedAdTool* videos, MainAssembly::Fakes fakes)
      : assembly(platform, data, widgets, videos, fakes) {
    for (Component* c : assembly.prestige().immoAbilities()) dynamic_cast<ImmoAbility&>(*c).needSoulPrototype = kNever;
    for (Component* c : assembly.equipment().actingAbilities()) dynamic_cast<ImmoAbility&>(*c).needSoulPrototype = kNever;
    for (const SublimationAbilities::Entry& e : assembly.prestige().sublimationAbilities.entries()) e.ability->NeedSoulSPAR = kNever;
  }
  SecondScreen(const SecondScreen&) = delete;
  SecondScreen& operator=(const SecondScreen&) = delete;

  WidgetTree widgets;  // before the assembly, which builds into it
  MainAssembly assembly;
};

// A CombatFixture with every fake (sacrifice, sublimation, ads, the three bosses) that can open
// a second screen answering to the same fakes.
class CombatFixtureWithSecondScreen : public CombatFixture {
 protected:
  // Made, not yet built.
  std::unique_ptr<SecondScreen> makeSecondScreen() {
    return std::make_unique<SecondScreen>(platform, data, &noVideos,
                                          MainAssembly::Fakes{.immo = &immo,
                                                              .sublimation = &sublimation,
                                                              .ads = &ads,
                                                              .ladderBoss = &fakeLadder,
                                                              .voidBoss = &fakeVoid,
                                                              .soulLampBoss = &fakeLamp});
  }
};

}  // namespace lunhui::testing
