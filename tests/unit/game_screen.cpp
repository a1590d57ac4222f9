/*
 * Locks abilities by overwriting their requirement, and opens pages by clicking tabs by id, the
 * bottom row first.
 */
#include "unit/game_screen.h"

#include <gtest/gtest.h>

#include "equipment/equipment_module.h"
#include "prestige/prestige_module.h"

namespace lunhui::testing {

void GameScreen::lockSacrificeAbilities() {
  // The cast is to a reference, so a component that is no ImmoAbility throws std::bad_cast instead
  // of being skipped.
  for (Component* c : assembly.prestige().immoAbilities()) dynamic_cast<ImmoAbility&>(*c).needSoulPrototype = kNever;
}

void GameScreen::lockActingAbilities() {
  for (Component* c : assembly.equipment().actingAbilities()) dynamic_cast<ImmoAbility&>(*c).needSoulPrototype = kNever;
}

void GameScreen::lockSublimationAbilities() {
  for (const SublimationAbilities::Entry& e : assembly.prestige().sublimationAbilities.entries())
    e.ability->NeedSoulSPAR = kNever;
}

void GameScreen::openPage(const char* bottomTab, const char* subTab) {
  for (const char* id : {bottomTab, subTab}) {
    // Without a subTab the default null ends here, before an id is made from it.
    if (id == nullptr) continue;
    Button& tab = widget<Button>(id);
    if (tab.interactable()) {
      EXPECT_TRUE(tab.click()) << id;
    }
  }
}

}  // namespace lunhui::testing
