// The sublimation abilities over the real sublimation controller: each unlocks at exactly its
// requirement, the shipped requirements come one after another, the switches they open, the
// two that free a sacrifice ability of its requirement, the soul-prototype income, the blood
// lock and the earlier end of a life.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/digital_conversion_tool.h"
#include "sublimation_fixture.h"

namespace lunhui::testing {
namespace {

using SublimationAbilityRules = SublimationFixture;

// The crystals go through the controller, which tells the abilities, so colour and text can be
// read right after each call without running a frame. Reaching the requirement exactly is enough,
// and dropping one below locks the ability again.
TEST_F(SublimationAbilityRules, EachUnlocksAtExactlyItsRequirementAndLocksOneBelow) {
  build();
  for (const SublimationAbilities::Entry& e : abilities.entries()) {
    SublimationAbility& a = *e.ability;
    SCOPED_TRACE(e.name);
    // A requirement of at least 1 also keeps the lower probe, requirement minus one, from going
    // below zero.
    ASSERT_GE(a.NeedSoulSPAR, 1) << "every ability waits for a first sublimation";
    setCrystals(a.NeedSoulSPAR);
    EXPECT_TRUE(a.IsUnlock());
    EXPECT_EQ(a.image->colour(), a.UnlockColor);
    EXPECT_EQ(a.NeedText->text(), "已解锁");
    setCrystals(a.NeedSoulSPAR - 1);
    EXPECT_FALSE(a.IsUnlock());
    EXPECT_EQ(a.image->colour(), a.LockColor);
    EXPECT_EQ(a.NeedText->text(), "需灵魂结晶" + DigitalConversionTool::FormatNumberWithEquip(a.NeedSoulSPAR));
  }
}

// Each requirement must be strictly greater than the one before, so two equal ones fail, and so
// does a new entry placed out of order in entries(). Starting from 0 makes the first one positive.
TEST_F(SublimationAbilityRules, TheShippedRequirementsUnlockOneAfterAnotherInTheGridsOrder) {
  build();
  double previous = 0;
  // A set drops duplicates, so two abilities sharing a description leave it smaller than the
  // number of entries.
  std::set<std::string> infos;
  for (const SublimationAbilities::Entry& e : abilities.entries()) {
    ASSERT_TRUE(data.abilities.count(e.name)) << e.name << " has its game data";
    EXPECT_GT(e.ability->NeedSoulSPAR, previous) << e.name;
    previous = e.ability->NeedSoulSPAR;
    EXPECT_NE(e.ability->InfString, "") << e.name;
    EXPECT_NE(e.ability->LockColor, e.ability->UnlockColor) << e.name;
    EXPECT_NE(e.ability->Icon->caption(), "") << e.name;
    infos.insert(e.ability->InfString);
  }
  EXPECT_EQ(infos.size(), abilities.entries().size()) << "every ability has its own description";
}

// All icons write to the same label, so its text has to be compared after each click, before the
// next one overwrites it.
TEST_F(SublimationAbilityRules, PressingAnIconShowsItsDescription) {
  build();
  openSublimationPage();
  for (const SublimationAbilities::Entry& e : abilities.entries()) {
    ASSERT_TRUE(e.ability->Icon->click());
    EXPECT_EQ(widgets.findAs<Label>("Screen.SublimationInfText")->text(), e.ability->InfString) << e.name;
  }
}

TEST_F(SublimationAbilityRules, TheAutomaticSublimationAndRankLimitSwitchesFollowTheirAbilities) {
  build();
  struct Case {
    SublimationAbility& ability;
    Button* button;
  };
  // Each round goes from 0 crystals up to the requirement and back to one below it, so the button
  // must open and close again. The click in between switches the mode on.
  for (Case c : {Case{abilities.autoSublimation, battle.AutoSublimationBtn},
                 Case{abilities.autoSetRankLimit, battle.SelectRankLimitBtn}}) {
    setCrystals(0);
    EXPECT_FALSE(c.button->interactable());
    setCrystals(c.ability.NeedSoulSPAR);
    EXPECT_TRUE(c.button->interactable());
    EXPECT_TRUE(c.button->click());
    setCrystals(c.ability.NeedSoulSPAR - 1);
    EXPECT_FALSE(c.button->interactable());
  }
  // Closing a button does not undo its choice: the rank limit is still selected here, although the
  // crystals have just fallen one below its requirement.
  EXPECT_TRUE(battle.IsAutoSublimation);
  EXPECT_TRUE(battle.IsSelectRankLimit());
}

TEST_F(SublimationAbilityRules, UnlockingFreesTheSacrificeAbilityOfItsRequirementUntilTheScreenIsBuiltAnew) {
  build();
  struct Case {
    SublimationAbility& ability;
    ImmoAbility& freed;
    SublimationAbility& other;  // kept locked, so that only this one frees anything
    double need;
  };
  // Both requirements are copied before the loop, because each round overwrites the other
  // ability's with kNever and the second round has to restore its own.
  const double fourSpeedNeed = abilities.unlockFourSpeed.NeedSoulSPAR;
  const double oneButtonNeed = abilities.unlockImmoOneBtnSetRank.NeedSoulSPAR;
  for (Case c : {Case{abilities.unlockFourSpeed, fourCombatSpeed, abilities.unlockImmoOneBtnSetRank, fourSpeedNeed},
                 Case{abilities.unlockImmoOneBtnSetRank, oneButton, abilities.unlockFourSpeed, oneButtonNeed}}) {
    c.ability.NeedSoulSPAR = c.need;
    // With both abilities live, the first round could already free the sacrifice ability of the
    // second. Its requirement stays lowered once freed, so the locked check at the start of the
    // second round would then fail.
    c.other.NeedSoulSPAR = kNever;
    setCrystals(0);
    immo.SetSoulPrototype(0);
    EXPECT_FALSE(c.freed.IsUnlock());
    setCrystals(c.need);
    EXPECT_TRUE(c.freed.IsUnlock()) << "with no soul prototype";
    setCrystals(0);
    EXPECT_FALSE(c.ability.IsUnlock());
    EXPECT_TRUE(c.freed.IsUnlock()) << "the lowered requirement stays";
    EXPECT_EQ(c.freed.needSoulPrototype, 0);
  }
}

// The sacrifice of a sublimation locks the sacrifice abilities with 0 soul prototype; the new
// crystal that follows may free one of them again at once.
TEST_F(SublimationAbilityRules, TheSacrificeLocksFirstThenTheNewCrystalFreesTheQuadrupleSpeed) {
  build();
  fourCombatSpeed.needSoulPrototype = 12;
  immo.SetSoulPrototype(20);
  ASSERT_TRUE(fourCombatSpeed.IsUnlock());
  const double need = abilities.unlockFourSpeed.NeedSoulSPAR;
  // Both fake tracks have effect 0, so the sublimation grants (0 + 1) × (0 + 1) = 1 crystal and
  // lands exactly on the requirement.
  setCrystals(need - 1);
  std::vector<bool> unlockedAtTheSacrifice;
  // The probe runs inside the sacrifice, when the soul prototype is already 0 but the crystals are
  // still one short, so the requirement of 12 locks the ability at that moment.
  Subscription probe = immo.OnImmo.subscribe([&] { unlockedAtTheSacrifice.push_back(fourCombatSpeed.IsUnlock()); });
  ASSERT_TRUE(pressSublimation());
  // A single false also shows that one sublimation performs exactly one sacrifice.
  EXPECT_EQ(unlockedAtTheSacrifice, std::vector<bool>{false});
  EXPECT_EQ(sublimation.SoulSPAR(), need);
  EXPECT_EQ(immo.SoulPrototype(), 0);
  EXPECT_TRUE(fourCombatSpeed.IsUnlock());
}

// The fixture keeps instant kill locked on its own terms, so only the automatic sublimation
// ability can unlock it here. Its switch is never pressed and stays off.
TEST_F(SublimationAbilityRules, AutomaticSublimationUnlocksInstantKillWithoutSoulPrototype) {
  build();
  const double need = abilities.autoSublimation.NeedSoulSPAR;
  setCrystals(need - 1);
  EXPECT_FALSE(seckiller.IsUnlock());
  setCrystals(need);
  EXPECT_TRUE(seckiller.IsUnlock()) << "whatever the switch says";
  EXPECT_FALSE(battle.IsAutoSublimation);
  EXPECT_EQ(immo.SoulPrototype(), 0);
}

TEST_F(SublimationAbilityRules, TheIncomeAddsTheCrystalsEveryRealSecondWhateverTheGameClockDoes) {
  build();
  setCrystals(7);
  abilities.autoIncreaseImmo.NeedSoulSPAR = 7;
  immo.SetSoulPrototype(0);
  // Stopping half a frame short of the first second shows that nothing is paid early; the next
  // frame crosses it and pays 7. The two paused seconds then add 14, giving 21, and the last
  // second adds 7 for 28.
  loop.advance(1.0 - kFrame / 2);
  EXPECT_EQ(immo.SoulPrototype(), 0);
  loop.advance(kFrame);
  EXPECT_EQ(immo.SoulPrototype(), 7);
  loop.setGamePaused(true);  // the game clock stands still; real seconds go on
  loop.advance(2.0);
  EXPECT_EQ(immo.SoulPrototype(), 21);
  loop.setGamePaused(false);
  setCrystals(6);  // below the requirement: no income, but the routine goes on
  loop.advance(3.0);
  EXPECT_EQ(immo.SoulPrototype(), 21);
  setCrystals(7);
  loop.advance(1.0);
  EXPECT_EQ(immo.SoulPrototype(), 28);
}

TEST_F(SublimationAbilityRules, BloodLocksPerBattleByCrystals) {
  build();
  const double need = abilities.bloodLock.NeedSoulSPAR;
  struct Case {
    double crystals;
    int locks;
  };
  // One lock holds from the requirement up to 99 crystals, a second comes at 100, and a million
  // still gives only two.
  for (Case c : {Case{need - 1, 0}, Case{need, 1}, Case{99, 1}, Case{100, 2}, Case{1e6, 2}}) {
    setCrystals(c.crystals);
    SublimationAbility_BloodLock& lock = abilities.bloodLock;
    EXPECT_EQ(lock.CanBloodLockCount(), c.locks) << c.crystals;
    // A successful CanBloodLock() spends a lock, and the last check of the previous round did so,
    // so the count must be cleared before this round counts its own.
    lock.ResetHasBloodLockCount();
    for (int i = 0; i < c.locks; ++i) EXPECT_TRUE(lock.CanBloodLock()) << c.crystals << " lock " << i;
    EXPECT_FALSE(lock.CanBloodLock()) << c.crystals << ": the locks of one battle are spent";
    lock.ResetHasBloodLockCount();
    EXPECT_EQ(lock.CanBloodLock(), c.locks > 0) << "a new battle gives them back";
  }
}

// At 100 crystals a battle has two locks: hits one and two each spend one and leave 1 health, and
// the third finds none left.
TEST_F(SublimationAbilityRules, WithOneHundredCrystalsTheThirdLethalHitOfABattleKills) {
  build();
  setCrystals(100);
  battle.非随机战力最高挑战等级 = kNever;
  battle.SetBattleRank(100);
  battle.BattleStartEvent();
  for (int hit = 1; hit <= 3; ++hit) {
    player.SetCurHealth(1);
    combat.enemyAttackEvent.Broadcast();
    if (hit < 3) {
      EXPECT_EQ(player.CurHealth(), 1) << "hit " << hit << " absorbed";
      EXPECT_FALSE(battle.正在结算中);
    }
  }
  EXPECT_LE(player.CurHealth(), 0);
  EXPECT_TRUE(battle.正在结算中);
}

TEST_F(SublimationAbilityRules, AutomaticSacrificeEndsALifeEarlierByAHundredthOfTheCrystals) {
  build();
  battle.AutoImmoEvent();
  ASSERT_TRUE(battle.IsAutoImmo());
  struct Case {
    std::int32_t lifetime;
    double crystals;
    std::int32_t battles;  // the battles the life lasts
  };
  // The cut is the crystals divided by 100, without the fraction: 250 takes 2 battles off 20 and
  // leaves 18, while 99 takes none. It stops at five battles, so 900 and 1e300 both give 15, and a
  // life of 5 is not shortened further.
  for (Case c : {Case{20, 250, 18}, Case{20, 900, 15}, Case{20, 1e300, 15}, Case{5, 900, 5}, Case{6, 100, 5},
                 Case{20, 99, 20}}) {
    player.Lifetime = c.lifetime;
    setCrystals(c.crystals);
    const bool unlocked = abilities.aheadRecurrent.IsUnlock();
    EXPECT_EQ(unlocked, c.crystals >= abilities.aheadRecurrent.NeedSoulSPAR);
    // Two probes surround the end of the life. For an expected 18, the count is set to 16 and the
    // win makes it 17, with the button still closed; then 17 becomes 18 and the button opens.
    for (std::int32_t done : {c.battles - 1, c.battles}) {
      battle.SetBattleCount(done - 1);
      winOneBattle();
      ASSERT_EQ(battle.SystemState, BattleStates::StopState);
      EXPECT_EQ(battle.Button轮回->interactable(), done == c.battles)
          << c.lifetime << " battles, " << c.crystals << " crystals, after battle " << done;
      // An open button left over from the last probe would make the next case's first probe, which
      // expects it closed, fail.
      battle.Button轮回->setInteractable(false);
      battle.Battle->setInteractable(true);
    }
  }
}

}  // namespace
}  // namespace lunhui::testing
