#include "prestige/immo_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/widgets.h"
#include "unit/combat/lone_combat.h"

namespace lunhui {
namespace {

class FakeSublimation : public SublimationLink {
 public:
  double soulSPAR = 0;
  double SoulSPAR() const override { return soulSPAR; }
  bool HasSublimation() const override { return false; }
  Button* SublimationButton() override { return nullptr; }
  void ExecuteSublimation() override {}
  void SetSoulSPAR(double value) override { soulSPAR = value; }
};

class FakeStrengthening : public SoulStrengtheningLink {
 public:
  double spent = 0;
  double P花费灵魂数() const override { return spent; }
  void CheckUnlock() override {}
  void Reset强化上限Text() override {}
};

class ImmoSystemTest : public ::testing::Test {
 protected:
  ImmoSystemTest() {
    immo.link({.sublimation = &sublimation,
               .soulStrengthening1 = &item1,
               .soulStrengthening2 = &item2,
               .combatUI = &combat.combatUI});
    immo.ImmoBtn = &button;
    immo.SoulPrototypeCountText = &label;
    button.setInteractable(false);  // as the screen builds it
  }
  ~ImmoSystemTest() override { immo.destroy(); }

  // Creation, activation and start, as the screen runs them.
  void build() {
    immo.create();
    immo.activate();
    immo.start();
  }

  FrameLoop loop;
  MemorySaveStore store;
  FakeSublimation sublimation;
  FakeStrengthening item1, item2;
  Button button{"ImmoSystem.ImmoBtn"};
  Label label{"ImmoSystem.SoulPrototypeCountText"};
  ImmoSystem immo{store};
  testing::LoneCombat combat{loop, store, &immo, &sublimation};
};

struct GainCase {
  double soulPrototypeBefore, spent1, spent2, soulSPAR, granted;
};

class SacrificeGain : public ImmoSystemTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(SacrificeGain, GrowsWithTheSpentSoulInHundredsAndTheCrystals) {
  const GainCase c = GetParam();
  store.writeDouble("SoulPrototype", c.soulPrototypeBefore);
  item1.spent = c.spent1;
  item2.spent = c.spent2;
  sublimation.soulSPAR = c.soulSPAR;
  build();
  immo.ExecuteImmo();
  EXPECT_EQ(immo.SoulPrototype() - c.soulPrototypeBefore, c.granted)
      << c.spent1 << " + " << c.spent2 << " spent, " << c.soulSPAR << " crystals";
  EXPECT_EQ(store.readDouble("SoulPrototype"), immo.SoulPrototype());
}

// The first: a first sacrifice with nothing strengthened. The second: s = 250 and 4 crystals,
// (2 + 1) × 5. The spent soul counts in whole hundreds, cut toward zero.
INSTANTIATE_TEST_SUITE_P(Table, SacrificeGain,
                         ::testing::Values(GainCase{0, 0, 0, 0, 1}, GainCase{0, 120, 130, 4, 15},
                                         GainCase{0, 99, 0, 0, 1}, GainCase{0, 50, 50, 0, 2},
                                         GainCase{0, 0, 199.9, 0, 2}, GainCase{7, 0, 0, 0, 1},
                                         GainCase{7, 0, 0, 2, 3}));

TEST_F(ImmoSystemTest, WithoutStrengtheningOrSublimationOnTheScreenASacrificeGrantsOne) {
  immo.link({.sublimation = nullptr,
             .soulStrengthening1 = nullptr,
             .soulStrengthening2 = nullptr,
             .combatUI = &combat.combatUI});
  build();
  immo.ExecuteImmo();
  EXPECT_EQ(immo.SoulPrototype(), 1);
}

TEST_F(ImmoSystemTest, TheGainCountsWhatStrengtheningHoldsAfterTheResets) {
  build();
  item1.spent = 500;
  immo.OnImmo.add([this] { item1.spent = 0; });  // a reset that gives the spent soul back
  immo.ExecuteImmo();
  EXPECT_EQ(immo.SoulPrototype(), 1);
}

TEST_F(ImmoSystemTest, ASacrificeResetsFirstAndGrantsAfterwardsEachSubscriberInItsOrder) {
  store.writeDouble("SoulPrototype", 3);
  build();
  immo.CanImmo();
  std::vector<std::string> log;
  auto seen = [&](const char* who) {
    return [&log, this, who] {
      log.push_back(std::string(who) + " hasImmo=" + (immo.HasImmo() ? "1" : "0") + " soul=" +
                    std::to_string(static_cast<int>(immo.SoulPrototype())) +
                    " button=" + (button.interactable() ? "on" : "off"));
    };
  };
  immo.OnImmo.add(seen("first"));
  immo.OnImmo.add(seen("second"));
  immo.OnSoulPrototypeChange.add(seen("ability"));
  immo.ExecuteImmo();
  EXPECT_EQ(log, (std::vector<std::string>{"first hasImmo=1 soul=3 button=off", "second hasImmo=1 soul=3 button=off",
                                           "ability hasImmo=1 soul=4 button=off"}));
  EXPECT_EQ(store.readBool("HasImmo"), true);
}

TEST_F(ImmoSystemTest, TheSublimationsSacrificeZeroesTheSoulPrototypeBeforeTheResets) {
  store.writeDouble("SoulPrototype", 40);
  sublimation.soulSPAR = 9;
  build();
  immo.CanImmo();
  std::vector<std::string> log;
  immo.OnSoulPrototypeChange.add([&] { log.push_back("change " + std::to_string(static_cast<int>(immo.SoulPrototype()))); });
  immo.OnImmo.add([&] { log.push_back(std::string("reset hasImmo=") + (immo.HasImmo() ? "1" : "0")); });
  immo.ExecuteRetroImmo();
  EXPECT_EQ(log, (std::vector<std::string>{"change 0", "reset hasImmo=1"}));
  EXPECT_EQ(immo.SoulPrototype(), 0) << "no gain, whatever the crystals";
  EXPECT_FALSE(button.interactable());
  EXPECT_EQ(store.readBool("HasImmo"), true);
  EXPECT_EQ(store.readDouble("SoulPrototype"), 0);
  EXPECT_EQ(immo.TotalExpBonus(), 1) << "soul prototype 0: no bonus although a sacrifice happened";
  EXPECT_EQ(label.text(), "灵魂原型: 0\n当前效果:等级获取效率X100%");
}

struct BonusCase {
  const char* state;
  bool hasImmo;
  double soulPrototype;
  double bonus;
  const char* text;
};

class ExpBonus : public ImmoSystemTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(ExpBonus, CountsOnlyOnceASacrificeHasGrantedSoulPrototype) {
  const BonusCase c = GetParam();
  store.writeBool("HasImmo", c.hasImmo);
  store.writeDouble("SoulPrototype", c.soulPrototype);
  build();
  EXPECT_EQ(immo.TotalExpBonus(), c.bonus) << c.state;
  EXPECT_EQ(label.text(), c.text) << c.state;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExpBonus,
    ::testing::Values(BonusCase{"before any sacrifice", false, 0, 1, "灵魂原型: 0\n当前效果:等级获取效率X100%"},
                    BonusCase{"soul prototype but no sacrifice yet", false, 5, 1, "灵魂原型: 5\n当前效果:等级获取效率X100%"},
                    BonusCase{"sacrificed, soul prototype spent to 0", true, 0, 1, "灵魂原型: 0\n当前效果:等级获取效率X100%"},
                    BonusCase{"one soul prototype", true, 1, 50, "灵魂原型: 1\n当前效果:等级获取效率X5000%"},
                    BonusCase{"a thousand", true, 1000, 20030, "灵魂原型: 1000\n当前效果:等级获取效率X200万%"}));

TEST_F(ImmoSystemTest, TheFirstSacrificeTurnsTheBonusFromOneToFifty) {
  build();
  EXPECT_EQ(immo.TotalExpBonus(), 1);
  EXPECT_EQ(label.text(), "灵魂原型: 0\n当前效果:等级获取效率X100%");
  immo.ExecuteImmo();
  EXPECT_EQ(immo.TotalExpBonus(), 50);
  EXPECT_EQ(label.text(), "灵魂原型: 1\n当前效果:等级获取效率X5000%");
}

TEST_F(ImmoSystemTest, TheTunablesSetTheBonus) {
  immo.FixedExpBonus = 10;
  immo.SoulPrototypeExpBonus = 2.5;
  store.writeBool("HasImmo", true);
  store.writeDouble("SoulPrototype", 4);
  build();
  EXPECT_EQ(immo.TotalExpBonus(), 20);
  EXPECT_EQ(label.text(), "灵魂原型: 4\n当前效果:等级获取效率X2000%");
}

TEST_F(ImmoSystemTest, AFreshSaveWritesNoKeyUntilTheFirstSacrifice) {
  build();
  EXPECT_TRUE(store.snapshot().empty());
  EXPECT_FALSE(immo.HasImmo());
  immo.ExecuteImmo();
  EXPECT_EQ(store.snapshot(), (std::map<std::string, std::string>{{"HasImmo", "true"}, {"SoulPrototype", "1"}}));
}

TEST_F(ImmoSystemTest, TheActivationLoadsBothKeysAndTellsTheAbilitiesAgainAtStart) {
  store.writeBool("HasImmo", true);
  store.writeDouble("SoulPrototype", 12);
  std::vector<double> seen;
  immo.OnSoulPrototypeChange.add([&] { seen.push_back(immo.SoulPrototype()); });
  build();
  EXPECT_TRUE(immo.HasImmo());
  EXPECT_EQ(immo.SoulPrototype(), 12);
  EXPECT_EQ(seen, (std::vector<double>{12, 12})) << "once by the loaded value's setter, once by the start step";
  EXPECT_EQ(store.readBool("HasImmo"), true);
}

TEST_F(ImmoSystemTest, TheStartStepTellsTheAbilitiesEvenWhenNothingWasStored) {
  int told = 0;
  immo.OnSoulPrototypeChange.add([&] { ++told; });
  build();
  EXPECT_EQ(told, 1);
}

TEST_F(ImmoSystemTest, AStoredSoulPrototypeThatIsNoCountIsRefused) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double bad : {std::nan(""), inf, -inf, -3.0}) {
    MemorySaveStore save;
    save.writeBool("HasImmo", true);
    save.putRaw("SoulPrototype", SaveStore::doubleText(bad));  // as an edited file holds it
    ImmoSystem system(save);
    system.link({.sublimation = nullptr,
                 .soulStrengthening1 = nullptr,
                 .soulStrengthening2 = nullptr,
                 .combatUI = &combat.combatUI});
    log::LogCapture capture;
    system.create();
    system.activate();
    system.start();
    EXPECT_EQ(system.SoulPrototype(), 0) << bad;
    EXPECT_EQ(system.TotalExpBonus(), 1) << bad;
    EXPECT_EQ(capture.warnings().size(), 1u) << bad;
    system.ExecuteImmo();
    EXPECT_EQ(system.SoulPrototype(), 1) << "the next sacrifice starts from 0, " << bad;
  }
}

TEST_F(ImmoSystemTest, TheButtonSacrificesOnlyWhileClickableAndOnlyOnce) {
  build();
  EXPECT_FALSE(button.click()) << "as built: not clickable before the soul rank allows it";
  EXPECT_FALSE(immo.HasImmo());
  immo.CanImmo();
  int resets = 0;
  immo.OnImmo.add([&] { ++resets; });
  EXPECT_TRUE(button.click());
  EXPECT_FALSE(button.click()) << "the sacrifice made the button unclickable";
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(immo.SoulPrototype(), 1);
}

TEST_F(ImmoSystemTest, DestroyUnbindsTheButton) {
  build();
  immo.destroy();
  immo.CanImmo();
  button.click();
  EXPECT_FALSE(immo.HasImmo());
}

}  // namespace
}  // namespace lunhui
