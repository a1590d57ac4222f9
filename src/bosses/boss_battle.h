#pragma once
// What the three boss controllers share: a boss battle is an enemy set up from a record, the
// player's attack and defence frozen, the damage of one hit of each side counted once, then the
// combat controller's combatants fighting in the boss's battle state.
#include "bosses/boss_date.h"
#include "combat/battle_states.h"

namespace lunhui {

class BattleSystem;
class CombatUISystem;
class Enemy;
class Player;
class RecurrentSystem;

// The enemy as a boss record makes it: its rank, its factor on all three stats (soul suppression
// on the ladder), the power of ten on its strengths (the void and the soul lamp), its life level.
struct BossEnemy {
  double rank;
  double combatEffRange;
  double strengthFactor = 1;
  double lifeLevel;
};
void SetUpBossEnemy(Enemy& enemy, CombatUISystem* combatUI, const BOSSDate& d, const BossEnemy& e);

// A boss is refused on a spent life, as an ordinary battle is: the combat controller shows
// "寿尽请轮回" and the state stays StopState, so no battle hangs without attack timers. Returns
// whether the life is spent.
bool RefusedOnSpentLife(BattleSystem& battle, const Player& player);

// Freezes the player's attack and defence for the battle about to start.
void FreezePlayerForBattle(BattleSystem& battle, Player& player);

// Refills both healths, starts both attack timers, switches the boss buttons off and enters the
// boss's battle state (with the reset button's countdown). The damage is counted before.
void BeginBossBattle(BattleSystem& battle, BattleStates state);

// The ladder's hit rule, which the void bosses share: an attack that does not pass the defence
// does 1; the player's hits carry the final-damage bonus and the attack-speed overflow, and lose
// 1 % per life level the boss stands above the player (at most 1300); a boss deals its full
// damage whatever the player's life level.
struct HitDamage {
  double player;
  double enemy;
};
HitDamage LadderHitDamage(const BattleSystem& battle, const Player& player, const Enemy& enemy,
                          const RecurrentSystem* recurrent);

}  // namespace lunhui
