/*
 * Holds one set of linked combat objects for a test. The constructor builds them on the caller's
 * loop and save, locks the few abilities it makes, then gives the objects pointers to each other
 * through link(), once all of them exist. The caller owns the loop, the save and the two
 * controllers, which have to outlive this object. The combat objects, the reincarnation controller
 * and the two attack channels are public for the test; the private members are there to be handed
 * to them and to keep the linked pointers valid.
 */
#pragma once
// The combatants, the combat display and the combat controller linked to each other and to
// nothing of other subsystems but a reincarnation controller and the sacrifice and sublimation
// controllers a test gives (absent ones do nothing): for the tests of other subsystems whose
// player needs the combat objects beside it. Nothing here is created or started; every ability
// the combat controller reads stays locked.
#include <array>
#include <limits>
#include <memory>

#include "combat/battle_system.h"
#include "combat/combat_ui_system.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "core/event_channel.h"
#include "platform/app.h"
#include "platform/frame_loop.h"
#include "platform/random.h"
#include "platform/save_store.h"
#include "prestige/immo_abilities.h"
#include "prestige/immo_ability_seckiller.h"
#include "prestige/immo_ablity_on_btn_set_rank.h"
#include "prestige/recurrent_system.h"
#include "prestige/sublimation_abilities.h"
#include "core/button_long_short_press.h"

namespace lunhui::testing {

class LoneCombat {
 public:
  // Members are built in the order of their declarations, not of this list: random_ and app_ stand
  // above battleSystem, which receives them here.
  LoneCombat(FrameLoop& loop, SaveStore& store, ImmoLink* immo, SublimationLink* sublimation = nullptr)
      : player(loop, store), enemy(loop), battleSystem(loop, store, random_, app_), recurrent(loop, store),
        seckiller_(loop), onBtnSetRank_(loop) {
    // The array starts with null pointers, so the buttons have to be made before battleSystem.link
    // takes their addresses.
    for (auto& step : steps_) step = std::make_unique<ButtonLongShortPress>(loop);
    for (ImmoAbility* a : std::initializer_list<ImmoAbility*>{&stoneEffectPlus1_, &seckiller_, &onBtnSetRank_}) {
      // A requirement of the largest finite double keeps the ability locked whatever ordinary
      // amount the controller holds.
      a->needSoulPrototype = kNever;
      a->link(immo);
    }
    for (SublimationAbility* a : std::initializer_list<SublimationAbility*>{&bloodLock_, &stoneEffectMult_}) {
      a->NeedSoulSPAR = kNever;
      a->link(sublimation);
    }
    // The loop above called the link declared by ImmoAbility; this one, called on the ability
    // itself, takes its wider set of partners.
    seckiller_.link({.immo = immo, .player = &player, .ladderBoss = nullptr, .voidBoss = nullptr, .autoSublimation = nullptr});
    // This ability and battleSystem point at each other, so linking has to follow the construction
    // of both.
    onBtnSetRank_.link({.immo = immo, .battleSystem = &battleSystem, .player = &player, .recurrentSystem = &recurrent});
    recurrent.link({.player = &player, .combatUI = &combatUI, .immo = immo, .sublimation = sublimation, .recurrentPower = nullptr});
    player.link({.combatant = {.attackEvent = &playerAttackEvent, .immo = immo, .ads = nullptr},
                 .battleSystem = &battleSystem,
                 .recurrentSystem = &recurrent,
                 .combatUI = &combatUI,
                 .sublimation = sublimation,
                 .recurrentPower = nullptr,
                 .soulMove = nullptr,
                 .autoSublimation = nullptr});
    // The enemy raises its own channel, so battleSystem, linked to both, can tell the two
    // attackers apart.
    enemy.link({.attackEvent = &enemyAttackEvent, .immo = immo, .ads = nullptr});
    combatUI.link({.player = &player, .enemy = &enemy});
    // Five abilities are handed over as locked objects and the others as null. The step buttons
    // fill slots 0 to 5 from minus three to plus three, with no slot for a step of zero.
    battleSystem.link({.playerAttackEvent = &playerAttackEvent,
                       .enemyAttackEvent = &enemyAttackEvent,
                       .player = &player,
                       .enemy = &enemy,
                       .combatUI = &combatUI,
                       .others = {.recurrent = &recurrent,
                                  .immo = immo,
                                  .sublimation = sublimation,
                                  .ads = nullptr,
                                  .ladderBoss = nullptr,
                                  .voidBoss = nullptr,
                                  .soulLampBoss = nullptr,
                                  .equipmentShop = nullptr,
                                  .minusThree = steps_[0].get(),
                                  .minusTwo = steps_[1].get(),
                                  .minusOne = steps_[2].get(),
                                  .plusOne = steps_[3].get(),
                                  .plusTwo = steps_[4].get(),
                                  .plusThree = steps_[5].get(),
                                  .abilities = {.autoBugEquipment = nullptr,
                                                .autoUpgradeRecurrent = nullptr,
                                                .stoneEffectPlus1 = &stoneEffectPlus1_,
                                                .autoUseStone = nullptr,
                                                .seckiller = &seckiller_,
                                                .onBtnSetRank = &onBtnSetRank_,
                                                .autoSetBattleRank = nullptr,
                                                .autoImmo = nullptr,
                                                .bloodLock = &bloodLock_,
                                                .perCombo50 = nullptr,
                                                .countUpLimitWithBloodLock = nullptr,
                                                .stoneEffectMult = &stoneEffectMult_,
                                                .aheadRecurrent = nullptr,
                                                .awardEnemyUp = nullptr,
                                                .autoSetRankLimit = nullptr,
                                                .autoSublimation = nullptr}}});
  }
  // The links hold addresses of this object's own members, so a copy would still point into the
  // original.
  LoneCombat(const LoneCombat&) = delete;
  LoneCombat& operator=(const LoneCombat&) = delete;

 private:
  static constexpr double kNever = std::numeric_limits<double>::max();
  Random random_;
  HeadlessApp app_{"lone-combat-has-no-data-folder"};

 public:
  // Declared before the combatants, so the channels are built before them and destroyed after
  // them.
  VoidEventChannel playerAttackEvent, enemyAttackEvent;
  Player player;
  Enemy enemy;
  CombatUISystem combatUI;
  BattleSystem battleSystem;
  RecurrentSystem recurrent;

 private:
  std::array<std::unique_ptr<ButtonLongShortPress>, 6> steps_;
  ImmoAbility_StoneEffectPlus1 stoneEffectPlus1_;
  ImmoAbilty_Seckiller seckiller_;
  ImmoAblity_OnBtnSetRank onBtnSetRank_;
  SublimationAbility_BloodLock bloodLock_;
  SublimationAbility_StoneEffectMult stoneEffectMult_;
};

}  // namespace lunhui::testing
