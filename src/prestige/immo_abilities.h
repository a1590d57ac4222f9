#pragma once
// The sacrifice abilities whose effect is applied by the controller that owns the mechanic;
// they add nothing to the base but, for some, the toggle button they make clickable.
#include "prestige/immo_ability.h"
#include "prestige/toggle_button_ability.h"

namespace lunhui {

using ImmoAbilityWithButton = ToggleButtonAbility<ImmoAbility>;

class ImmoAbility_AutoBugEquipment : public ImmoAbility {};
class ImmoAbility_AutoImmo : public ImmoAbilityWithButton {};
class ImmoAbility_AutoSetBattleRank : public ImmoAbilityWithButton {};
class ImmoAbility_AutoUpgradeRecurrent : public ImmoAbility {};
class ImmoAbility_AutoUseStone : public ImmoAbility {};
class ImmoAbility_BOSSGetLifeLevel : public ImmoAbility {};
class ImmoAbility_FourCombatSpeed : public ImmoAbility {};

// Stone effects grow after victories, each with this chance in percent.
class ImmoAbility_StoneEffectPlus1 : public ImmoAbility {
 public:
  float GetEffectRate = 5;
};

}  // namespace lunhui
