// The furnace: strengthening steps through the press-and-hold of the strengthen buttons, the
// rate selector, the unlock and the cap, the soul prototype the sacrifice counts as spent, the
// sublimation reset, the reload, and the automatic chain. The tests run the game's own main
// screen (MainAssembly) over a small shop of four pieces; only the sublimation controller is a
// fake whose state a test sets. The void bosses and the soul lamp boss are the game's own, and
// their victories are won in battle on the BOSS page.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "bosses/bosses_module.h"
#include "combat/combat_module.h"
#include "equipment/equipment_module.h"
#include "equipment/furnace_module.h"
#include "platform/log.h"
#include "prestige/prestige_module.h"
#include "shell/main_assembly.h"
#include "unit/combat/combat_fixture.h"

namespace lunhui::testing {
namespace {

using BOSSType = SoulStrengtheningItem::BOSSType;
constexpr BOSSType k03 = BOSSType::VoidBOSS03;
constexpr BOSSType k04 = BOSSType::VoidBOSS04;

EquipmentData piece(const char* name, int slot, double value, double percentage) {
  EquipmentData e;
  e.name = name;
  e.slot = slot;
  e.value = value;
  e.percentage = percentage;
  e.acting.need = 1;
  return e;
}

// 剑 and 甲 in the VoidBOSS03 entry, 枪 and 盾 in the VoidBOSS04 entry (whose cap counts the
// soul lamp floors); 10 soul prototype per level, cap 100.
GameData furnaceData() {
  GameData d;
  d.equipment.weapons = {piece("剑", 1, 10, 100), piece("枪", 2, 20, 200)};
  d.equipment.armors = {piece("甲", 1, 5, 50), piece("盾", 2, 8, 80)};
  d.furnace.VoidBOSS03 = {.weapon = "剑", .armor = "甲", .cap = 100, .cost = 10, .capCountsSoulLampFloors = false,
                          .unlockText = "击败第三个虚空BOSS后开启"};
  d.furnace.VoidBOSS04 = {.weapon = "枪", .armor = "盾", .cap = 100, .cost = 10, .capCountsSoulLampFloors = true,
                          .unlockText = "击败第四个虚空BOSS后开启"};
  return d;
}

class SoulStrengthening : public ::testing::Test, protected TestPlatform {
 protected:
  SoulStrengthening() : screen(makeScreen()) {}

  // Creation and activation of every object in screen order, then every start step.
  void build() { screen->build(); }
  // The game ends and starts again on the same save.
  void reload() {
    screen.reset();
    screen = makeScreen();
    build();
  }

  MainAssembly& assembly() { return screen->assembly; }
  FurnaceModule& furnace() { return assembly().furnace(); }
  EquipmentModule& shop() { return assembly().equipment(); }
  ImmoSystem& immoSystem() { return assembly().prestige().immoSystem; }
  BattleSystem& battle() { return assembly().combat().battleSystem; }
  Player& player() { return assembly().combat().player; }
  SublimationAbility_AutoSublimation& autoSublimation() { return assembly().prestige().sublimationAbilities.autoSublimation; }
  // The void bosses' protection notice: shown after a loss to the hammer-stone boss.
  Label& protection() { return *assembly().bosses().voidBoss.已开启原型保护; }

  SoulStrengtheningItem& item(BOSSType t) { return furnace().item(t); }
  double level(BOSSType t) { return item(t).Level(); }
  Button& strengthenBtn(BOSSType t) { return *item(t).强化Btn; }
  Equipment& equipment(const char* name) { return shop().entry(name)->equipment(); }
  template <class W>
  W& widget(const std::string& id) { return screen->widget<W>(id); }
  Label& label(const std::string& id) { return widget<Label>(id); }

  void openPage(const char* bottomTab, const char* subTab) { screen->openPage(bottomTab, subTab); }
  void openFurnace() { openPage("BottomBtn[Soul].button", "SoulUIBottonBtn[Furnace].button"); }
  void openWeapons() { openPage("BottomBtn[Equipment].button", "EquipmentUIBottonBtn[Weapon].button"); }

  void setRate(double rate) { furnace().rate.ChangeRate(rate); }
  // A tap: pointer down, released 0.3 s later (a short press).
  void tap(BOSSType t) { hold(t, 0.3); }
  void hold(BOSSType t, double seconds) {
    Button& b = strengthenBtn(t);
    b.pointerDown();
    loop.advance(seconds);
    b.pointerUp();
  }
  void openBoth() { sublimation.hasSublimation = true; }
  void unlockAutoSublimation() {
    unlock(autoSublimation());
    battle().IsAutoSublimation = true;
  }
  // Void boss 1 to 5 is selected and fought on the BOSS page, and falls.
  void defeatVoidBoss(int number) {
    openPage("BottomBtn[BOSS].button", "Screen.VoidTab");
    EXPECT_TRUE(widget<Button>("VoidBOSSSystem.BOSS0" + std::to_string(number)).click());
    EXPECT_TRUE(widget<Button>("VoidBOSSSystem.BattleBtn").click());
    winTheBattle();
    EXPECT_FALSE(assembly().bosses().voidBoss.BOSSLive(number)) << "void boss " << number << " has fallen";
  }
  // The soul lamp boss of the current floor is fought on the BOSS page and falls.
  void defeatSoulLampFloor() {
    openPage("BottomBtn[BOSS].button", "Screen.SoulLampBossTab");
    EXPECT_TRUE(widget<Button>("SoulLampBOSSSystem.BattleBtn").click());
    winTheBattle();
  }
  // The boss dies at the enemy's next beat (which draws no random number), then the settlement
  // runs to its end.
  void winTheBattle() {
    assembly().combat().enemy.SetCurHealth(0);
    assembly().combat().enemyAttackEvent.Broadcast();
    loop.advance(0.6 + 1.8 + 2 * kFrame);
  }
  // Counts the changes of soul prototype from here on.
  int& countChanges() {
    changes_ = immoSystem().OnSoulPrototypeChange.subscribe([this] { ++changeCount_; });
    return changeCount_;
  }

  const GameData data = furnaceData();
  FakeSublimation sublimation;
  RewardedAdTool noVideos{nullptr, {}};

 private:
  // Every ability of the prestige layers stays locked, so that only the furnace and the acting
  // abilities (need 1 in the data) change the stats.
  std::unique_ptr<GameScreen> makeScreen() {
    auto s = std::make_unique<GameScreen>(platform, data, noVideos, MainAssembly::Fakes{.sublimation = &sublimation});
    s->lockSacrificeAbilities();
    s->lockSublimationAbilities();
    return s;
  }

  Subscription changes_;
  int changeCount_ = 0;
  std::unique_ptr<GameScreen> screen;  // after the data and the fakes it reads and subscribes to
};

// --- Strengthening steps ---

struct StepCase {
  const char* what;
  double soulPrototype;
  double rate;
  bool protection;
  double holdSeconds;  // 0.3: a tap
  double level;        // after the press
  double soulPrototypeAfter;
  bool clickable;
  bool written;  // the soul prototype was written (its notification raised)
};

class StrengtheningStep : public SoulStrengthening, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StrengtheningStep, BuysWhatTheCapAndTheSoulPrototypeAboveTheReserveAllow) {
  const StepCase c = GetParam();
  openBoth();
  build();
  openFurnace();
  immoSystem().SetSoulPrototype(c.soulPrototype);
  protection().setVisible(c.protection);
  setRate(c.rate);
  const int& changes = countChanges();

  hold(k03, c.holdSeconds);

  EXPECT_EQ(level(k03), c.level);
  EXPECT_EQ(equipment("甲").强化幅度, c.level) << "the armour follows the weapon";
  EXPECT_EQ(immoSystem().SoulPrototype(), c.soulPrototypeAfter);
  EXPECT_EQ(strengthenBtn(k03).interactable(), c.clickable);
  EXPECT_EQ(changes > 0, c.written);
  EXPECT_EQ(label("SoulStrengtheningItem[VoidBOSS03].LVText").text(), "LV" + std::to_string(int(c.level)));
  if (c.written) {
    EXPECT_EQ(store.readDouble("VoidBOSS03熔炉强化幅度"), c.level);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, StrengtheningStep,
    ::testing::Values(
        // Rate 1000 is cut to the cap: 100 levels for 1000, and the button closes at the cap.
        StepCase{"CutToTheCap", 5000, 1000, false, 0.3, 100, 4000, false, true},
        // 555 pays trunc(555 / 10) = 55 levels.
        StepCase{"CutToWhatIsAffordable", 555, 1000, false, 0.3, 55, 5, true, true},
        // 255 − 250 = 5 pays no level of 10: nothing is bought, the soul prototype is written back.
        StepCase{"ReserveLeavesTooLittle", 255, 1, true, 0.3, 0, 255, true, true},
        // 251 − 250 = 1 is not above 1: the step does nothing at all.
        StepCase{"ReserveLeavesOne", 251, 1, true, 0.3, 0, 251, true, false},
        // Held 0.95 s: long-press steps at 0.5, 0.6, 0.7, 0.8 and 0.9 s, no short press.
        StepCase{"HeldRepeats", 5000, 1, false, 0.95, 5, 4950, true, true},
        // Held 0.95 s at rate 10 from 300: three steps of 10 levels spend it all; the last two
        // find nothing above 1.
        StepCase{"HeldUntilThePrototypeRunsOut", 300, 10, false, 0.95, 30, 0, true, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SoulStrengthening, TheRateButtonCyclesThroughTheFourRates) {
  build();
  openFurnace();
  Button& rateBtn = *furnace().rate.RateBtn;
  Label& rateText = *furnace().rate.RateBtnText;
  EXPECT_EQ(rateText.text(), "X1");
  for (const char* expected : {"X10", "X100", "X1000", "X1"}) {
    rateBtn.click();
    EXPECT_EQ(rateText.text(), expected);
  }
  furnace().rate.ChangeRate(7);
  EXPECT_EQ(furnace().rate.CurRate(), 1) << "a rate that is none of the four is ignored";
}

// --- Unlock and cap ---

TEST_F(SoulStrengthening, AnEntryOpensWhenItsVoidBossFalls) {
  build();
  Widget& condition = label("SoulStrengtheningItem[VoidBOSS04].解锁条件Text");
  EXPECT_FALSE(strengthenBtn(k04).visible());
  EXPECT_TRUE(condition.visible());
  openFurnace();
  immoSystem().SetSoulPrototype(1000);
  hold(k04, 0.3);
  EXPECT_EQ(level(k04), 0) << "a hidden button takes no press";

  defeatVoidBoss(3);
  EXPECT_FALSE(strengthenBtn(k04).visible()) << "void boss 3 opens the other entry";
  EXPECT_TRUE(strengthenBtn(k03).visible());
  defeatVoidBoss(4);
  EXPECT_TRUE(strengthenBtn(k04).visible());
  EXPECT_FALSE(condition.visible());
}

TEST_F(SoulStrengthening, AfterASublimationBothEntriesAreOpenWhateverTheVoidBosses) {
  openBoth();
  build();
  for (BOSSType t : {k03, k04}) EXPECT_TRUE(strengthenBtn(t).visible());
}

TEST_F(SoulStrengthening, TheFloorCountingCapGrowsWithTheSoulLampAndReopensTheButton) {
  openBoth();
  store.writeDouble("SoulLampCurBattleLevel", 3);
  build();
  EXPECT_EQ(item(k04).Total强化上限(), 300);
  EXPECT_EQ(label("SoulStrengtheningItem[VoidBOSS04].强化上限Text").text(), "(上限300倍) ");
  EXPECT_EQ(label("SoulStrengtheningItem[VoidBOSS03].强化上限Text").text(), "(上限100倍) ")
      << "the entry that does not count floors shows its cap too";

  openFurnace();
  immoSystem().SetSoulPrototype(1e6);
  setRate(1000);
  tap(k04);
  EXPECT_EQ(level(k04), 300);
  EXPECT_FALSE(strengthenBtn(k04).interactable());

  defeatSoulLampFloor();  // floor 4: the soul lamp boss rewrites the cap label
  EXPECT_EQ(label("SoulStrengtheningItem[VoidBOSS04].强化上限Text").text(), "(上限400倍) ");
  EXPECT_TRUE(strengthenBtn(k04).interactable());
  openFurnace();
  tap(k04);
  EXPECT_EQ(level(k04), 400);
}

// --- What the sacrifice reads ---

TEST_F(SoulStrengthening, TheSacrificeCountsTheSoulPrototypeBothLevelsCost) {
  store.writeDouble("VoidBOSS03熔炉强化幅度", 12);  // 120 spent at 10 a level
  store.writeDouble("VoidBOSS04熔炉强化幅度", 13);  // 130
  sublimation.soulSPAR = 4;
  build();
  EXPECT_EQ(item(k03).P花费灵魂数(), 120);
  EXPECT_EQ(item(k04).P花费灵魂数(), 130);
  immoSystem().SetSoulPrototype(7);

  immoSystem().ExecuteImmo();

  EXPECT_EQ(immoSystem().SoulPrototype(), 7 + 15) << "(trunc(250 / 100) + 1) × (4 + 1)";
  EXPECT_EQ(level(k03), 12) << "a sacrifice leaves the strengthening alone";
  EXPECT_EQ(level(k04), 13);
}

TEST_F(SoulStrengthening, LevelsBoughtByPressCountForTheNextSacrifice) {
  openBoth();
  build();
  openFurnace();
  immoSystem().SetSoulPrototype(5000);
  setRate(100);
  tap(k03);  // 100 levels, 1000 spent
  setRate(10);
  tap(k04);  // 10 levels, 100 spent
  EXPECT_EQ(immoSystem().SoulPrototype(), 3900);
  immoSystem().ExecuteImmo();
  EXPECT_EQ(immoSystem().SoulPrototype(), 3900 + 12) << "trunc(1100 / 100) + 1, no crystals";
}

// --- Sublimation and reload ---

TEST_F(SoulStrengthening, ASublimationSetsBothEntriesBackToZero) {
  store.writeLong("剑Own", 4);
  store.writeDouble("VoidBOSS03熔炉强化幅度", 40);
  store.writeDouble("VoidBOSS04熔炉强化幅度", 100);
  openBoth();
  build();
  immoSystem().SetSoulPrototype(5);  // the acting abilities (need 1) are unlocked
  EXPECT_EQ(player().AttackElement.a2持效装备1额外属性值, 10 * 41 * 4);
  EXPECT_FALSE(strengthenBtn(k04).interactable()) << "at its cap";

  sublimation.OnSublimation.invoke();

  for (const char* name : {"剑", "甲", "枪", "盾"}) EXPECT_EQ(equipment(name).强化幅度, 0) << name;
  for (const char* key : {"VoidBOSS03熔炉强化幅度", "VoidBOSS04熔炉强化幅度"}) EXPECT_EQ(store.readDouble(key), 0) << key;
  EXPECT_EQ(label("SoulStrengtheningItem[VoidBOSS03].LVText").text(), "LV0");
  EXPECT_EQ(label("SoulStrengtheningItem[VoidBOSS03].EffectText").text(), "属性X1");
  EXPECT_TRUE(strengthenBtn(k04).interactable());
  EXPECT_EQ(player().AttackElement.a2持效装备1额外属性值, 10 * 4) << "the acting bonus without strengthening";
  EXPECT_EQ(player().AttackElement.c2持效装备1基础属性百分比, 100 * 4 / 100.0);
}

TEST_F(SoulStrengthening, AReloadBringsBackTheLevelsAndTheStrengthenedBonuses) {
  store.writeLong("剑Own", 4);
  openBoth();
  build();
  openFurnace();
  immoSystem().SetSoulPrototype(1000);
  setRate(10);
  tap(k03);
  tap(k03);
  tap(k03);  // 30 levels, 700 left
  reload();

  EXPECT_EQ(level(k03), 30);
  EXPECT_EQ(equipment("甲").强化幅度, 30);
  EXPECT_EQ(label("SoulStrengtheningItem[VoidBOSS03].LVText").text(), "LV30");
  EXPECT_EQ(label("SoulStrengtheningItem[VoidBOSS03].EffectText").text(), "属性X31");
  EXPECT_EQ(player().AttackElement.a2持效装备1额外属性值, 10 * 31 * 4);
  EXPECT_EQ(label("EquipmentItemUI[剑].AdditionText").text(), "攻击+310\n攻击X3100%");
  EXPECT_EQ(furnace().rate.CurRate(), 1) << "the rate is not stored";
  EXPECT_EQ(item(k03).P花费灵魂数(), 300);
}

TEST_F(SoulStrengthening, AStoredLevelAboveTheCapIsCutToTheCap) {
  store.writeDouble("VoidBOSS03熔炉强化幅度", 250);
  openBoth();
  build();
  EXPECT_EQ(level(k03), 100);
  EXPECT_EQ(equipment("甲").强化幅度, 100);
  EXPECT_FALSE(strengthenBtn(k03).interactable());
}

TEST_F(SoulStrengthening, AStoredLevelThatIsNoCountIsRefused) {
  bool built = false;
  for (double bad : {-5.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    store.putRaw("VoidBOSS03熔炉强化幅度", SaveStore::doubleText(bad));  // as an edited file holds it
    log::LogCapture capture;
    if (built) {
      reload();
    } else {
      build();
      built = true;
    }
    EXPECT_EQ(level(k03), 0) << bad;
    EXPECT_EQ(item(k03).P花费灵魂数(), 0) << bad;
    EXPECT_EQ(capture.warnings().size(), 1u) << bad;
  }
}

// --- The automatic chain ---

// Each step changes the soul prototype, and each change schedules a step for both entries: left
// unbounded the pending steps would double every 0.1 s. One pending step per entry keeps one
// step per entry per 0.1 s.
TEST_F(SoulStrengthening, TheAutomaticChainTakesOneStepPerEntryEvery100Milliseconds) {
  openBoth();
  build();
  for (BOSSType t : {k03, k04}) item(t).强化上限 = 1e6;
  unlockAutoSublimation();
  const int& changes = countChanges();
  immoSystem().SetSoulPrototype(250 + 5 * 10000);  // five steps of 1000 levels at 10 each
  EXPECT_EQ(furnace().rate.RateBtnText->text(), "X1000");

  loop.advance(0.09);
  EXPECT_EQ(level(k03) + level(k04), 0) << "the first step waits 0.1 s";
  loop.advance(0.02);
  EXPECT_EQ(level(k03), 1000);
  EXPECT_EQ(level(k04), 1000);
  EXPECT_EQ(changes, 1 + 2);
  loop.advance(0.1);
  EXPECT_EQ(level(k03), 2000);
  EXPECT_EQ(level(k04), 2000);
  EXPECT_EQ(changes, 1 + 4);
  loop.advance(0.1);
  EXPECT_EQ(level(k03) + level(k04), 5000) << "the fifth step spends the last 10000 above the reserve";
  EXPECT_EQ(immoSystem().SoulPrototype(), 250);
  loop.advance(2);
  EXPECT_EQ(changes, 1 + 5) << "nothing is left above the reserve: the chain has ended";
}

// With less than a level's price above the reserve the steps buy nothing; written back, the
// unchanged soul prototype would schedule the next pair for ever.
TEST_F(SoulStrengthening, AnAutomaticStepThatAffordsNothingEndsTheChain) {
  openBoth();
  build();
  unlockAutoSublimation();
  const int& changes = countChanges();
  immoSystem().SetSoulPrototype(255);
  loop.advance(3);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(level(k03) + level(k04), 0);
}

TEST_F(SoulStrengthening, NoAutomaticStepWithoutAutomaticSublimation) {
  openBoth();
  build();
  unlock(autoSublimation());  // unlocked, but the switch is off
  immoSystem().SetSoulPrototype(5000);
  loop.advance(1);
  EXPECT_EQ(level(k03) + level(k04), 0);
  EXPECT_EQ(furnace().rate.CurRate(), 1);
}

// --- Acting ---

// Spending soul prototype below the acting requirement locks the ability, which clears its slot;
// the piece can then be equipped. The strengthened bonus must not come back into the slot, or
// the piece counts twice.
TEST_F(SoulStrengthening, AStepThatLocksTheActingAbilityLeavesItsSlotEmpty) {
  store.writeLong("剑Own", 4);
  openBoth();
  build();
  openFurnace();
  shop().acting("剑")->needSoulPrototype = 100;
  immoSystem().SetSoulPrototype(150);
  ASSERT_EQ(player().AttackElement.a2持效装备1额外属性值, 10 * 4) << "unlocked before the step";
  setRate(10);

  tap(k03);  // 100 spent: 50 left, below the requirement

  EXPECT_EQ(immoSystem().SoulPrototype(), 50);
  EXPECT_EQ(player().AttackElement.a2持效装备1额外属性值, 0);
  EXPECT_EQ(player().AttackElement.c2持效装备1基础属性百分比, 0);
  openWeapons();
  EXPECT_TRUE(shop().entry("剑")->EquipBtn->click());
  EXPECT_EQ(player().AttackElement.a1装备额外属性值, 10 * 11 * 4) << "equipped, strengthened";
  EXPECT_EQ(player().AttackElement.a2持效装备1额外属性值, 0) << "and counted once";
}

TEST_F(SoulStrengthening, AStepKeepsAnUnlockedActingBonusStrengthened) {
  store.writeLong("枪Own", 3);
  openBoth();
  build();
  openFurnace();
  immoSystem().SetSoulPrototype(1000);
  setRate(10);
  tap(k04);
  EXPECT_EQ(player().AttackElement.a3持效装备2额外属性值, 20 * 11 * 3);
  EXPECT_DOUBLE_EQ(player().AttackElement.c3持效装备2基础属性百分比, 200 * 11 * 3 / 100.0);
  EXPECT_EQ(label("EquipmentItemUI[枪].AdditionText").text(), "攻击+220\n攻击X2200%");
}

// The equipped bonus is fixed when a piece is equipped; a strengthened equipped piece is counted
// again at once rather than at the next start.
TEST_F(SoulStrengthening, AStrengthenedEquippedPieceGivesItsNewBonusAtOnce) {
  store.writeLong("剑Own", 2);
  openBoth();
  build();
  shop().acting("剑")->needSoulPrototype = kNever;
  shop().acting("甲")->needSoulPrototype = kNever;
  immoSystem().SetSoulPrototype(1000);
  openWeapons();
  EXPECT_TRUE(shop().entry("剑")->EquipBtn->click());
  ASSERT_EQ(player().AttackElement.a1装备额外属性值, 10 * 2);
  openFurnace();
  setRate(10);
  tap(k03);
  EXPECT_EQ(player().AttackElement.a1装备额外属性值, 10 * 11 * 2);
  EXPECT_DOUBLE_EQ(player().AttackElement.c1装备基础属性百分比, 100 * 11 * 2 / 100.0);
}

}  // namespace
}  // namespace lunhui::testing
