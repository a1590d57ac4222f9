#pragma once
// The prestige subsystem on the main screen: reincarnation with its shop, the sacrifice
// controller and the abilities that soul prototype unlocks. It builds the soul page's
// reincarnation shop and sacrifice page and the abilities' widgets, binding each widget to its
// field as it makes it; link() sets every reference to the objects of other modules.
#include <vector>

#include "combat/battle_system.h"
#include "combat/combat_module.h"
#include "core/component.h"
#include "core/cost_cues.h"
#include "core/peer.h"
#include "data/game_data.h"
#include "data/widget_builder.h"
#include "platform/platform.h"
#include "prestige/immo_abilities.h"
#include "prestige/immo_ability_seckiller.h"
#include "prestige/immo_ablity_on_btn_set_rank.h"
#include "prestige/immo_system.h"
#include "prestige/recurrent_system.h"
#include "prestige/sublimation_page.h"
#include "prestige/sublimation_system.h"
#include "prestige/soul_lamp_ability.h"
#include "prestige/soul_prayer.h"

namespace lunhui {

class PrestigeModule {
 public:
  PrestigeModule(Platform& platform, const GameData& data);

  void build(WidgetBuilder& b, const Pages& pages, const CombatModule::BattlePage& battlePage);

  struct Links {
    Peer<Player> player;
    Peer<CombatUISystem> combatUI;
    Peer<BattleSystem> battleSystem;
    Peer<LadderBossLink> ladderBoss;
    Peer<VoidBossLink> voidBoss;
    // The furnace's two entries, whose spent soul prototype raises the sacrifice's yield.
    Peer<SoulStrengtheningLink> soulStrengthening1, soulStrengthening2;
    Peer<SoulLampBossLink> soulLampBoss;
    // The sacrifice and sublimation controllers and the two soul tracks the module's objects
    // answer to: on the player's screen the module's own (immo(), sublimation(), soulPrayer,
    // soulLamp), in a test its fakes.
    Peer<ImmoLink> immo;
    Peer<SublimationLink> sublimation;
    Peer<SoulTrackLink> soulPrayer, soulLamp;
  };
  void link(const Links& l);

  // The sacrifice and sublimation controllers as the other subsystems see them.
  ImmoLink* immo() { return &immoSystem; }
  SublimationLink* sublimation() { return &sublimationSystem; }
  // The abilities the combat controller consults (written beside the members, below).
  BattleSystem::Abilities combatAbilities();
  // Every sacrifice ability in the order it unlocks, which is also the order of its icons.
  std::vector<Component*> immoAbilities();
  // Every sublimation ability, in the same way.
  std::vector<Component*> sublimationAbilityComponents() { return sublimationAbilities.screenOrder(); }
  // The sacrifice page's ability grid and its information text, which other subsystems' sacrifice
  // abilities (equipment acting) join.
  Panel* immoAbilityGrid() const { return immoAbilityGrid_; }
  Label* immoInfText() const { return immoInfText_; }

  RecurrentSystem recurrentSystem;
  ImmoSystem immoSystem;
  ImmoAblity_OnBtnSetRank onBtnSetRank;
  ImmoAbility_AutoSetBattleRank autoSetBattleRank;
  ImmoAbility_AutoUseStone autoUseStone;
  ImmoAbility_AutoBugEquipment autoBugEquipment;
  ImmoAbility_AutoUpgradeRecurrent autoUpgradeRecurrent;
  ImmoAbility_StoneEffectPlus1 stoneEffectPlus1;
  ImmoAbility_AutoImmo autoImmo;
  ImmoAbility_RecurrentPower recurrentPower;
  ImmoAbility_FourCombatSpeed fourCombatSpeed;
  ImmoAbility_BOSSGetLifeLevel bossGetLifeLevel;
  ImmoAbility_SecKillBOSS secKillBOSS;
  ImmoAbility_SoulMove_AttackSpeed soulMoveAttackSpeed;
  ImmoAbilty_Seckiller seckiller;
  SublimationSystem sublimationSystem;
  SublimationAbilities sublimationAbilities;
  // The prayer page (祈求): the two tracks that spend soul crystals.
  SublimationAbility_SoulPrayer soulPrayer;
  SoulLampAbility soulLamp;
  // The red prices and the notes of presses that could not pay (升级, 祈求).
  CostCues costCues;

 private:
  struct NamedAbility {
    ImmoAbility* ability;
    const char* name;  // its class: the key of its game data and of its widget ids
  };
  // Every sacrifice ability (written beside the members, below).
  std::vector<NamedAbility> namedImmoAbilities();
  void buildRecurrentShop(WidgetBuilder& b, Panel& shop);
  void buildImmoPage(WidgetBuilder& b, Panel& page);
  void buildPrayerPage(WidgetBuilder& b, Panel& page);

  Panel* immoAbilityGrid_ = nullptr;
  Label* immoInfText_ = nullptr;
};

// The two lists an ability joins, kept in this header beside the members: a new sacrifice ability
// is its class, its member and its line here (and in combatAbilities() if combat reads it), and
// its game data. The sacrifice abilities are in the order of the shipped requirements, so that the
// grid reads as what comes next.
inline std::vector<PrestigeModule::NamedAbility> PrestigeModule::namedImmoAbilities() {
  return {
      {&onBtnSetRank, "ImmoAblity_OnBtnSetRank"},
      {&autoSetBattleRank, "ImmoAbility_AutoSetBattleRank"},
      {&autoUseStone, "ImmoAbility_AutoUseStone"},
      {&autoBugEquipment, "ImmoAbility_AutoBugEquipment"},
      {&autoUpgradeRecurrent, "ImmoAbility_AutoUpgradeRecurrent"},
      {&stoneEffectPlus1, "ImmoAbility_StoneEffectPlus1"},
      {&autoImmo, "ImmoAbility_AutoImmo"},
      {&recurrentPower, "ImmoAbility_RecurrentPower"},
      {&fourCombatSpeed, "ImmoAbility_FourCombatSpeed"},
      {&bossGetLifeLevel, "ImmoAbility_BOSSGetLifeLevel"},
      {&secKillBOSS, "ImmoAbility_SecKillBOSS"},
      {&soulMoveAttackSpeed, "ImmoAbility_SoulMove_AttackSpeed"},
      {&seckiller, "ImmoAbilty_Seckiller"},
  };
}

inline BattleSystem::Abilities PrestigeModule::combatAbilities() {
  return {.autoBugEquipment = &autoBugEquipment,
          .autoUpgradeRecurrent = &autoUpgradeRecurrent,
          .stoneEffectPlus1 = &stoneEffectPlus1,
          .autoUseStone = &autoUseStone,
          .seckiller = &seckiller,
          .onBtnSetRank = &onBtnSetRank,
          .autoSetBattleRank = &autoSetBattleRank,
          .autoImmo = &autoImmo,
          .bloodLock = &sublimationAbilities.bloodLock,
          .perCombo50 = &sublimationAbilities.perCombo50,
          .countUpLimitWithBloodLock = &sublimationAbilities.countUpLimitWithBloodLock,
          .stoneEffectMult = &sublimationAbilities.stoneEffectMult,
          .aheadRecurrent = &sublimationAbilities.aheadRecurrent,
          .awardEnemyUp = &sublimationAbilities.awardEnemyUp,
          .autoSetRankLimit = &sublimationAbilities.autoSetRankLimit,
          .autoSublimation = &sublimationAbilities.autoSublimation};
}

}  // namespace lunhui
