// The shop entries: purchases and prices, equipping within a type, the equipped pieces after a
// reload, the sacrifice, and the automatic purchase of the shop list.
#include <gtest/gtest.h>

#include <memory>

#include "support/test_platform.h"
#include "unit/equipment/shop_fixture.h"

namespace lunhui::testing {
namespace {

class EquipmentShop : public ::testing::Test, protected TestPlatform {
 protected:
  void SetUp() override { page->build(); }

  // A new page over the same save, as the next start of the game.
  void reload() {
    page.reset();
    page = std::make_unique<ShopPage>(platform, immo);
    page->build();
  }
  // Owns `count` pieces without spending, as a stored save would give them.
  void give(const char* name, std::int64_t count) {
    page->piece(name).Own = count;
    store.writeLong(std::string(name) + "Own", count);
  }
  EquipmentItemUI& entry(const char* name) { return page->entry(name); }
  Player& player() { return page->player; }
  const Colour& titleColour(const char* name) { return page->label(name, "EquipTitle").colour(); }

  FakeImmo immo;
  std::unique_ptr<ShopPage> page = std::make_unique<ShopPage>(platform, immo);
  const EquipmentShopData data = TestShopData();
};

TEST_F(EquipmentShop, BuyMaxSpendsTheLevelDownToBelowTheNextPrice) {
  struct Case {
    double level;
    std::int64_t bought;
    double levelLeft;
    const char* priceShown;
  };
  for (Case c : {Case{150, 1, 50, "120.0"},     // one piece, the next is dearer than what is left
                 Case{100, 0, 100, "100.0"},    // a price equal to the level is not affordable
                 Case{99.9, 0, 99.9, "100.0"},  // not enough level
                 Case{220, 1, 120, "120.0"},    // what is left equals the next price: not bought
                 Case{220.1, 2, 0.1, "144.0"},  // just above it: bought, and the level stays above 0
                 Case{1000, 6, 7, "298.6"}}) {  // 100, 120, 144, 172.8, 207.4, 248.8
    page = std::make_unique<ShopPage>(platform, immo);
    store.clear();
    page->build();
    page->setLevel(c.level);
    entry("木剑").BugMax();
    loop.advance(0.1);
    EXPECT_EQ(page->piece("木剑").Own, c.bought) << c.level;
    EXPECT_NEAR(player().RawRank(), c.levelLeft, 1e-9) << c.level;
    EXPECT_EQ(page->label("木剑", "PriceText").text(), c.priceShown) << c.level;
    EXPECT_EQ(page->label("木剑", "CountText").text(), "x" + std::to_string(c.bought)) << c.level;
    EXPECT_EQ(store.readLong("木剑Own").value_or(0), c.bought) << c.level;
    EXPECT_EQ(store.exists("木剑Own"), c.bought > 0) << c.level;
  }
}

TEST_F(EquipmentShop, BuyMaxAgainWithTheRestOfTheLevelBuysNothing) {
  page->setLevel(150);
  page->press("木剑", "BugBtn");
  page->press("木剑", "BugBtn");
  EXPECT_EQ(page->piece("木剑").Own, 1);
  EXPECT_DOUBLE_EQ(player().RawRank(), 50);
}

TEST_F(EquipmentShop, BuyOneBuysExactlyOnePieceAndShowsItAtOnce) {
  page->setLevel(1000);
  entry("木剑").BugEvent();
  EXPECT_EQ(page->piece("木剑").Own, 1);
  EXPECT_DOUBLE_EQ(player().RawRank(), 900);
  EXPECT_EQ(page->label("木剑", "PriceText").text(), "120.0");
  EXPECT_EQ(store.readLong("木剑Own"), 1);
}

TEST_F(EquipmentShop, ThePriceOfEveryCountFollowsTheSinglePrecisionRate) {
  give("木剑", 40);
  reload();
  // 100 × 1.2000000476837158^40, rounded to one decimal: the widened float rate shows by here.
  EXPECT_DOUBLE_EQ(entry("木剑").CurPrice(), 146977.4);  // 146977.2 with an exact 1.2
}

TEST_F(EquipmentShop, TheLabelsShowOnePiecesBonusStrengthenedAndTheCount) {
  give("木剑", 3);
  reload();
  EXPECT_EQ(page->label("木剑", "EquipTitle").text(), "木剑");
  EXPECT_EQ(page->label("木剑", "CountText").text(), "x3");
  EXPECT_EQ(page->label("木剑", "AdditionText").text(), "攻击+10\n攻击X20%");
  EXPECT_EQ(page->label("皮甲", "AdditionText").text(), "防御+5\n防御X10%");
  page->piece("木剑").强化幅度 = 1;
  entry("木剑").EquipmentUIUpdate();
  EXPECT_EQ(page->label("木剑", "AdditionText").text(), "攻击+20\n攻击X40%");
}

TEST_F(EquipmentShop, EquippingIsARadioButtonWithinATypeOnly) {
  give("木剑", 2);
  give("铁剑", 1);
  give("皮甲", 4);
  reload();
  page->press("皮甲", "EquipBtn");
  page->press("木剑", "EquipBtn");
  page->press("铁剑", "EquipBtn");

  EXPECT_EQ(player().CurWeapon(), &page->piece("铁剑"));
  EXPECT_EQ(titleColour("铁剑"), data.green);
  EXPECT_EQ(titleColour("木剑"), data.white);
  EXPECT_FALSE(entry("木剑").IsEquiping);
  EXPECT_EQ(store.readBool("木剑IsEquiping"), false);
  EXPECT_EQ(store.readBool("铁剑IsEquiping"), true);
  // The armour is on the other channel: equipping weapons leaves it equipped and marked.
  EXPECT_EQ(player().CurArmor(), &page->piece("皮甲"));
  EXPECT_EQ(titleColour("皮甲"), data.green);
  EXPECT_EQ(store.readBool("皮甲IsEquiping"), true);
  // The equipped pieces' bonus: value and percentage times the count.
  EXPECT_DOUBLE_EQ(player().AttackElement.a1装备额外属性值, 50);
  EXPECT_DOUBLE_EQ(player().AttackElement.c1装备基础属性百分比, 0.5);
  EXPECT_DOUBLE_EQ(player().DefenseElement.a1装备额外属性值, 20);
  EXPECT_DOUBLE_EQ(player().DefenseElement.c1装备基础属性百分比, 0.4);
}

TEST_F(EquipmentShop, EquipWithNoPieceOrWithActingUnlockedDoesNothing) {
  page->press("木剑", "EquipBtn");
  EXPECT_EQ(player().CurWeapon(), nullptr);
  EXPECT_FALSE(store.exists("木剑IsEquiping"));

  give("铁剑", 2);
  page->setSoulPrototype(2);  // 铁剑 acts
  page->press("铁剑", "EquipBtn");
  EXPECT_EQ(player().CurWeapon(), nullptr);
  EXPECT_EQ(titleColour("铁剑"), data.yellow);
}

TEST_F(EquipmentShop, ABetterPurchaseIsEquippedAtOnceAWorseOneIsNot) {
  give("木剑", 1);
  give("铁剑", 1);
  reload();
  page->press("木剑", "EquipBtn");

  page->setLevel(150);
  entry("铁剑").BugMax();  // 50 % outclasses the equipped 20 %
  EXPECT_EQ(player().CurWeapon(), &page->piece("铁剑"));
  EXPECT_EQ(titleColour("铁剑"), data.green);
  EXPECT_EQ(titleColour("木剑"), data.white);

  page->setLevel(150);
  entry("木剑").BugMax();
  EXPECT_EQ(player().CurWeapon(), &page->piece("铁剑"));
}

TEST_F(EquipmentShop, WithNothingEquippedAPurchaseEquipsNothing) {
  page->setLevel(1000);
  entry("铁剑").BugMax();
  EXPECT_EQ(player().CurWeapon(), nullptr);
  EXPECT_EQ(titleColour("铁剑"), data.white);
}

TEST_F(EquipmentShop, MorePiecesOfTheEquippedOneCountAtOnce) {
  give("木剑", 1);
  reload();
  page->press("木剑", "EquipBtn");
  page->setLevel(1000);
  entry("木剑").BugMax();  // 5 more
  EXPECT_DOUBLE_EQ(player().AttackElement.a1装备额外属性值, 60);
  EXPECT_DOUBLE_EQ(player().AttackElement.c1装备基础属性百分比, 1.2);
}

TEST_F(EquipmentShop, AnEquippedWeaponAndAnEquippedArmourAreBothBackAfterALoad) {
  give("木剑", 2);
  give("铁剑", 3);
  give("皮甲", 4);
  reload();
  page->press("铁剑", "EquipBtn");
  page->press("皮甲", "EquipBtn");

  reload();
  loop.advance(0.08);
  EXPECT_EQ(player().CurWeapon(), nullptr);  // 0.1 s of real time after the activation
  loop.advance(0.04);
  EXPECT_EQ(player().CurWeapon(), &page->piece("铁剑"));
  EXPECT_EQ(player().CurArmor(), &page->piece("皮甲"));
  EXPECT_EQ(titleColour("铁剑"), data.green);
  EXPECT_EQ(titleColour("皮甲"), data.green);
  EXPECT_EQ(titleColour("木剑"), data.white);
  EXPECT_DOUBLE_EQ(player().AttackElement.a1装备额外属性值, 150);
  EXPECT_DOUBLE_EQ(player().DefenseElement.c1装备基础属性百分比, 0.4);
}

// The level is the price: a reload after a purchase keeps the pieces and the level they cost.
TEST_F(EquipmentShop, APurchaseIsNotRefundedByAReload) {
  for (bool buyMax : {true, false}) {
    SCOPED_TRACE(buyMax ? "buy max" : "buy one");
    store.clear();
    reload();
    page->setLevel(1000);
    if (buyMax) {
      entry("木剑").BugMax();
    } else {
      entry("木剑").BugEvent();
    }
    const double left = player().RawRank();
    const std::int64_t owned = page->piece("木剑").Own;
    ASSERT_LT(left, 1000);
    reload();
    EXPECT_EQ(player().RawRank(), left);
    EXPECT_EQ(page->piece("木剑").Own, owned);
  }
}

TEST_F(EquipmentShop, AStoredNegativeCountReadsAsNone) {
  store.writeLong("木剑Own", -5);
  reload();
  EXPECT_EQ(page->piece("木剑").Own, 0);
  EXPECT_DOUBLE_EQ(entry("木剑").CurPrice(), 100);
}

TEST_F(EquipmentShop, ASacrificeTakesEveryPieceAway) {
  give("木剑", 2);
  give("铁剑", 3);
  give("皮甲", 4);
  reload();
  page->press("木剑", "EquipBtn");
  page->press("皮甲", "EquipBtn");
  page->setSoulPrototype(2);  // 铁剑 acts
  ASSERT_GT(player().AttackElement.a4持效装备3额外属性值, 0);

  immo.ExecuteImmo();

  for (const char* name : {"木剑", "铁剑", "皮甲"}) {
    EXPECT_EQ(page->piece(name).Own, 0) << name;
    EXPECT_EQ(store.readLong(std::string(name) + "Own"), 0) << name;
    EXPECT_DOUBLE_EQ(entry(name).CurPrice(), 100) << name;
    EXPECT_FALSE(entry(name).IsEquiping) << name;
    EXPECT_NE(store.readBool(std::string(name) + "IsEquiping"), true) << name;
    EXPECT_EQ(page->label(name, "CountText").text(), "x0") << name;
  }
  EXPECT_EQ(titleColour("木剑"), data.white);
  EXPECT_EQ(titleColour("皮甲"), data.white);
  EXPECT_EQ(titleColour("铁剑"), data.yellow);
  EXPECT_EQ(player().CurWeapon(), nullptr);
  EXPECT_EQ(player().CurArmor(), nullptr);
  EXPECT_DOUBLE_EQ(player().AttackElement.a4持效装备3额外属性值, 0);

  // Nothing is equipped again at the next load.
  reload();
  loop.advance(0.2);
  EXPECT_EQ(player().CurWeapon(), nullptr);
  EXPECT_EQ(player().CurArmor(), nullptr);
}

TEST_F(EquipmentShop, TheAutomaticPurchaseSkipsEquipmentThatDoesNotAct) {
  page->setSoulPrototype(2);  // only 铁剑 acts; the acting ability gives its first piece
  page->setLevel(1000);
  page->list.AutoBugEquipment();
  // 120 + 144 + 172.8 + 207.4 + 248.8 = 893; 木剑 would be affordable with what is left.
  EXPECT_EQ(page->piece("铁剑").Own, 6);
  EXPECT_EQ(page->piece("木剑").Own, 0);
  EXPECT_EQ(page->piece("皮甲").Own, 0);
  EXPECT_NEAR(player().RawRank(), 107, 1e-9);
  // The acting contribution follows the new count at once.
  EXPECT_DOUBLE_EQ(player().AttackElement.a4持效装备3额外属性值, 300);
}

TEST_F(EquipmentShop, TheAutomaticPurchaseBuysInListOrder) {
  page->setSoulPrototype(3);  // every entry acts and owns one piece
  page->setLevel(1000);
  page->list.AutoBugEquipment();
  EXPECT_EQ(page->piece("木剑").Own, 6);  // the first entry spends the level down to 107
  EXPECT_EQ(page->piece("铁剑").Own, 1);
  EXPECT_EQ(page->piece("皮甲").Own, 1);
}

TEST_F(EquipmentShop, TheListRefreshesOnlyTheEntryOfTheGivenEquipment) {
  page->piece("铁剑").Own = 7;
  page->piece("木剑").Own = 7;
  page->list.UpdateEquipmentUI(&page->piece("铁剑"));
  EXPECT_EQ(page->label("铁剑", "CountText").text(), "x7");
  EXPECT_EQ(page->label("木剑", "CountText").text(), "x0");
  Weapon stranger;
  page->list.UpdateEquipmentUI(&stranger);  // sold by no entry: nothing happens
}

TEST_F(EquipmentShop, TheDestructionStepUnhooksEveryListener) {
  page.reset();
  EXPECT_EQ(immo.OnImmo.size(), 0u);
  // The channels died with the page; a fresh page hooks each entry once.
  page = std::make_unique<ShopPage>(platform, immo);
  page->build();
  VoidEventChannel& weaponChannel = page->entry("木剑").颜色设置事件();
  EXPECT_EQ(weaponChannel.ListenerCount(), 2u);
  EXPECT_EQ(page->entry("皮甲").颜色设置事件().ListenerCount(), 1u);
  page->entry("木剑").destroy();
  EXPECT_EQ(weaponChannel.ListenerCount(), 1u);
  // The buy button's price cue still hears a tap; the destroyed entry buys nothing.
  page->setLevel(1000);
  page->press("木剑", "BugBtn");
  EXPECT_EQ(page->piece("木剑").Own, 0);
}

}  // namespace
}  // namespace lunhui::testing
