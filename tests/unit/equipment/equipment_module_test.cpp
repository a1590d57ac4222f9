// The equipment page built from the shipped game data: its widgets by id, a purchase through
// the buy button, the tabs, and both equipped pieces back at the next start.
#include "equipment/equipment_module.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/test_platform.h"
#include "unit/equipment/shop_fixture.h"

namespace lunhui::testing {
namespace {

// Runs on the shipped game data instead of the small test shop. The page holds references to the
// platform and the FakeImmo, and the saved values outlive a page, so a second page can read what
// the first one stored.
class EquipmentPage : public ::testing::Test, protected TestPlatform {
 protected:
  void SetUp() override { page->build(); }
  void reload() {
    // The old page must go first: assigning directly would construct the new page while the old
    // one still listened on the same immo.
    page.reset();
    page = std::make_unique<ShopPage>(platform, immo, GameData::builtIn());
    page->build();
  }
  Button& button(const char* id) { return *page->widgets.findAs<Button>(id); }
  Label& label(const char* id) { return *page->widgets.findAs<Label>(id); }

  // Declared before the page, which uses it, so it is also destroyed after it.
  FakeImmo immo;
  std::unique_ptr<ShopPage> page = std::make_unique<ShopPage>(platform, immo, GameData::builtIn());
};

TEST_F(EquipmentPage, EveryEquipmentHasItsRowOnItsTabAndItsIcon) {
  for (const auto* list : {&GameData::builtIn().equipment.weapons, &GameData::builtIn().equipment.armors}) {
    // The lists are told apart by address, which works because builtIn() hands out the same object
    // at each call.
    const char* listId = list == &GameData::builtIn().equipment.weapons ? "Screen.WeaponList" : "Screen.ArmorList";
    for (const EquipmentData& e : *list) {
      const std::string id = "EquipmentItemUI[" + e.name + "].";
      Widget* row = page->widgets.find("Screen.EquipmentRow[" + e.name + "]");
      ASSERT_NE(row, nullptr) << e.name;
      EXPECT_EQ(row->parent(), page->widgets.find(listId)) << e.name;
      for (const char* field : {"EquipTitle", "CountText", "AdditionText", "PriceText", "BugBtn", "EquipBtn"})
        EXPECT_EQ(page->widgets.find(id + field)->parent(), row) << e.name << field;
      EXPECT_EQ(page->widgets.findAs<Label>(id + "EquipTitle")->text(), e.name);
      EXPECT_NE(page->widgets.find("ImmoAbility_EquipActing[" + e.name + "].image"), nullptr) << e.name;
    }
  }
  EXPECT_EQ(button("EquipmentUIBottonBtn[Weapon].button").caption(), "武器");
  EXPECT_EQ(button("EquipmentUIBottonBtn[Armor].button").caption(), "防具");
  EXPECT_EQ(label("EquipmentItemUI[桃木剑].PriceText").text(), "30.0");
  // The bonus of a single piece, shown even while none is owned.
  EXPECT_EQ(label("EquipmentItemUI[桃木剑].AdditionText").text(), "攻击+5\n攻击X50%");
}

TEST_F(EquipmentPage, TheWeaponTabIsShownAtStartAndTheArmourTabOnATap) {
  // The default tab takes over 0.3 s after activation and would override an earlier tap.
  loop.advance(0.35);
  EXPECT_TRUE(page->widgets.find("Screen.WeaponList")->visible());
  EXPECT_FALSE(page->widgets.find("Screen.ArmorList")->visible());
  button("EquipmentUIBottonBtn[Armor].button").click();
  EXPECT_FALSE(page->widgets.find("Screen.WeaponList")->visible());
  EXPECT_TRUE(page->widgets.find("Screen.ArmorList")->visible());
}

TEST_F(EquipmentPage, ABuyTapSpendsTheLevelAndAnEquippedPairComesBackAtTheNextStart) {
  page->player.SetCharacterRank(100);
  // One tap buys while the level exceeds the price: 100 - 30 - 36 leaves 34, too little for a
  // third at 43.2.
  page->press("桃木剑", "BugBtn");  // 30 and 36
  page->press("布衣", "BugBtn");    // 20 of the 34 left
  EXPECT_DOUBLE_EQ(page->player.RawRank(), 14);
  page->press("桃木剑", "EquipBtn");
  page->press("布衣", "EquipBtn");

  reload();
  // Equipped pieces return 0.1 s after activation, so the clock has to pass that point.
  loop.advance(0.15);
  ASSERT_NE(page->player.CurWeapon(), nullptr);
  ASSERT_NE(page->player.CurArmor(), nullptr);
  // Compared by name, since the pieces of the first page no longer exist.
  EXPECT_EQ(page->player.CurWeapon()->name, "桃木剑");
  EXPECT_EQ(page->player.CurArmor()->name, "布衣");
  EXPECT_DOUBLE_EQ(page->player.AttackElement.c1装备基础属性百分比, 1.0);  // 2 pieces of 50 %
  EXPECT_EQ(label("EquipmentItemUI[桃木剑].CountText").text(), "x2");
}

}  // namespace
}  // namespace lunhui::testing
