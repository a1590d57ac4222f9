// The soul lamp boss on the game's own main screen: its floors and their
// save, a won and a lost floor, the boss's strength per floor and its damage rule, the refusal of
// a boss too strong to compute, the last floor under every switch of its button, the final
// sublimation above floor 200, and a restart on the same save.
#include "bosses/soul_lamp_boss_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "boss_fixture.h"
#include "core/digital_conversion_tool.h"
#include "core/plain_number.h"
#include "data/game_data.h"
#include "equipment/furnace_module.h"
#include "equipment/soul_strengthening_item.h"
#include "prestige/soul_lamp_ability.h"

namespace lunhui::testing {
namespace {

// This is two thirds rounded to a float and widened to double. The exact double 2.0 / 3 differs
// from the eighth digit on and would fail the comparison of the rank gain.
constexpr double kTwoThirds = 0.6666666865348816;

// A plain wandering soul: rank 100, defence 100, health 500 at floor 1, life level 1.
BOSSDate TestSoul() {
  BOSSDate d;
  d.NameOrType = "游荡灵魂";
  d.SoulRank = 100;
  d.LifeLevel = 1;
  return d;
}

class SoulLampBoss : public BossFixture {
 protected:
  SoulLampBoss() {
    // The record is set before the screen is built. A test may still replace it before its call of
    // start.
    boss.BOSS01Date = TestSoul();
    limit.强化上限计算魂灯层数 = true;  // as the shipped entry: its limit counts the floors
  }

  // The screen built and the BOSS page open on the soul lamp's tab.
  void start() {
    build();
    openPage(kBossPage, kSoulLampTab);
  }
  void startAtFloor(double floor) {
    // The floor is read from the save while the screen is built, so it has to be written first.
    store.writeDouble("SoulLampCurBattleLevel", floor);
    start();
  }
  void fight() { ASSERT_TRUE(boss.BattleBtn()->click()); }
  // Fights the floor through the panel and wins at the next enemy beat, settlement included.
  void winFloor() { winBattle(boss.BattleBtn(), BattleStates::SoulLampBOSSState); }
  // A sacrificed player of this life level (life levels count only after a sacrifice).
  void lifeLevel(double value) {
    immo.hasImmo = true;
    player.SetLifeLevel(value);
  }

  // The strengthening entry whose limit counts floors shows the limit of floor f.
  void expectLimitOfFloor(double f) {
    EXPECT_EQ(limit.强化上限Text->text(),
              "(上限" + DigitalConversionTool::FormatNumberWithCombatRank(limit.强化上限 + (f - 1) * 100) + "倍) ");
  }

  SoulLampBOSSSystem& boss = bosses.soulLamp;
  SoulLampAbility& lamp = prestige.soulLamp;
  SoulStrengtheningItem& limit = assembly.furnace().item(SoulStrengtheningItem::BOSSType::VoidBOSS04);
};

// --- floors ---------------------------------------------------------------------------------

TEST_F(SoulLampBoss, AFreshGameStandsAtFloor1AndAWonFloorStoresTheNext) {
  start();
  EXPECT_EQ(boss.CurLevel(), 1);
  EXPECT_EQ(boss.BOSS01NameText->text(), "游荡灵魂 第1层");
  // The read gives an empty optional, so a fresh game stands at floor 1 without having stored it.
  // The key appears with the first victory.
  EXPECT_FALSE(store.readDouble("SoulLampCurBattleLevel"));
  int victories = 0;
  auto counted = boss.OnAfterVictory.subscribe([&] { ++victories; });
  expectLimitOfFloor(1);

  winFloor();
  EXPECT_EQ(boss.CurLevel(), 2);
  EXPECT_EQ(store.readDouble("SoulLampCurBattleLevel"), 2);
  EXPECT_EQ(boss.BOSS01NameText->text(), "游荡灵魂 第2层");
  EXPECT_EQ(victories, 1);
  expectLimitOfFloor(2);
  EXPECT_TRUE(boss.BattleBtn()->interactable()) << "the end of the battle opens the button again";

  winFloor();
  EXPECT_EQ(store.readDouble("SoulLampCurBattleLevel"), 3);
  EXPECT_EQ(victories, 2);
}

TEST_F(SoulLampBoss, ALostFloorChangesNothing) {
  startAtFloor(7);
  int victories = 0;
  auto counted = boss.OnAfterVictory.subscribe([&] { ++victories; });
  fight();
  player.SetCurHealth(0);
  // The player's own beat finds the death here, so the loss does not depend on an enemy beat.
  playerAttackEvent.Broadcast();
  runSettlement();
  EXPECT_EQ(battle.SettleUITitle->text(), "失败");
  EXPECT_EQ(boss.CurLevel(), 7);
  EXPECT_EQ(store.readDouble("SoulLampCurBattleLevel"), 7);
  EXPECT_EQ(victories, 0);
  EXPECT_EQ(battle.SystemState, BattleStates::StopState);
  EXPECT_TRUE(boss.BattleBtn()->interactable());
}

TEST_F(SoulLampBoss, TheFloorComesBackFromTheSaveWithItsLabelsAndItsLampStep) {
  startAtFloor(60);
  EXPECT_EQ(boss.CurLevel(), 60);
  EXPECT_EQ(boss.BOSS01NameText->text(), "游荡灵魂 第60层");
  expectLimitOfFloor(60);
  EXPECT_TRUE(lamp.UpgradeBtn->interactable()) << "the start step opens the lamp's step at floor 50";
  // 1.1^59 times the base figures.
  const double g = std::pow(1.1, 59);
  EXPECT_NE(boss.DetailText->text().find("\n生命层次:" + DigitalConversionTool::FormatNumberWithCombatRank(g)),
            std::string::npos)
      << boss.DetailText->text();
}

TEST_F(SoulLampBoss, AStoredFloorThatIsNoFloorIsIgnored) {
  for (double bad : {0.0, -3.0, 2.5, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    store.putRaw("SoulLampCurBattleLevel", SaveStore::doubleText(bad));  // as an edited file holds it
    // Each value needs a screen of its own, because the stored floor is read while a screen is
    // built. Zero, negative, fractional and non-finite values all lead to floor 1.
    const std::unique_ptr<NextScreen> next = nextScreen();
    next->build();
    EXPECT_EQ(next->soulLampBoss.CurLevel(), 1) << bad;
  }
}

TEST_F(SoulLampBoss, NeitherReincarnationNorSacrificeMoveTheFloor) {
  startAtFloor(12);
  battle.进行轮回();
  immo.ExecuteImmo();
  EXPECT_EQ(boss.CurLevel(), 12);
  EXPECT_EQ(store.readDouble("SoulLampCurBattleLevel"), 12);
}

// --- battle ---------------------------------------------------------------------------------

TEST_F(SoulLampBoss, ABattleSetsUpTheBossOfTheFloorAndSwitchesAutomaticCombatOff) {
  BOSSDate d = WithDistinctStrengths(TestSoul());
  // The digit counts are powers of ten: rank 3 with 2 digits becomes 300, the strengths with 1
  // digit grow tenfold, and life level 7 with 2 digits becomes 700. All of them differ, so a
  // mix-up shows.
  d.SoulRank = 3;
  d.BOSSSoul增幅位数 = 2;
  d.BOSSAllProperty增幅位数 = 1;
  d.LifeLevel = 7;
  d.BOSSLevellife增幅位数 = 2;
  boss.BOSS01Date = d;
  startAtFloor(3);
  battle.AutoCombatEvent();
  fight();

  // Floor 3 stands two steps above the first, which gives 1.21. The combat factor and the life
  // level carry it, the rank does not.
  const double g = std::pow(1.1, 2);
  EXPECT_EQ(enemy.RawRank(), 300) << "the rank is not scaled by the floor";
  EXPECT_DOUBLE_EQ(enemy.CombatEffRange, 2 * g);
  expectEnemyStrengths(d, 10);
  EXPECT_DOUBLE_EQ(enemy.LifeIncrement, 700 * g);
  // The floor enters the health once, through the combat factor: 5 × 300 × 2.42 × 30 = 108900,
  // where 30 is the health factor 3 times ten.
  EXPECT_DOUBLE_EQ(enemy.CurHealth(), 5 * 300 * 2 * g * 30);
  EXPECT_EQ(combatUI.EnemyTypeText->text(), "游荡灵魂");
  expectBattleBegun(BattleStates::SoulLampBOSSState, {boss.BattleBtn(), ladder.BattleBtn(), battle.Battle});
}

TEST_F(SoulLampBoss, AutomaticRankChoiceLetsALongFloorFightGoOnToItsEnd) {
  startAtFloor(4);
  switchAutoRankOn();
  fight();
  expectToOutlastTheResetCountdown(BattleStates::SoulLampBOSSState);
  winByEnemyBeat();
  runSettlement();
  EXPECT_EQ(boss.CurLevel(), 5);
}

TEST_F(SoulLampBoss, APressDuringAnotherBattleIsIgnored) {
  start();
  battle.BattleStartEvent();
  boss.BattleStartEvent();
  EXPECT_EQ(battle.SystemState, BattleStates::BattleState);
  EXPECT_EQ(battle.BattleCount(), 1);
}

TEST_F(SoulLampBoss, ASpentLifeFightsNoFloor) {
  start();
  expectNoFightOnASpentLife([this] { boss.BattleStartEvent(); }, boss.BattleBtn());
}

// 离散灵魂, on a boss of defence 100 and health 500 (life level 1 at floor 1).
TEST_F(SoulLampBoss, TheDamageRuleCapsHitsByTheLifeLevelLead) {
  start();
  struct Case {
    const char* what;
    double attack;
    bool sacrificed;
    double playerLifeLevel;
    double damage, maxDamage;
  };
  // A hit counts in full when the attack exceeds the defence and the player's life level exceeds
  // the boss's; if either fails, the damage is 1 with a maximum of 2. An attack of 150 leaves 50.
  // The lead in life level sets the maximum alone: 500 at four times, 50 at 1.3 times.
  const Case cases[] = {
      {"an attack below the defence does 1", 50, true, 10, 1, 2},
      {"an attack equal to the defence does 1", 100, true, 10, 1, 2},
      {"before the first sacrifice both life levels are 0", 150, false, 10, 1, 2},
      {"an equal life level does 1", 150, true, 1, 1, 2},
      {"a lower life level does 1", 150, true, 0.5, 1, 2},
      {"four times the life level: one hit may take the full health", 150, true, 4, 50, 500},
      {"1.3 times the life level: a tenth of the health per hit", 150, true, 1.3, 50, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    immo.hasImmo = c.sacrificed;
    player.SetLifeLevel(c.playerLifeLevel);
    fight();
    // The attack is set after the fight has begun, because the start freezes the player's stats
    // into this data and would replace a value set earlier.
    battle.battlePlayerData.Attack = c.attack;
    boss.CountDamage();
    EXPECT_DOUBLE_EQ(battle.PlayerDamage, c.damage);
    EXPECT_DOUBLE_EQ(battle.PlayerMaxDamage, c.maxDamage);
    // The boss takes the player's health divided by 1.5 in all these cases, whatever the attack or
    // the life level.
    EXPECT_DOUBLE_EQ(battle.EnemyDamage, player.Health() / 1.5);
    battle.ResetCurCombat();
    loop.advance(0.6);
  }
}

TEST_F(SoulLampBoss, TheReincarnationBonusAndExtraAttackSpeedMultiplyAPassingHit) {
  start();
  // Life level 4 against 1 lets the hit pass. With an equal level the damage would be 1 and the
  // bonuses could not be seen.
  lifeLevel(4);
  player.ExtraAttackSPeedAdd = 0.5;
  fight();
  battle.battlePlayerData.Attack = 150;
  boss.CountDamage();
  EXPECT_DOUBLE_EQ(battle.PlayerDamage, 50 * 1.5 * (1 + recurrent.TotalFinalDamageAddition() / 100));
}

TEST_F(SoulLampBoss, TwoHitsOfTheBossEndTheBattleWhateverTheDefence) {
  start();
  fight();
  loop.advance(0.6 + kFrame);
  const double full = player.CurHealth();
  enemyAttackEvent.Broadcast();
  // A hit takes two thirds of the full health and leaves one third, so the second brings it below
  // zero. The battle ends at the beat after that, which finds the player dead.
  EXPECT_DOUBLE_EQ(player.CurHealth(), full - full / 1.5);
  enemyAttackEvent.Broadcast();
  enemyAttackEvent.Broadcast();  // the death check of the next beat
  EXPECT_LE(player.CurHealth(), 0);
  EXPECT_TRUE(battle.正在结算中);
}

// --- a boss too strong to compute -----------------------------------------------------------

TEST_F(SoulLampBoss, ABossWhoseStrengthIsNotFiniteIsRefusedWithANotice) {
  struct Case {
    const char* what;
    BOSSDate record;
    double floor;
  };
  // The helper changes a copy of the plain soul, so a row states just the figures that push one
  // strength out of range.
  auto with = [](auto change) {
    BOSSDate d = TestSoul();
    change(d);
    return d;
  };
  // A double ends near 1.8e308. The rank row gives 1e10 × 10^300 = 1e310. In the attack row the
  // small health and defence factors keep those two finite, so the attack has to be checked by
  // itself. In the last row 1e200 is finite until the factor of floor 4900 is applied.
  const Case cases[] = {
      {"rank", with([](BOSSDate& d) { d.SoulRank = 1e10, d.BOSSSoul增幅位数 = 300; }), 1},
      {"health at a high floor", with([](BOSSDate& d) { d.SoulRank = 1e100, d.BOSSAllProperty增幅位数 = 100; }), 3000},
      {"attack only", with([](BOSSDate& d) { d.SoulRank = 1e300, d.BOSSHealthEffRange = 0.01, d.BOSSDefenseEffRange = 0.01, d.BOSSAttackEffRange = 1e12; }), 1},
      {"life level only", with([](BOSSDate& d) { d.LifeLevel = 1e300, d.BOSSLevellife增幅位数 = 10; }), 1},
      {"life level by the floor", with([](BOSSDate& d) { d.LifeLevel = 1e200; }), 4900},
  };
  start();
  // Automatic combat is on beforehand, because an accepted boss battle switches it off; finding it
  // still on shows that the refusal comes before that step.
  battle.AutoCombatEvent();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The record and the floor change on a screen already built, so the strength has to be worked
    // out anew at the start of a battle.
    boss.BOSS01Date = c.record;
    boss.SetCurLevel(c.floor);
    const int battles = battle.BattleCount();
    boss.BattleStartEvent();
    EXPECT_FALSE(boss.CurStrength().Computable());
    EXPECT_EQ(battle.SystemState, BattleStates::StopState);
    EXPECT_EQ(battle.BattleCount(), battles);
    EXPECT_TRUE(battle.IsAutoCombating) << "a refused start changes nothing";
    EXPECT_TRUE(boss.Tip->visible());
    EXPECT_EQ(boss.TipText->text(), "游荡灵魂第" + PlainNumber(c.floor) + "层的强度超出了可计算的范围,无法挑战");
    ASSERT_TRUE(boss.TipClose->click());
    EXPECT_FALSE(boss.Tip->visible());
  }
}

TEST_F(SoulLampBoss, TheShippedBossStaysComputableUpToTheLastFloor) {
  boss.BOSS01Date = GameData::builtIn().soulLampBoss.boss;
  start();
  boss.SetCurLevel(SoulLampBOSSSystem::kTopFloor - 1);
  EXPECT_TRUE(boss.CurStrength().Computable());
  // Beyond it the floor factor alone overflows near floor 7430.
  boss.SetCurLevel(7500);
  EXPECT_FALSE(boss.CurStrength().Computable());
}

// --- the last floor -------------------------------------------------------------------------

TEST_F(SoulLampBoss, WinningFloor4999EndsTheLadderForEverySwitchOfTheButton) {
  // 4999 is the last floor that can be fought. Winning it moves the player to 5000, where the
  // ladder ends.
  startAtFloor(4999);
  ASSERT_TRUE(boss.BattleBtn()->interactable());
  winFloor();
  EXPECT_EQ(boss.CurLevel(), 5000);
  EXPECT_EQ(store.readDouble("SoulLampCurBattleLevel"), 5000);
  EXPECT_FALSE(boss.BattleBtn()->interactable()) << "after the settlement's end-of-battle hooks";

  // The end of another battle, the common switch for the boss buttons and a reincarnation can each
  // turn the button on. All three have to respect the last floor, or it would open again.
  boss.OtherBattleEnd();
  EXPECT_FALSE(boss.BattleBtn()->interactable());
  battle.SetBOSSBattleBtnInteractable(true);
  EXPECT_FALSE(boss.BattleBtn()->interactable());
  EXPECT_TRUE(ladder.BattleBtn()->interactable()) << "the other bosses' buttons still switch";
  battle.进行轮回();
  EXPECT_FALSE(boss.BattleBtn()->interactable());

  // The button is off, so the handler is called directly. It refuses by itself, with a notice
  // other than the one for a strength that cannot be computed.
  boss.BattleStartEvent();
  EXPECT_EQ(battle.SystemState, BattleStates::StopState);
  EXPECT_EQ(boss.CurLevel(), 5000);
  EXPECT_TRUE(boss.Tip->visible());
  EXPECT_EQ(boss.TipText->text(), "魂灯之路已至尽头:第5000层不可再挑战");
}

TEST_F(SoulLampBoss, AFloorAtOrAboveTheLastFromTheSaveIsNotFought) {
  // A floor above the last is kept apart from the invalid values: it is not reset to 1, or the
  // button would be on.
  for (double floor : {5000.0, 6000.0}) {
    SCOPED_TRACE(floor);
    store.writeDouble("SoulLampCurBattleLevel", floor);
    const std::unique_ptr<NextScreen> next = nextScreen();
    SoulLampBOSSSystem& saved = next->soulLampBoss;
    next->build();
    EXPECT_FALSE(saved.BattleBtn()->interactable());
    saved.OtherBattleEnd();
    EXPECT_FALSE(saved.BattleBtn()->interactable());
    saved.BattleStartEvent();
    EXPECT_EQ(next->battle.SystemState, BattleStates::StopState);
  }
}

// --- the final sublimation ------------------------------------------------------------------

TEST_F(SoulLampBoss, AboveFloor200TheFinalSublimationIsUnlockedInTheTextAndTheRankGain) {
  start();
  struct Case {
    double floor;
    bool last;
    double exponent;
  };
  // The bound is exclusive: floor 200 still has the square root, and 201, reached by winning 200,
  // has the two-thirds power.
  for (Case c : {Case{200, false, 0.5}, Case{201, true, kTwoThirds}}) {
    SCOPED_TRACE(c.floor);
    boss.SetCurLevel(c.floor);
    boss.ChangeDetailText();
    EXPECT_EQ(boss.IsLastGame(), c.last);
    const std::string text = boss.DetailText->text();
    const std::string end = c.last ? "\n最终的升华(已解锁)" : "\n最终的升华(击败200层解锁)";
    EXPECT_EQ(text.substr(text.size() - end.size()), end);

    // An ordinary victory at a rank not fought before gains rank^e times the enemy's factor.
    const double rank = c.last ? 1000 : 900;
    setRankUncapped(rank);
    const double before = player.RawRank();
    startAndWinByEnemyBeat();
    EXPECT_DOUBLE_EQ(player.RawRank() - before, std::pow(rank, c.exponent) * static_cast<double>(enemy.ExpRange));
    runSettlement();
  }
}

// The power value cached at a rank stays for later battles at that rank, whichever exponent
// made it; only ranks first won after floor 200 gain by the two-thirds power.
TEST_F(SoulLampBoss, AWinAtFloor200KeepsThePowerValuesOfRanksFoughtBefore) {
  startAtFloor(200);
  EXPECT_FALSE(boss.IsLastGame());
  auto winAt900 = [&] {
    setRankUncapped(900);
    const double before = player.RawRank();
    startAndWinByEnemyBeat();
    // Dividing by the enemy's factor leaves the bare power value of the rank, which can be
    // compared before and after the win at floor 200.
    const double gain = (player.RawRank() - before) / static_cast<double>(enemy.ExpRange);
    runSettlement();
    return gain;
  };
  EXPECT_DOUBLE_EQ(winAt900(), 30);
  winFloor();
  EXPECT_EQ(boss.CurLevel(), 201);
  EXPECT_TRUE(boss.IsLastGame());
  // Computed anew with the two-thirds power, rank 900 would give about 93. The result 30 shows
  // that the kept value was used.
  EXPECT_DOUBLE_EQ(winAt900(), 30) << "the entry made by the square root is kept";
  EXPECT_DOUBLE_EQ(battle.RankPowDic().at(900), 30);
}

}  // namespace
}  // namespace lunhui::testing
