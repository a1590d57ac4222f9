// The two combatants: rounding of levels, life levels, the capped attack speed, the health bar
// scaling, equipping, the soul rank at the end of a life and the attack rhythm.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "combat_fixture.h"
#include "core/digital_conversion_tool.h"

namespace lunhui::testing {
namespace {

// Builds the screen before the test body runs. Tests that must write the save first use
// LoadedPlayer instead.
class Combatants : public CombatFixture {
 protected:
  Combatants() { build(); }
};

// The setters keep the raw value and the getters round it. 2.25 and 2.75 are exact in binary, so
// they are true halves and go to the even digit: 2.2 and 2.8.
TEST_F(Combatants, LevelsReadRoundedToOneDecimalWithHalvesToEven) {
  struct Case {
    double raw;
    double shown;
  };
  for (Case c : {Case{2.25, 2.2}, Case{2.75, 2.8}, Case{-2.25, -2.2}, Case{3.14159, 3.1}, Case{1e17, 1e17}}) {
    enemy.SetCharacterRank(c.raw);
    player.SetCharacterRank(c.raw);
    player.SetSoulRank(c.raw);
    EXPECT_DOUBLE_EQ(enemy.Rank(), c.shown) << c.raw;
    EXPECT_DOUBLE_EQ(player.Rank(), c.shown) << c.raw;
    EXPECT_DOUBLE_EQ(player.SoulRank(), c.shown) << c.raw;
    EXPECT_DOUBLE_EQ(player.TotalRank(), 2 * c.shown) << c.raw;
  }
}

// The sacrifice flag gates the getters, not the numbers behind them: 1500 and 7 read as 0 until it
// is set, then appear without being set again.
TEST_F(Combatants, LifeLevelsCountOnlyOnceASacrificeHasBeenMade) {
  player.SetLifeLevel(1500);
  enemy.LifeIncrement = 7;
  EXPECT_EQ(player.LifeLevel(), 0);
  EXPECT_EQ(enemy.LifeLevel(), 0);
  EXPECT_EQ(store.readDouble("LifeLevel"), 1500) << "the stored value is the field, not the gated one";
  immo.hasImmo = true;
  EXPECT_EQ(player.LifeLevel(), 1500);
  EXPECT_EQ(enemy.LifeLevel(), 7);
}

// The speed is 1 plus the boss and soul bonuses, cut at 8, and each point above 8 adds an eighth
// to damage. With 9 from bosses it is 10, so the overflow is (10 - 8) × 0.125 = 0.25; with 7 it is
// exactly 8 and nothing overflows.
TEST_F(Combatants, AttackSpeedIsCappedAtEightAndTheOverflowMultipliesDamage) {
  struct Case {
    float fromBosses;
    double soulPrototype;  // counts 0.01 (single precision) each with the soul-move ability
    bool soulMove;
    float speed;
    double overflow;
    const char* label;
  };
  const double soul900 = 1 + 900 * 0.009999999776482582;  // just below 10 in double precision
  for (Case c : {Case{9, 0, false, 8, 0.25, "(上限8,溢出攻速对伤害x25%)"},
                 Case{0.5f, 0, false, 1.5f, 0, "(上限8,溢出攻速对伤害x0%)"},
                 Case{7, 0, false, 8, 0, "(上限8,溢出攻速对伤害x0%)"},
                 Case{0, 900, false, 1, 0, "(上限8,溢出攻速对伤害x0%)"},
                 Case{0, 900, true, 8, (soul900 - 8) * 0.125, "(上限8,溢出攻速对伤害x25%)"},
                 Case{0, 100, true, static_cast<float>(1 + 100 * 0.009999999776482582), 0,
                      "(上限8,溢出攻速对伤害x0%)"}}) {
    player.BOSSGetAttackSpeed = c.fromBosses;
    immo.soulPrototype = c.soulPrototype;
    soulMove.needSoulPrototype = c.soulMove ? 0 : kNever;
    fakeVoid.live[0] = false;  // the soul move also asks for the first void boss's fall
    // Has to come before the two checks below: the inputs were plain field writes, and this call
    // refreshes the overflow and its label.
    EXPECT_EQ(player.AttackSpeed(), c.speed) << c.fromBosses << " " << c.soulPrototype;
    EXPECT_DOUBLE_EQ(player.ExtraAttackSPeedAdd, c.overflow) << c.fromBosses << " " << c.soulPrototype;
    EXPECT_EQ(player.ExtraAttackSpeedAddText->text(), c.label) << c.fromBosses << " " << c.soulPrototype;
  }
}

// The enemy's maximum health is 5 × its factor at rank 1.
void setMaxHealth(Enemy& enemy, double max) {
  enemy.SetCharacterRank(1);
  enemy.CombatEffRange = 1;
  enemy.BOSSHealthEffRange = max / 5;
}

// A maximum of exactly 10^30 still belongs to the unscaled range. Negative health is drawn as it
// is, not raised to the bar's minimum of 0.
TEST_F(Combatants, HealthBarDrawsTwoDecimalsUpToTenToThe30) {
  struct Case {
    double max, value;
    float barCurrent;
  };
  for (Case c : {Case{1e30, 123.456, 123.46f}, Case{50, 0.125, 0.12f}, Case{50, 0.375, 0.38f},  // halves to even
                 Case{50, -1.004, -1.0f}}) {
    setMaxHealth(enemy, c.max);
    ASSERT_DOUBLE_EQ(enemy.Health(), c.max);
    enemy.SetCurHealth(c.value);
    EXPECT_FLOAT_EQ(enemy.HealthBar->current(), c.barCurrent) << c.max << " " << c.value;
    EXPECT_FLOAT_EQ(enemy.HealthBar->maximum(), static_cast<float>(c.max)) << c.max;
    EXPECT_EQ(enemy.HealthBar->minimum(), 0);
    EXPECT_EQ(enemy.CurHealth(), c.value) << "the health itself is not scaled";
  }
}

// The divisor is 10^26 for a maximum of 10^31 and 10^56 for 10^61. So 1.23456789e31 is drawn as
// 123456 against a maximum of about 100000: health above the maximum is not clamped.
TEST_F(Combatants, HealthBarAboveTenToThe30DividesByAPowerOfTenAndTruncates) {
  struct Case {
    double max, value, divisor;  // 10^(30k - 4) for the k-th step above 10^30
  };
  for (Case c : {Case{1e31, 1.23456789e31, 1e26}, Case{1e31, -2.5e26, 1e26}, Case{1e61, 3.99e60, 1e56}}) {
    setMaxHealth(enemy, c.max);
    enemy.SetCurHealth(c.value);
    EXPECT_EQ(enemy.HealthBar->current(), static_cast<float>(std::trunc(c.value / c.divisor))) << c.max << " " << c.value;
    EXPECT_EQ(enemy.HealthBar->maximum(), static_cast<float>(std::trunc(c.max / c.divisor))) << c.max;
  }
  setMaxHealth(enemy, 1e31);
  enemy.SetCurHealth(-2.5e26);
  EXPECT_EQ(enemy.HealthBar->current(), -2) << "toward zero";
}

// Infinity divided by any power of ten is still infinity, so scaling down in steps would never
// bring it under 10^30.
TEST_F(Combatants, AnInfiniteMaximumHealthStillDrawsTheBar) {
  // Unbounded growth can overflow a double; redrawing must not loop forever on it.
  setMaxHealth(enemy, std::numeric_limits<double>::infinity());
  enemy.SetCurHealth(1e40);
  EXPECT_EQ(enemy.HealthBar->minimum(), 0);
  EXPECT_LE(enemy.HealthBar->current(), enemy.HealthBar->maximum());
}

// Each bonus is the value × Own × (1 + 强化幅度), with percentages divided by 100. Three swords give
// 10 × 3 × 1.5 = 45 and 0.2 × 3 × 1.5 = 0.9; three mails, whose 强化幅度 is left alone, give 4 × 3 =
// 12 and 0.08 × 3 = 0.24. Owning none or taking the piece off gives zeros.
TEST_F(Combatants, EquippingFixesTheBonusOfThePieceAtThatMoment) {
  Weapon sword;
  sword.ATKValue = 10;
  sword.ATKPercentage = 20;
  sword.强化幅度 = 0.5;
  Armor mail;
  mail.DefenseValue = 4;
  mail.DefensePercentage = 8;
  struct Case {
    std::int64_t own;
    bool equip;
    double flatAttack, attackFraction, flatDefense, defenseFraction;
  };
  for (Case c : {Case{3, true, 45, 0.9, 12, 0.24}, Case{0, true, 0, 0, 0, 0}, Case{3, false, 0, 0, 0, 0}}) {
    player.SetCurWeapon(&sword);  // something to be replaced or removed
    player.SetCurArmor(&mail);
    // Own changes after the first equip, so the calls below have to work the bonuses out anew.
    sword.Own = mail.Own = c.own;
    player.SetCurWeapon(c.equip ? &sword : nullptr);
    player.SetCurArmor(c.equip ? &mail : nullptr);
    EXPECT_DOUBLE_EQ(player.AttackElement.a1装备额外属性值, c.flatAttack) << c.own << c.equip;
    EXPECT_DOUBLE_EQ(player.AttackElement.c1装备基础属性百分比, c.attackFraction) << c.own << c.equip;
    EXPECT_DOUBLE_EQ(player.DefenseElement.a1装备额外属性值, c.flatDefense) << c.own << c.equip;
    EXPECT_DOUBLE_EQ(player.DefenseElement.c1装备基础属性百分比, c.defenseFraction) << c.own << c.equip;
    EXPECT_EQ(player.CurWeapon(), c.equip ? &sword : nullptr);
  }
  // A piece bought later counts only when it is equipped again.
  player.SetCurWeapon(&sword);
  const double before = player.Attack();
  sword.Own += 10;
  EXPECT_EQ(player.Attack(), before);
  player.SetCurWeapon(&sword);
  EXPECT_GT(player.Attack(), before);
}

// The stone bonus joins the base before the percentages apply, giving 1.75 × 10 = 17.5; the flat 6
// comes after them and is not multiplied. Slots left unset count as 0.
TEST_F(Combatants, FinalStatAddsFlatBonusesAfterThePercentagesOfTheStoneBoostedBase) {
  CombatElement e;
  e.a1装备额外属性值 = 1;
  e.a2持效装备1额外属性值 = 2;
  e.a6持效装备5额外属性值 = 3;
  e.b属性石基础属性加成 = 7.5;
  e.c1装备基础属性百分比 = 0.5;
  e.c4持效装备3基础属性百分比 = 0.25;
  // (1 + 0) × (1 + 2 + 3 + (1 + 0.5 + 0.25) × (2.5 + 7.5))
  EXPECT_DOUBLE_EQ(e.Return最终属性(2.5), 23.5);
  e.d总属性百分比 = 1;
  EXPECT_DOUBLE_EQ(e.Return最终属性(2.5), 47);
}

// The soul rank is replaced, unrounded, only by a strictly higher level: 10 against 10 writes
// nothing, 12.34 against 10 is stored and saved.
TEST_F(Combatants, SoulRankKeepsTheBestLevelOfAllLives) {
  struct Case {
    double soul, rank;
    double soulAfter;
    bool written, immoButton;
  };
  for (Case c : {Case{10, 5, 10, false, false}, Case{10, 10, 10, false, false}, Case{10, 12.34, 12.34, true, false},
                 Case{0, 1e12, 1e12, true, true}}) {
    // Clears what an earlier round saved, so the key exists afterwards only if this settlement
    // wrote it.
    store.remove(Player::SoulRankSaveUsed);
    immo.button->setInteractable(false);
    player.SetSoulRank(c.soul);
    immo.button->setInteractable(false);  // the setter itself enables it from 10^12
    player.SetCharacterRank(c.rank);
    player.SettlementSoulRank();
    EXPECT_EQ(player.RawSoulRank(), c.soulAfter) << c.soul << " " << c.rank;
    EXPECT_EQ(player.RawRank(), 1) << "a new life starts at level 1";
    EXPECT_EQ(store.exists(Player::SoulRankSaveUsed), c.written) << c.soul << " " << c.rank;
    if (c.written) {
      EXPECT_EQ(store.readDouble(Player::SoulRankSaveUsed), c.soulAfter);
    }
    EXPECT_EQ(immo.button->interactable(), c.immoButton) << c.soul << " " << c.rank;
  }
}

// Leaves build() to the test body, because activation reads the save and its values have to be
// there first.
class LoadedPlayer : public CombatFixture {};

TEST_F(LoadedPlayer, ActivationLoadsTheSoulRankAndTheLifeLevel) {
  store.writeDouble("soulRank", 2e12);
  store.writeDouble("LifeLevel", 11);
  immo.hasImmo = true;
  build();
  EXPECT_EQ(player.RawSoulRank(), 2e12);
  EXPECT_TRUE(immo.button->interactable()) << "a soul rank from 10^12 opens the sacrifice";
  EXPECT_EQ(player.LifeLevel(), 11);
  // Life level 11 gives 1.01^(11 - 1). The value lives in the battle system, so a load that only
  // filled the player's field would not change it.
  EXPECT_DOUBLE_EQ(battle.生命层次反减伤值, std::pow(1.01, 10)) << "the life level was set through its property";
  EXPECT_EQ(player.RankShow->text(), "等级:" + DigitalConversionTool::FormatNumber(1 + 2e12) + "(当前1.0+灵魂" +
                                         DigitalConversionTool::FormatNumber(2e12) + ")");
  EXPECT_EQ(player.CurHealth(), player.Health()) << "the start step fills the health";
}

TEST_F(LoadedPlayer, AFreshSaveKeepsTheConstructionValues) {
  build();
  EXPECT_EQ(player.RawSoulRank(), 0);
  EXPECT_EQ(player.RawRank(), 1);
  EXPECT_FALSE(immo.button->interactable());
  EXPECT_FALSE(store.exists("LifeLevel"));
  // The getter gives 0 until a sacrifice, so the flag is needed to see the initial life level of
  // 1.
  immo.hasImmo = true;
  EXPECT_EQ(player.LifeLevel(), 1);
}

// Records the moments of each beat of a channel.
struct BeatLog {
  FrameLoop* loop;
  std::vector<double> times;
  void beat() { times.push_back(loop->realTime()); }
};

// The player's own speed stays 1, so it beats every 1 / combatSpeed seconds; the enemy beats every
// 1 / (enemySpeed × combatSpeed), 0.4 s in the last case, after a start delay counted as two fixed
// steps.
TEST_F(Combatants, TheEnemyStartsOneStartDelayAfterThePlayerAndCombatSpeedShortensTheBeats) {
  struct Case {
    float combatSpeed;
    float enemySpeed;
  };
  for (Case c : {Case{1, 1}, Case{2, 1}, Case{1, 2.5f}}) {
    ads.combatSpeed = c.combatSpeed;
    enemy.AttackSpeed = c.enemySpeed;
    BeatLog playerBeats{&loop, {}}, enemyBeats{&loop, {}};
    playerAttackEvent.AddListener(&playerBeats, &BeatLog::beat);
    enemyAttackEvent.AddListener(&enemyBeats, &BeatLog::beat);
    const double t0 = loop.realTime();
    player.StartAttack();
    enemy.StartAttack();
    // Leaves a tenth of an interval to spare after the second player beat: at combat speed 2 the
    // beats are due at 0.5 and 1 s and the window is 1.05 s.
    loop.advance(2.1 / c.combatSpeed);
    player.StopAttack();
    enemy.StopAttack();
    loop.advance(2);  // no beat after the stop
    // The logs are locals of this round while the channels live on, so both are taken off before
    // the scope ends.
    playerAttackEvent.RemoveListenner(&playerBeats, &BeatLog::beat);
    enemyAttackEvent.RemoveListenner(&enemyBeats, &BeatLog::beat);

    const double playerInterval = 1.0 / c.combatSpeed;
    const double enemyInterval = 1.0 / c.enemySpeed / c.combatSpeed;
    ASSERT_GE(playerBeats.times.size(), 2u) << c.combatSpeed;
    ASSERT_GE(enemyBeats.times.size(), 1u) << c.combatSpeed;
    // Each wait ends in the first frame at or past its time.
    auto expectAfter = [](double actual, double due, int waits) {
      // A wait can end up to a frame past its time, so the upper bound grows by one frame per
      // wait: two for the second player beat, and two for the enemy's first, which follows the
      // start delay and one interval.
      EXPECT_GE(actual, due - 1e-9);
      EXPECT_LT(actual, due + waits * kFrame + 1e-9);
    };
    expectAfter(playerBeats.times[0] - t0, playerInterval, 1);
    expectAfter(playerBeats.times[1] - t0, 2 * playerInterval, 2);
    expectAfter(enemyBeats.times[0] - t0, 2 * loop.fixedStep() + enemyInterval, 2);
    // The clock ran 2 s more after the stop, so a beat that outlived StopAttack would show here as
    // a later time.
    EXPECT_LE(playerBeats.times.back(), t0 + 2.1 / c.combatSpeed);
    EXPECT_FALSE(player.CombatCtl);
  }
}

TEST_F(Combatants, AtTheDisplayRateABeatComesInTheFrameItsIntervalEnds) {
  // 60 Hz frames: intervals of 1 s, 0.5 s and 1/3 s are whole numbers of frames, so the beats
  // fall on frames 60, 120, 180 (and 30, 60, ... or 20, 40, ...), none a frame late.
  struct Case {
    float combatSpeed;
    std::vector<std::uint64_t> frames;
  };
  for (const Case& c : {Case{1, {60, 120, 180}}, Case{2, {30, 60, 90}}, Case{3, {20, 40, 60}}}) {
    ads.combatSpeed = c.combatSpeed;
    std::vector<std::uint64_t> beats;
    struct FrameLog {
      FrameLoop* loop;
      std::vector<std::uint64_t>* frames;
      std::uint64_t from;
      void beat() { frames->push_back(loop->frameCount() - from); }
    } log{&loop, &beats, loop.frameCount()};
    Subscription listening = playerAttackEvent.subscribe(&log, &FrameLog::beat);
    player.StartAttack();
    // The window ends at the last expected frame, 180 / 60 = 3 s at combat speed 1, so a beat one
    // frame late would be missing from the list.
    loop.advance(static_cast<double>(c.frames.back()) / 60.0);
    player.StopAttack();
    EXPECT_EQ(beats, c.frames) << "combat speed " << c.combatSpeed;
  }
}

}  // namespace
}  // namespace lunhui::testing
