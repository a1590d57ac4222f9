/*
 * Gives the boss tests their shared steps: setting up boss records, starting a boss battle, and
 * checking how it begins, lasts and ends. The checks move the virtual clock themselves, so the
 * order of the calls matters and a later step starts from the time an earlier one left. A failed
 * ASSERT leaves only the helper it stands in; the calling test goes on.
 */
#include "boss_fixture.h"

#include <gtest/gtest.h>

namespace lunhui::testing {

BossFixture::BossFixture() : CombatFixture(Sacrifice::Fake, Bosses::Real) {}

// The name label is set along with the record, so that the two agree. The roster may hold no more
// bosses than the five records.
void BossFixture::setRecords(BossRoster& roster, const std::array<BOSSDate, 5>& records) {
  for (std::size_t i = 0; i < roster.size(); ++i) {
    roster[i].Date = records[i];
    roster[i].NameText->setText(records[i].NameOrType);
  }
}

// The second screen is built over the same platform and data as the fixture's, with its abilities
// locked.
std::unique_ptr<NextScreen> BossFixture::nextScreen() {
  auto next = std::make_unique<NextScreen>(platform, data, noVideos, fakes_);
  next->lockEveryAbility();
  return next;
}

// The values differ from one another, so a strength copied into the wrong field shows up. They are
// exact in binary, which lets the checks compare with EXPECT_EQ.
BOSSDate BossFixture::WithDistinctStrengths(BOSSDate d) {
  d.CombatEffRange = 2;
  d.BOSSHealthEffRange = 3;
  d.BOSSAttackEffRange = 0.5;
  d.BOSSDefenseEffRange = 0.25;
  d.LeechRate = 12;
  d.ExpRange = 2.5f;
  d.AttackSpeed = 1.5f;
  return d;
}

// The factor scales health, attack and defense only. With the strengths above and a factor of 2,
// health is 6, attack 1 and defense 0.5, while leech stays 12.
void BossFixture::expectEnemyStrengths(const BOSSDate& d, double factor) {
  EXPECT_EQ(enemy.BOSSHealthEffRange, d.BOSSHealthEffRange * factor);
  EXPECT_EQ(enemy.BOSSAttackEffRange, d.BOSSAttackEffRange * factor);
  EXPECT_EQ(enemy.BOSSDefenseEffRange, d.BOSSDefenseEffRange * factor);
  EXPECT_EQ(enemy.LeechRate, d.LeechRate);
  EXPECT_EQ(enemy.ExpRange, d.ExpRange);
  EXPECT_EQ(enemy.AttackSpeed, d.AttackSpeed);
  EXPECT_EQ(combatUI.EnemyTypeText->text(), d.NameOrType);
}

// Call it right after the first counted battle starts: the count must be exactly 1, and the clock
// then moves past the 0.6 s before both sides attack.
void BossFixture::expectBattleBegun(BattleStates state, std::initializer_list<Button*> locked) {
  EXPECT_FALSE(battle.IsAutoCombating);
  EXPECT_EQ(battle.battlePlayerData.Attack, player.Attack());
  EXPECT_EQ(battle.battlePlayerData.Defense, player.Defense());
  EXPECT_EQ(battle.SystemState, state);
  EXPECT_EQ(battle.BattleCount(), 1);
  for (Button* b : locked) EXPECT_FALSE(b->interactable()) << b->id();
  loop.advance(0.6 + kFrame);
  EXPECT_TRUE(player.Attacking() && enemy.Attacking());
}

void BossFixture::switchAutoRankOn() {
  // The event is called only while the setting is off, so a setting already on is left alone.
  if (!battle.IsAutoSetBattleRank()) battle.AutoSetBattleRankEvent();
  unlock(autoSetBattleRank);
  unlock(oneButton);
}

void BossFixture::expectToOutlastTheResetCountdown(BattleStates state) {
  ASSERT_EQ(battle.SystemState, state);
  const double rank = battle.BattleRank();
  // Both sides must have begun to attack first; stopped any earlier, they could still start
  // afterwards.
  loop.advance(0.7);
  battle.BothStopAttack();  // nobody hits: a fight far longer than the countdown
  loop.advance(battle.ShowTime);
  EXPECT_EQ(battle.SystemState, state) << "the boss battle goes on";
  EXPECT_EQ(battle.BattleCount(), 1);
  EXPECT_TRUE(battle.ResetCurCombatBtnCanvas->visible()) << "the player may still give it up";
  EXPECT_EQ(battle.BattleRank(), rank);
  loop.advance(1);
  EXPECT_EQ(battle.SystemState, state);
}

void BossFixture::expectNoFightOnASpentLife(const std::function<void()>& startFight, Button* ownButton) {
  // Two battles fought out of a lifetime of 2 leave none, so the start must be refused and the
  // count stay at 2.
  player.Lifetime = 2;
  battle.SetBattleCount(2);
  startFight();
  EXPECT_EQ(battle.SystemState, BattleStates::StopState);
  EXPECT_EQ(battle.BattleStateText->text(), "寿尽请轮回");
  EXPECT_EQ(battle.BattleCount(), 2);
  EXPECT_FALSE(ownButton->interactable());
  EXPECT_TRUE(battle.Button轮回->interactable());
  loop.advance(battle.ShowTime + 1);
  EXPECT_EQ(battle.BattleCount(), 2) << "no reset gives a battle back";
}

void BossFixture::expectTheEndHookToStopTheBattle(Button* battleButton, BossLink& boss) {
  ASSERT_TRUE(battleButton->click());
  // Waits until the attacks run, as otherwise the check that the hook stops them would prove
  // nothing.
  loop.advance(0.6 + kFrame);
  ASSERT_TRUE(player.Attacking());
  boss.OtherBattleEnd();
  EXPECT_FALSE(player.Attacking() || enemy.Attacking());
  EXPECT_TRUE(battleButton->interactable());
}

void BossFixture::winBattle(Button* battleButton, BattleStates state) {
  ASSERT_TRUE(battleButton->click());
  ASSERT_EQ(battle.SystemState, state);
  winByEnemyBeat();
  runSettlement();
}

}  // namespace lunhui::testing
