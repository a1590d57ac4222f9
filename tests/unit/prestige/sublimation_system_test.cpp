// The sublimation controller: the crystal gain, the order of its steps, its label, its button,
// the resets it causes in the controllers on the screen, and the crystals loaded in time for
// the start steps that read them.
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "sublimation_fixture.h"

namespace lunhui::testing {
namespace {

using Sublimation = SublimationFixture;

TEST_F(Sublimation, GrantsTheProductOfBothTracksAndLeavesNoSoulPrototype) {
  build();
  countSacrifices();
  struct Case {
    double lamp, prayer, before, after;
  };
  for (Case c : {Case{0, 0, 0, 1},       // the first sublimations grant one crystal each
                 Case{0, 0, 1, 2},
                 Case{3, 9, 2, 42},      // 4 × 10
                 Case{0.5, 0, 10, 11.5}}) {
    soulLamp.curEffect = c.lamp;
    soulPrayer.curEffect = c.prayer;
    setCrystals(c.before);
    immo.SetSoulPrototype(123);
    ASSERT_TRUE(pressSublimation());
    EXPECT_EQ(sublimation.SoulSPAR(), c.after) << c.lamp << " " << c.prayer;
    EXPECT_EQ(store.readDouble("SoulSPAR"), c.after);
    EXPECT_EQ(immo.SoulPrototype(), 0);
    EXPECT_TRUE(sublimation.HasSublimation());
    EXPECT_EQ(store.readBool("HasSublimation"), true);
    EXPECT_FALSE(sublimation.SublimationBtn->interactable()) << "closed until the fifth void boss falls again";
  }
  EXPECT_EQ(sacrifices, 4) << "one sacrifice each, which grants no soul prototype";
}

TEST_F(Sublimation, AClosedButtonSublimatesNothing) {
  build();
  countSacrifices();
  EXPECT_FALSE(sublimation.SublimationBtn->interactable()) << "a new game cannot sublimate";
  EXPECT_FALSE(sublimation.SublimationBtn->click());
  EXPECT_EQ(sublimation.SoulSPAR(), 0);
  EXPECT_FALSE(sublimation.HasSublimation());
  EXPECT_FALSE(store.exists("HasSublimation"));
  EXPECT_EQ(sacrifices, 0);
}

// What each subscriber sees: the sacrifice with the old crystals and no soul prototype, then
// the abilities with the new crystals, then the sublimation's resets with the new crystals.
TEST_F(Sublimation, TheSacrificeComesFirstThenTheCrystalsThenTheResets) {
  build();
  setCrystals(4);
  immo.SetSoulPrototype(50);
  std::vector<std::string> seen;
  auto note = [&](const char* what) {
    return [&, what] {
      seen.push_back(std::string(what) + " " + std::to_string(static_cast<int>(sublimation.SoulSPAR())) + " " +
                     std::to_string(static_cast<int>(immo.SoulPrototype())));
    };
  };
  Subscription a = immo.OnImmo.subscribe(note("OnImmo"));
  Subscription b = sublimation.OnSoulSPARChange.subscribe(note("OnSoulSPARChange"));
  Subscription c = sublimation.OnSublimation.subscribe(note("OnSublimation"));
  ASSERT_TRUE(pressSublimation());
  EXPECT_EQ(seen, (std::vector<std::string>{"OnImmo 4 0", "OnSoulSPARChange 5 0", "OnSublimation 5 0"}));
}

TEST_F(Sublimation, TheLabelShowsCrystalsAndEfficienciesAndFollowsTheLadderAfterTheResets) {
  build();
  EXPECT_EQ(sublimation.AdditionDetails->text(),
            "灵魂结晶: 0\n当前血量增益:100%\n当前灵魂原型获取效率:100%\n生命层次获取效率:100%");
  ladder.SetLifeLevelAddition(2);
  setCrystals(4);
  EXPECT_EQ(sublimation.AdditionDetails->text(),
            "灵魂结晶: 4\n当前血量增益:500%\n当前灵魂原型获取效率:500%\n生命层次获取效率:300%");
  // The ladder grows the addition in its reaction to the sublimation, by trunc(5 / 10) + 1.
  abilities.lifelevelAddition.NeedSoulSPAR = 0;
  ASSERT_TRUE(pressSublimation());
  EXPECT_EQ(sublimation.AdditionDetails->text(),
            "灵魂结晶: 5\n当前血量增益:600%\n当前灵魂原型获取效率:600%\n生命层次获取效率:400%");
}

// With its ability the ladder's life-level efficiency grows at each sublimation by a tenth of
// the crystals after the gain, plus one.
TEST_F(Sublimation, TheLadderGrowsItsLifeLevelEfficiencyFromTheCrystalsAfterTheGain) {
  build();
  const double need = abilities.lifelevelAddition.NeedSoulSPAR;
  struct Case {
    double before, growth;
  };
  for (Case c : {Case{need - 2, 0},                            // still locked after the gain
                 Case{need - 1, std::trunc(need / 10) + 1},    // unlocked by the gain itself
                 Case{98, 10}, Case{99, 11}}) {                // 99 → 100 crystals: trunc(100 / 10) + 1
    setCrystals(c.before);
    const double before = ladder.LifeLevelAddition();
    ASSERT_TRUE(pressSublimation());
    EXPECT_EQ(ladder.LifeLevelAddition() - before, c.growth) << c.before;
    EXPECT_EQ(store.readDouble("LifeLevelAddition").value_or(0), ladder.LifeLevelAddition());
  }
}

// A save in the middle of the sacrifice layer, then a sublimation.
class SublimationResets : public Sublimation {
 protected:
  void SetUp() override {
    store.writeBool("HasImmo", true);
    store.writeDouble("SoulSPAR", 3);
    store.writeDouble("LifeLevel", 777);
    store.writeDouble("battleRank", 40);
    store.writeDouble("soulRank", 5000);
    for (const char* key : {"HealthStoneEffect", "AttackStoneEffect", "DefenseStoneEffect"}) store.writeDouble(key, 5);
    for (const char* key : {"HealthStone", "AttackStone", "DefenseStone"}) store.writeDouble(key, 4);
    store.writeInt("UpgradeCount", 3);
    store.writeDouble("RecurrentNumber", 50);
    store.writeDouble("TotalFinalDamageAddition", 7);
    store.writeDouble("TotalSoulRankGrouth", 9);
    store.writeDouble("SoulPrototype", 20);
    store.writeDouble("LifeLevelAddition", 6);
  }
  // Builds the screen over that save, sublimates, and checks every reset and what survives.
  void sublimateAndCheck(bool autoSublimation) {
    if (autoSublimation) abilities.autoSublimation.NeedSoulSPAR = 0;
    build();
    ASSERT_EQ(battle.HealthStoneEffect(), 5);
    ASSERT_EQ(player.LifeLevel(), 777);
    ASSERT_TRUE(pressSublimation());

    // The sublimation's own resets.
    for (double effect : {battle.HealthStoneEffect(), battle.AttackStoneEffect(), battle.DefenseStoneEffect()})
      EXPECT_EQ(effect, 1);
    for (const char* key : {"HealthStoneEffect", "AttackStoneEffect", "DefenseStoneEffect"})
      EXPECT_EQ(store.readDouble(key), 1) << key;
    EXPECT_EQ(battle.HealthStoneCountText->text(), "使用\n血石:0\n使用效果:生命+1") << "the label shows the effect in force";
    const double lifeLevel = autoSublimation ? 30000 : 1;
    EXPECT_EQ(player.LifeLevel(), lifeLevel);
    EXPECT_EQ(store.readDouble("LifeLevel"), lifeLevel);
    EXPECT_EQ(recurrent.UpgradeCount(), 0);
    EXPECT_EQ(recurrent.RecurrentNumber(), 0);
    EXPECT_EQ(store.readInt("UpgradeCount"), 0);
    EXPECT_EQ(store.readDouble("RecurrentNumber"), 0);
    // The sacrifice it performs.
    EXPECT_EQ(recurrent.TotalFinalDamageAddition(), 0);
    EXPECT_EQ(recurrent.TotalSoulRankGrouth(), 0);
    EXPECT_EQ(battle.BattleRank(), 1);
    EXPECT_EQ(player.SoulRank(), 1);
    EXPECT_EQ(battle.HealthStone(), 0);
    // What survives.
    EXPECT_EQ(sublimation.SoulSPAR(), 4);
    EXPECT_TRUE(sublimation.HasSublimation());
    EXPECT_TRUE(immo.HasImmo());
    EXPECT_EQ(ladder.LifeLevelAddition(), 6) << "below its requirement the ladder's efficiency stays";
    EXPECT_EQ(player.Health(), player.HealthElement.Return最终属性(player.BasicHealth()) * 5);
  }
};

TEST_F(SublimationResets, EveryLayerBelowGoesBackAndTheCrystalsGrow) { sublimateAndCheck(false); }
TEST_F(SublimationResets, WithAutomaticSublimationTheLifeLevelRestartsAt30000) { sublimateAndCheck(true); }

// The crystals are in place before any start step reads them, wherever the sublimation
// controller stands in the screen order (here after the combat controller and the combatant).
TEST_F(Sublimation, StoredCrystalsAreLoadedBeforeTheFirstStartStep) {
  store.writeDouble("SoulSPAR", 99);
  store.writeBool("HasSublimation", true);
  store.writeDouble("soulRank", 1000);
  build();
  // The player's start step fills its health before the sublimation controller's start step.
  EXPECT_EQ(player.CurHealth(), player.Health()) << "the player starts at full health, crystals included";
  EXPECT_EQ(player.Health(), player.HealthElement.Return最终属性(player.BasicHealth()) * 100);
  EXPECT_TRUE(sublimation.HasSublimation());
  EXPECT_EQ(sublimation.SoulSPAR(), 99);
  EXPECT_EQ(store.readDouble("SoulSPAR"), 99);
  EXPECT_EQ(sublimation.AdditionDetails->text(),
            "灵魂结晶: 99\n当前血量增益:10000%\n当前灵魂原型获取效率:10000%\n生命层次获取效率:100%");
}

TEST_F(Sublimation, TheActivationStepLoadsTheCrystalsWithoutTellingTheAbilities) {
  store.writeDouble("SoulSPAR", 7);
  int told = 0;
  Subscription count = sublimation.OnSoulSPARChange.subscribe([&] { ++told; });
  sublimation.create();
  sublimation.activate();
  EXPECT_EQ(sublimation.SoulSPAR(), 7);
  EXPECT_EQ(told, 0);
  sublimation.start();
  EXPECT_GT(told, 0);
  EXPECT_EQ(sublimation.AdditionDetails->text(),
            "灵魂结晶: 7\n当前血量增益:800%\n当前灵魂原型获取效率:800%\n生命层次获取效率:100%");
  sublimation.destroy();
}

// An edited save text must not turn health and every sacrifice into nonsense for good.
struct StoredCrystals {
  const char* name;
  double stored;
  double loaded;
  bool warned;
};
std::ostream& operator<<(std::ostream& out, const StoredCrystals& c) { return out << c.name; }

class StoredCrystalsThatAreNoCountAreRefused : public Sublimation, public ::testing::WithParamInterface<StoredCrystals> {};

TEST_P(StoredCrystalsThatAreNoCountAreRefused, OnAScreenOverThatSave) {
  const StoredCrystals c = GetParam();
  store.putRaw("SoulSPAR", SaveStore::doubleText(c.stored));  // as an edited file holds it
  log::LogCapture capture;
  std::vector<double> atItsStart;  // the crystals as loaded, when the start step first tells them
  Subscription told = sublimation.OnSoulSPARChange.subscribe([&] { atItsStart.push_back(sublimation.SoulSPAR()); });
  build();
  ASSERT_FALSE(atItsStart.empty());
  EXPECT_EQ(atItsStart.front(), c.loaded);
  EXPECT_EQ(sublimation.SoulSPAR(), c.loaded);
  EXPECT_EQ(capture.warnings().size(), c.warned ? 1u : 0u);
}

constexpr double kInf = std::numeric_limits<double>::infinity();
INSTANTIATE_TEST_SUITE_P(Sublimation, StoredCrystalsThatAreNoCountAreRefused,
                         ::testing::Values(StoredCrystals{"Nan", std::numeric_limits<double>::quiet_NaN(), 0, true},
                                           StoredCrystals{"Infinity", kInf, 0, true},
                                           StoredCrystals{"MinusInfinity", -kInf, 0, true},
                                           StoredCrystals{"MinusOne", -1, 0, true}, StoredCrystals{"Zero", 0, 0, false},
                                           StoredCrystals{"Huge", 1e300, 1e300, false}),
                         [](const ::testing::TestParamInfo<StoredCrystals>& info) { return std::string(info.param.name); });

TEST_F(Sublimation, WithNothingStoredTheGameStartsWithoutCrystalsAndTheAbilitiesShowLocked) {
  build();
  EXPECT_EQ(sublimation.SoulSPAR(), 0);
  EXPECT_FALSE(sublimation.HasSublimation());
  EXPECT_FALSE(store.exists("SoulSPAR"));
  for (const SublimationAbilities::Entry& e : abilities.entries()) {
    EXPECT_EQ(e.ability->image->colour(), e.ability->LockColor) << e.name;
    EXPECT_NE(e.ability->NeedText->text(), "") << e.name;
  }
}

}  // namespace
}  // namespace lunhui::testing
