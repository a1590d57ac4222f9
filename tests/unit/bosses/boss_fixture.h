#pragma once
// The game's own main screen assembly with its real boss controllers (CombatFixture with the
// real bosses), and what the boss controllers' tests share: the BOSS page and its tabs, a roster
// with records of a test's own, a second screen on the same save, a record with a value of its
// own in every strength field, and the checks of a boss battle that has begun.
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "../combat/combat_fixture.h"
#include "bosses/boss_controller.h"
#include "bosses/boss_roster.h"
#include "bosses/boss_system.h"
#include "bosses/soul_lamp_boss_system.h"
#include "bosses/void_boss_system.h"

namespace lunhui::testing {

// A second main screen on the fixture's save, as the next process builds it (the fixture's
// fakes, every ability locked), with names for the controllers the boss tests read. A test sets
// its records on the screen's controllers, then builds it.
struct NextScreen : GameScreen {
  using GameScreen::GameScreen;
  Player& player = assembly.combat().player;
  BattleSystem& battle = assembly.combat().battleSystem;
  BOSSSystem& ladder = assembly.bosses().ladder;
  VoidBOSSSystem& voids = assembly.bosses().voidBoss;
  SoulLampBOSSSystem& soulLampBoss = assembly.bosses().soulLamp;
};

class BossFixture : public CombatFixture {
 protected:
  BossFixture();

  // The BOSS page's bottom tab and the tabs of its own row (the ladder's is open at start).
  static constexpr const char* kBossPage = "BottomBtn[BOSS].button";
  static constexpr const char* kVoidTab = "Screen.VoidTab";
  static constexpr const char* kSoulLampTab = "Screen.SoulLampBossTab";

  // Records of a test's own for a roster, before the screen is built: each boss's record and
  // the name on its button.
  static void setRecords(BossRoster& roster, const std::array<BOSSDate, 5>& records);
  // A void boss marked fallen (or alive) on its own record, as a defeat leaves it.
  void markVoidBoss(int number, bool fallen) { voids.Bosses[static_cast<std::size_t>(number - 1)].Live = !fallen; }

  // A second screen on this save, with this fixture's fakes; not built yet.
  std::unique_ptr<NextScreen> nextScreen();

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

  BOSSSystem& ladder = bosses.ladder;
  VoidBOSSSystem& voids = bosses.voidBoss;
};

}  // namespace lunhui::testing
