/*
 * Runs the sacrifice controller on a whole game screen and checks what a sacrifice grants, the
 * order of its resets and notifications, the experience bonus that follows and the keys it leaves
 * in the save. A test first puts its values into the store, then calls build(), because the stored
 * keys are read during activation. Listeners added before build() also hear the loading and the
 * start step; those added afterwards hear only what the test triggers. The gain depends on two
 * furnace entries, loaded from the same save, and on the crystals of the fake sublimation
 * controller.
 */
#include "prestige/immo_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ads/rewarded_ad_tool.h"
#include "equipment/equipment_module.h"
#include "equipment/furnace_module.h"
#include "equipment/soul_strengthening_item.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/widgets.h"
#include "prestige/prestige_module.h"
#include "shell/main_assembly.h"
#include "support/test_platform.h"
#include "unit/combat/combat_fixture.h"

namespace lunhui {
namespace {

using testing::kNever;

// The sacrifice controller of the game's screen, with the shipped game data (whose furnace
// entries strengthen real pieces) and a fake sublimation controller whose crystals a test sets.
// Every ability stays locked, so that only the sacrifice layer moves.
class ImmoSystemTest : public ::testing::Test, protected TestPlatform {
 protected:
  ImmoSystemTest() { screen.lockEveryAbility(); }

  // Creation and activation of every object in screen order, then every start step.
  void build() { screen.build(); }
  // The soul page's sacrifice tab, where the sacrifice button is pressed.
  void openImmoPage() { screen.openPage("BottomBtn[Soul].button", "SoulUIBottonBtn[Immo].button"); }
  // A save whose two furnace entries hold the levels that cost `spent1` and `spent2` soul
  // prototype.
  void saveSpentSoul(double spent1, double spent2) {
    // The store holds levels, so the amount is divided by the price of one level: 150 spent on the
    // second entry, at 2 a level, is stored as 75. Fractions are kept, 199.9 becoming 99.95
    // levels.
    store.writeDouble(item1.SaveKey(), spent1 / item1.费用);
    store.writeDouble(item2.SaveKey(), spent2 / item2.费用);
  }

  // Members are initialised from top to bottom, so the data, the fake and the ad tool must stand
  // before the screen that takes them, and the references must follow the screen they point into.
  // The button and label pointers are followed here, before build(), so the widgets have to exist
  // once the screen is constructed.
  GameData data = GameData::builtIn();
  testing::FakeSublimation sublimation;
  RewardedAdTool noVideos{nullptr, {}};
  testing::GameScreen screen{platform, data, noVideos, {.sublimation = &sublimation}};
  WidgetTree& widgets = screen.widgets;
  MainAssembly& assembly = screen.assembly;
  ImmoSystem& immo = assembly.prestige().immoSystem;
  SoulStrengtheningItem& item1 = assembly.furnace().item(SoulStrengtheningItem::BOSSType::VoidBOSS03);
  SoulStrengtheningItem& item2 = assembly.furnace().item(SoulStrengtheningItem::BOSSType::VoidBOSS04);
  Button& button = *immo.ImmoBtn;
  Label& label = *immo.SoulPrototypeCountText;
};

// One sacrifice; granted is the increase alone, not the total held afterwards.
struct GainCase {
  double soulPrototypeBefore, spent1, spent2, soulSPAR, granted;
};

class SacrificeGain : public ImmoSystemTest, public ::testing::WithParamInterface<GainCase> {};

// The gain is (whole hundreds of spent soul + 1) × (crystals + 1). The two entries are added
// before the cut: 50 and 50 make 100 and grant 2, where cutting each on its own would leave 1.
// What was held before plays no part, as the rows that start from 7 show.
TEST_P(SacrificeGain, GrowsWithTheSpentSoulInHundredsAndTheCrystals) {
  const GainCase c = GetParam();
  store.writeDouble("SoulPrototype", c.soulPrototypeBefore);
  saveSpentSoul(c.spent1, c.spent2);
  sublimation.soulSPAR = c.soulSPAR;
  build();
  immo.ExecuteImmo();
  EXPECT_EQ(immo.SoulPrototype() - c.soulPrototypeBefore, c.granted)
      << c.spent1 << " + " << c.spent2 << " spent, " << c.soulSPAR << " crystals";
  EXPECT_EQ(store.readDouble("SoulPrototype"), immo.SoulPrototype());
}

// The first: a first sacrifice with nothing strengthened. The second: s = 250 and 4 crystals,
// (2 + 1) × 5. The spent soul counts in whole hundreds, cut toward zero. (The first entry holds
// at most 100 levels of 1, the second 100 of 2.)
INSTANTIATE_TEST_SUITE_P(Table, SacrificeGain,
                         ::testing::Values(GainCase{0, 0, 0, 0, 1}, GainCase{0, 100, 150, 4, 15},
                                         GainCase{0, 99, 0, 0, 1}, GainCase{0, 50, 50, 0, 2},
                                         GainCase{0, 0, 199.9, 0, 2}, GainCase{7, 0, 0, 0, 1},
                                         GainCase{7, 0, 0, 2, 3}));

// Nothing strengthened and no crystals: what a screen without the furnace or the sublimation
// controller would answer.
TEST_F(ImmoSystemTest, WithoutStrengtheningOrSublimationOnTheScreenASacrificeGrantsOne) {
  build();
  immo.ExecuteImmo();
  EXPECT_EQ(immo.SoulPrototype(), 1);
}

TEST_F(ImmoSystemTest, TheGainCountsWhatStrengtheningHoldsAfterTheResets) {
  saveSpentSoul(100, 0);
  build();
  // The listener empties the first entry during the reset, so its 100 no longer count. Reading the
  // entries before OnImmo would grant 100 / 100 + 1 = 2 instead of 1.
  immo.OnImmo.add([this] { item1.OnSublimation(); });  // a reset that gives the spent soul back
  immo.ExecuteImmo();
  EXPECT_EQ(immo.SoulPrototype(), 1);
}

TEST_F(ImmoSystemTest, ASacrificeResetsFirstAndGrantsAfterwardsEachSubscriberInItsOrder) {
  store.writeDouble("SoulPrototype", 3);
  build();
  // Made clickable first, so that the "off" in the log shows ExecuteImmo() switching the button
  // off before the first listener runs.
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

// The order is the reverse of an ordinary sacrifice: the value drops to 0 and is announced before
// OnImmo runs, so a listener that resets on OnImmo already finds 0.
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

// With a sacrifice made and soul prototype above 0, the bonus is 30 + 20 × soul prototype: 1 gives
// 50, 1000 gives 20030. Otherwise the factor is 1, not 30. The label shows the factor times 100
// and shortens large values to units of 万 (ten thousand), so 2003000% reads 200万%.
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
  // Set before build(), which writes the label from them. FixedExpBonus is the constant part and
  // SoulPrototypeExpBonus the part per soul prototype: 10 + 2.5 × 4 = 20.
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
  for (const char* key : {"HasImmo", "SoulPrototype"}) EXPECT_FALSE(store.exists(key)) << key;
  EXPECT_FALSE(immo.HasImmo());
  immo.ExecuteImmo();
  EXPECT_EQ(store.snapshot().at("HasImmo"), "true");
  EXPECT_EQ(store.snapshot().at("SoulPrototype"), "1");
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

// With no stored value the loading announces nothing, so the one notification is the start step's.
// The abilities depend on it for their first check on a fresh save.
TEST_F(ImmoSystemTest, TheStartStepTellsTheAbilitiesEvenWhenNothingWasStored) {
  int told = 0;
  immo.OnSoulPrototypeChange.add([&] { ++told; });
  build();
  EXPECT_EQ(told, 1);
}

class RefusedSoulPrototype : public ImmoSystemTest, public ::testing::WithParamInterface<double> {};

// NaN, the infinities and negative numbers are replaced by 0 with one warning. Left in place they
// would spoil later sums: NaN + 1 is still NaN and infinity + 1 still infinity, so the closing
// sacrifice could not reach 1.
TEST_P(RefusedSoulPrototype, AStoredSoulPrototypeThatIsNoCountIsRefused) {
  const double bad = GetParam();
  store.writeBool("HasImmo", true);
  store.putRaw("SoulPrototype", SaveStore::doubleText(bad));  // as an edited file holds it
  // The capture has to be alive before build(), where the stored value is read and refused.
  log::LogCapture capture;
  build();
  EXPECT_EQ(immo.SoulPrototype(), 0) << bad;
  EXPECT_EQ(immo.TotalExpBonus(), 1) << bad;
  EXPECT_EQ(capture.warnings().size(), 1u) << bad;
  immo.ExecuteImmo();
  EXPECT_EQ(immo.SoulPrototype(), 1) << "the next sacrifice starts from 0, " << bad;
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedSoulPrototype,
                         ::testing::Values(std::nan(""), std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity(), -3.0));

// click() reports whether the press was accepted. CanImmo() turns the button on and the sacrifice
// turns it off again, so a further sacrifice needs another CanImmo().
TEST_F(ImmoSystemTest, TheButtonSacrificesOnlyWhileClickableAndOnlyOnce) {
  build();
  openImmoPage();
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
  openImmoPage();
  immo.destroy();
  // Turned on after destroy(), so that the press is not stopped by a disabled button and its lack
  // of effect comes from the removed handler.
  immo.CanImmo();
  button.click();
  EXPECT_FALSE(immo.HasImmo());
}

}  // namespace
}  // namespace lunhui
