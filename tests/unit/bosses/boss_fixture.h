#pragma once
// The small battle screen of the combat tests with what the boss controllers' tests share: the
// fight's references, the widgets of a roster, a record with a value of its own in every
// strength field, and the checks of a boss battle that has begun.
#include <array>
#include <functional>
#include <initializer_list>
#include <string>

#include "../combat/combat_fixture.h"
#include "bosses/boss_controller.h"
#include "bosses/boss_roster.h"

namespace lunhui::testing {

class BossFixture : public CombatFixture {
 protected:
  // The combatants and controllers of the fixture's battle screen, fought by player p.
  BossFightLinks fightLinks(Player& p) {
    return {.player = &p, .enemy = &enemy, .battleSystem = &battle, .combatUI = &combatUI, .recurrentSystem = &recurrent};
  }
  // What the bosses module does for a roster: a select button and a name label per boss, named
  // <owner>.BOSS01 … as on the page.
  void wireRoster(BossRoster& roster, const std::string& owner);
  static void setRecords(BossRoster& roster, const std::array<BOSSDate, 5>& records);
  // A notice panel, hidden as the page builds it.
  Panel& hiddenPanel(const std::string& id);

  // d with strengths that differ from the defaults and from each other: combat effect 2, health
  // 3, attack 0.5, defence 0.25, leech 12 %, experience 2.5, attack speed 1.5.
  static BOSSDate WithDistinctStrengths(BOSSDate d);
  // The enemy of a begun battle carries d's strengths times factor (the powers of ten of the
  // void and the soul lamp) and shows d's name.
  void expectEnemyStrengths(const BOSSDate& d, double factor);
  // A boss battle has begun in state: the player's stats frozen, one battle counted, the given
  // buttons locked, both sides attacking after the first interval.
  void expectBattleBegun(BattleStates state, std::initializer_list<Button*> locked);

  // The automatic rank choice on and unlocked: the reset countdown of an ordinary battle then
  // chooses a rank and resets the battle.
  void switchAutoRankOn();
  // Lets the boss battle running in state outlast the reset countdown, both sides idle: it goes
  // on, with its battle counted once, the reset button shown and the battle rank untouched.
  void expectToOutlastTheResetCountdown(BattleStates state);

  // A boss battle asked for on a spent life: refused as an ordinary battle is ("寿尽请轮回", the
  // reincarnation button on), no battle counted, own battle button off, and no reset countdown
  // left to give a battle back.
  void expectNoFightOnASpentLife(const std::function<void()>& startFight, Button* ownButton);

  // The end hook of a running boss battle, started by battleButton: both attack timers stop and
  // the button is clickable again.
  void expectTheEndHookToStopTheBattle(Button* battleButton, BossLink& boss);

  // Presses battleButton, expects state, and wins at the next enemy beat, settlement included.
  void winBattle(Button* battleButton, BattleStates state);

  std::string key(const std::string& k) const { return store.snapshot().at(k); }
};

}  // namespace lunhui::testing
