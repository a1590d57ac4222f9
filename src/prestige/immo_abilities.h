#pragma once
// The sacrifice abilities whose effect is applied by the controller that owns the mechanic;
// most add nothing to the base but, for some, the toggle button they make clickable.
#include <optional>
#include <string>

#include "combat/ability_links.h"
#include "prestige/immo_ability.h"
#include "prestige/toggle_button_ability.h"

namespace lunhui {

class RecurrentSystem;
class CombatUISystem;

using ImmoAbilityWithButton = ToggleButtonAbility<ImmoAbility>;

class ImmoAbility_AutoBugEquipment : public ImmoAbility {};
class ImmoAbility_AutoImmo : public ImmoAbilityWithButton {
 public:
  Button* AutoImmoBtn = nullptr;  // the combat controller's 自动献祭 toggle

 protected:
  Button* ToggleButton() const override { return AutoImmoBtn; }
};
class ImmoAbility_AutoSetBattleRank : public ImmoAbilityWithButton {
 public:
  Button* AutoSetBattleRank = nullptr;  // the combat controller's 自动选关 toggle

 protected:
  Button* ToggleButton() const override { return AutoSetBattleRank; }
};
class ImmoAbility_AutoUpgradeRecurrent : public ImmoAbility {};
class ImmoAbility_AutoUseStone : public ImmoAbility {};
class ImmoAbility_BOSSGetLifeLevel : public ImmoAbility {};
class ImmoAbility_FourCombatSpeed : public ImmoAbility {};
class ImmoAbility_SecKillBOSS : public ImmoAbility {};

// Stone effects grow after victories, each with the chance GetEffectRate in percent.
class ImmoAbility_StoneEffectPlus1 : public ImmoAbility, public StoneEffectPlus1Link {};

// The reincarnation totals count amplified by the upgrade level. The reincarnation panel shows
// the amplification and the amplified totals; both change the moment the ability unlocks, and
// again when spending soul prototype locks it. Between the two the panel is the reincarnation
// controller's to refresh.
class ImmoAbility_RecurrentPower : public ImmoAbility {
 public:
  struct Links {
    Peer<RecurrentSystem> recurrentSystem;  // its panel
  };
  using ImmoAbility::link;
  void link(const Links& l) { links_ = l; }
  void OnUnlock() override;
  void Onlock() override;

 private:
  void RefreshPanel(bool unlocked);
  Links links_;
  std::optional<bool> shown_;  // the state the panel was last refreshed for
};

// Soul prototype adds to the attack speed, once the first void boss has fallen. While it does,
// every change of soul prototype changes the attack speed on the battle page.
class ImmoAbility_SoulMove_AttackSpeed : public ImmoAbility {
 public:
  struct Links {
    Peer<VoidBossLink> voidBOSSSystem;
    Peer<CombatUISystem> combatUI;  // the battle page's attack speed
  };
  using ImmoAbility::link;
  void link(const Links& l) { links_ = l; }
  bool IsUnlock() const override { return ImmoAbility::IsUnlock() && !links_.voidBOSSSystem->BOSSLive(1); }
  void OnUnlock() override;
  void Onlock() override;

 protected:
  std::string LockedText() const override { return ImmoAbility::LockedText() + "\n且击败第1个虚空BOSS"; }

 private:
  Links links_;
};

}  // namespace lunhui
