// The automation toggles, the rank steps after a sacrifice, and the combat controller's
// reaction to a sacrifice.
#include <gtest/gtest.h>

#include <limits>

#include "combat_fixture.h"
#include "core/digital_conversion_tool.h"

namespace lunhui::testing {
namespace {

class Controls : public CombatFixture {};

// One row describes a toggle: its save key, how to read its flag, its label and the two label
// texts.
struct ToggleCase {
  const char* key;
  // A function and not a member pointer, because some flags are fields and others are methods.
  bool (*flag)(const BattleSystem&);
  // A member pointer lets the table exist before any controller; a test applies it to its own
  // battle.
  Label* BattleSystem::*label;
  const char* on;
  const char* off;
};

// The order matters: the button test pairs its button array with these rows by index, so a new
// toggle needs its button at the same place there.
const ToggleCase kToggles[] = {
    {"IsAutoCombating", [](const BattleSystem& b) { return b.IsAutoCombating; }, &BattleSystem::AutoCombatBtnText,
     "自动战斗:开", "自动战斗:关"},
    {"IsAutoRecurrent", [](const BattleSystem& b) { return b.IsAutoRecurrent(); }, &BattleSystem::AutoRecurrentBtnText,
     "自动轮回:开", "自动轮回:关"},
    {"IsAutoSetBattleRank", [](const BattleSystem& b) { return b.IsAutoSetBattleRank(); },
     &BattleSystem::AutoSetBattleRankBtnText, "自动选关:开", "自动选关:关"},
    {"IsAutoImmo", [](const BattleSystem& b) { return b.IsAutoImmo(); }, &BattleSystem::AutoImmoBtnText, "自动献祭:开",
     "自动献祭:关"},
    {"IsOpenSettleUI", [](const BattleSystem& b) { return b.IsOpenSettleUI(); }, &BattleSystem::OpenSettleUIBtnText,
     "结算界面:开", "结算界面:关"},
    {"IsSelectRankLimit", [](const BattleSystem& b) { return b.IsSelectRankLimit(); },
     &BattleSystem::SelectRankLimitBtnText, "选择上限:开", "选择上限:关"},
    {"IsAutoSublimation", [](const BattleSystem& b) { return b.IsAutoSublimation; },
     &BattleSystem::AutoSublimationBtnText, "自动升华:开", "自动升华:关"},
};

// The settlement panel is the one toggle that starts on. The key is wrapped in a string_view
// because == on two char pointers would compare addresses.
bool builtOn(const ToggleCase& t) { return std::string_view(t.key) == "IsOpenSettleUI"; }

// A handler writes its key and replaces the label, so an untouched label and a missing key
// together show that none ran.
TEST_F(Controls, AFreshSaveRunsNoToggleHandler) {
  build();
  for (const ToggleCase& t : kToggles) {
    EXPECT_EQ(t.flag(battle), builtOn(t)) << t.key;
    EXPECT_EQ((battle.*t.label)->text(), "as built") << t.key;
    EXPECT_FALSE(store.exists(t.key)) << t.key;
  }
}

class StoredToggle : public CombatFixture, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(StoredToggle, ActivationSwitchesOnlyAStoredValueThatDiffersFromTheBuiltOne) {
  const auto [index, stored] = GetParam();
  const ToggleCase& t = kToggles[index];
  // The value must be in the store before build(), which is when the controller picks it up.
  store.writeBool(t.key, stored);
  build();
  EXPECT_EQ(t.flag(battle), stored) << t.key;
  // A handler flips the flag, so running it for a value that already matches would switch to the
  // wrong side. A stored true for IsOpenSettleUI leaves the label as built, while a stored false
  // runs the handler and shows the off text.
  const bool handlerRan = stored != builtOn(t);
  EXPECT_EQ((battle.*t.label)->text(), handlerRan ? (stored ? t.on : t.off) : "as built") << t.key << stored;
  EXPECT_EQ(store.readBool(t.key), stored);
  for (const ToggleCase& other : kToggles) {
    if (&other != &t) {
      EXPECT_EQ(other.flag(battle), builtOn(other)) << t.key << " left " << other.key;
    }
  }
}

// Range excludes its end, so this gives 7 toggles times 2 stored values, 14 cases, and grows with
// the table.
INSTANTIATE_TEST_SUITE_P(EveryToggle, StoredToggle,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kToggles))),
                                            ::testing::Bool()));

TEST_F(Controls, EachToggleButtonFlipsItsFlagWritesItAndLabelsIt) {
  build();
  // Same order as kToggles.
  Button* buttons[] = {battle.AutoCombat,      battle.AutoRecurrent,      battle.AutoSetBattleRank, battle.AutoImmo,
                       battle.OpenSettleUIBtn, battle.SelectRankLimitBtn, battle.AutoSublimationBtn};
  for (Button* b : buttons) b->setInteractable(true);  // as the unlock of a gating ability leaves them
  for (std::size_t i = 0; i < std::size(kToggles); ++i) {
    const ToggleCase& t = kToggles[i];
    for (int press = 0; press < 2; ++press) {
      ASSERT_TRUE(buttons[i]->click());
      const bool on = t.flag(battle);
      // The first press must give the opposite of the built value and the second must restore it.
      // For IsOpenSettleUI, built on, press 0 compares true with false and expects off; press 1
      // expects on.
      EXPECT_EQ(on, builtOn(t) == (press == 1)) << t.key << press;
      EXPECT_EQ(store.readBool(t.key), on) << t.key;
      EXPECT_EQ((battle.*t.label)->text(), on ? t.on : t.off) << t.key;
    }
  }
  EXPECT_EQ(battle.SystemState, BattleStates::StopState) << "a toggle starts nothing by itself";
}

TEST_F(Controls, TheSwitchesOfTheAbilitiesStartUnclickable) {
  build();
  EXPECT_TRUE(battle.AutoCombat->interactable());
  EXPECT_TRUE(battle.AutoRecurrent->interactable());
  EXPECT_TRUE(battle.OpenSettleUIBtn->interactable());
  for (Button* gated : {battle.AutoSetBattleRank, battle.AutoImmo, battle.SelectRankLimitBtn, battle.AutoSublimationBtn}) {
    EXPECT_FALSE(gated->interactable()) << gated->id();
    // A refused click returns false and so never reaches the handler.
    EXPECT_FALSE(gated->click()) << gated->id();
  }
}

TEST_F(Controls, RankStepsAfterASacrificeAreTenTimesLarger) {
  immo.hasImmo = true;
  build();
  // The cases below rely on this factor of ten, so a wrong one stops the test here.
  ASSERT_EQ(battle.K(), 10);
  struct Case {
    double from;
    bool up;
    double r, to;
  };
  // The step is 50 below rank 50000, 500 from there and 5000 from 500000. Ten steps down from
  // 50000 therefore give 50000 - 10 × 500 = 45000. Rank 1 counts as zero when stepping up, which
  // gives 50 and not 51, and a step below 1 ends at 1.
  for (Case c : {Case{1, true, 100, 5000}, Case{1, true, 1, 50}, Case{49999, true, 1, 50049},
                 Case{50000, true, 1, 50500}, Case{50000, false, 10, 45000}, Case{500000, true, 1, 505000},
                 Case{30, false, 1, 1}, Case{1, false, 100, 1}}) {
    // Equal limits: no cap after a sacrifice.
    battle.非随机战力最高挑战等级 = battle.秒杀因素最高挑战等级 = 0;
    // The limits are made equal again in each pass before the rank is set, so that no cap can
    // touch the starting rank.
    battle.SetBattleRank(c.from);
    c.up ? battle.StepRankUp(c.r) : battle.StepRankDown(c.r);
    EXPECT_EQ(battle.BattleRank(), c.to) << c.from << (c.up ? " up " : " down ") << c.r;
  }
}

TEST_F(Controls, RankStepDownFromFiveByOneWithoutASacrificeGivesOne) {
  build();
  setRankUncapped(5);
  // The step here is 5, without the factor of ten, so 5 - 5 = 0 is raised to the lowest rank, 1.
  battle.StepRankDown(1);
  EXPECT_EQ(battle.BattleRank(), 1);
}

TEST_F(Controls, RankStepsOnAnOverflowedRankEndAndKeepTheRank) {
  // Equal limits leave the rank uncapped, so an overflowed power limit could make it infinite:
  // it stays at the largest finite rank, shown and stored as such.
  immo.hasImmo = true;
  build();
  const double inf = std::numeric_limits<double>::infinity();
  const double max = std::numeric_limits<double>::max();
  // Infinity has no power of ten to find, so the smallest step comes back. RankStep leaves out the
  // factor of ten: it gives 5 here although a sacrifice was made.
  EXPECT_EQ(battle.RankStep(inf), 5);
  for (bool up : {true, false}) {
    battle.非随机战力最高挑战等级 = battle.秒杀因素最高挑战等级 = 0;
    battle.SetBattleRank(inf);
    EXPECT_EQ(battle.BattleRank(), max);
    // At the largest double the step is 5e304 × 10 × 100 = 5e307, so the sum overflows and must be
    // brought back to the largest finite rank.
    if (up) battle.StepRankUp(100);
    EXPECT_EQ(battle.BattleRank(), max) << (up ? "up" : "down");
    EXPECT_EQ(battle.BattleRankText->text(), DigitalConversionTool::FormatNumberWithCombatRank(max));
  }
  // The ratio is compared within a tolerance because a power of ten this large may carry rounding
  // errors.
  EXPECT_NEAR(battle.RankStep(1e308) / 5e304, 1, 1e-12) << "the largest finite ranks still find their power of ten";
}

struct StoredRankCase {
  // The first two are written to the save; the third is the rank expected after loading.
  double soulRank, stored, loaded;
};

class StoredBattleRank : public CombatFixture, public ::testing::WithParamInterface<StoredRankCase> {};

TEST_P(StoredBattleRank, IsCappedByTheLimitsCountedAtStart) {
  const StoredRankCase c = GetParam();
  store.writeDouble("soulRank", c.soulRank);
  // Both values go in before build(), since the cap is worked out from the soul rank while the
  // controller starts.
  store.writeDouble(BattleSystem::BattleRankSaveUsed, c.stored);
  build();
  EXPECT_EQ(battle.BattleRank(), c.loaded) << c.soulRank << " " << c.stored;
}

// A fresh player clears no rank by fixed power (limit 0): everything becomes 1. With soul rank
// 1000 the one-button rank is trunc(2002 / 6) = 333, so the cap is 333 × 10^8.
INSTANTIATE_TEST_SUITE_P(BeforeASacrifice, StoredBattleRank,
                         ::testing::Values(StoredRankCase{0, 1e9, 1}, StoredRankCase{1000, 1e9, 1e9},
                                           StoredRankCase{1000, 1e11, 333e8}));

class SacrificeWithAutomaticCombat : public CombatFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(SacrificeWithAutomaticCombat, ResetsTheLifeAndTheNextBattleFollowsHalfASecondLater) {
  const bool autoCombat = GetParam();
  // A stone count other than zero, so that the reset to 0 below can be seen.
  store.writeDouble("AttackStone", 9);
  build();
  // The toggle starts off, so one call switches it on.
  if (autoCombat) battle.AutoCombatEvent();
  setRankUncapped(500);
  battle.BattleStartEvent();
  battle.SetBattleCount(7);
  ASSERT_EQ(battle.K(), 1);
  immo.ExecuteImmo();
  EXPECT_EQ(battle.K(), 10);
  EXPECT_EQ(battle.BattleRank(), 1);
  EXPECT_EQ(store.readDouble(BattleSystem::BattleRankSaveUsed), 1);
  EXPECT_EQ(battle.BattleCount(), 0) << "-1 for the abandoned battle, +1 back";
  EXPECT_EQ(battle.AttackStone(), 0);
  EXPECT_EQ(battle.SystemState, BattleStates::StopState);
  EXPECT_EQ(player.RawSoulRank(), 1);
  // 0.45 s and then 0.55 s in total bracket the half second.
  loop.advance(0.45);
  EXPECT_EQ(battle.BattleCount(), 0) << "not before half a second of real time";
  loop.advance(0.1);
  EXPECT_EQ(battle.BattleCount(), autoCombat ? 1 : 0);
  EXPECT_EQ(battle.BattleStateText->text(), autoCombat ? "战斗中..." : "开始战斗");
  EXPECT_EQ(battle.Battle->interactable(), !autoCombat);
  // Only a battle start gives the enemy a new rank. Without automatic combat it still has the 500
  // of the abandoned battle.
  EXPECT_EQ(enemy.RawRank(), autoCombat ? 1 : 500);
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, SacrificeWithAutomaticCombat, ::testing::Bool());

TEST_F(Controls, DestroyDropsItsOwnButtonListenersAndLeavesTheOthers) {
  build();
  ButtonLongShortPress& plusOne = *shell.rankSteps[3];
  ButtonLongShortPress& minusThree = *shell.rankSteps[0];
  int otherClicks = 0, otherPresses = 0;
  // Added after the controller's own listeners, to show that destroy() removes those and does not
  // clear the whole button.
  battle.Battle->onClick().add([&] { ++otherClicks; });
  Subscription otherPress = plusOne.OnShortPress.subscribe([&] { ++otherPresses; });
  battle.destroy();

  // invoke() is used and not click(), so a button that is not interactable cannot hide a listener
  // left behind.
  battle.Battle->onClick().invoke();
  plusOne.OnShortPress.invoke();
  minusThree.OnShortPress.invoke();
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(otherPresses, 1);
  EXPECT_EQ(battle.SystemState, BattleStates::StopState);  // no battle started
  // The test added nothing to this button, so its lists must be empty. The other step button still
  // holds the test's listener and is checked by its count.
  EXPECT_TRUE(minusThree.OnShortPress.empty());
  EXPECT_TRUE(minusThree.OnLongPress.empty());
}

}  // namespace
}  // namespace lunhui::testing
