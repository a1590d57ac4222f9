// The equipment page's tab row: radio behaviour over the row's channel, and the default state
// that takes over 0.3 s of real time after activation.
#include "equipment/equipment_ui_botton_btn.h"

#include <gtest/gtest.h>

#include "support/test_platform.h"
#include "unit/equipment/shop_fixture.h"

namespace lunhui::testing {
namespace {

class EquipmentTabs : public ::testing::Test, protected TestPlatform {
 protected:
  EquipmentTabs() {
    // A group of the test's own that both tabs show: it tells the row's hiding from the tab's showing.
    weaponTab.EuipmentList.push_back(&shared);
    armorTab.EuipmentList.push_back(&shared);
    page.build();
  }
  EquipmentUIBottonBtn& tab(std::size_t i) { return dynamic_cast<EquipmentUIBottonBtn&>(*page.equipment.tabs().at(i)); }
  bool selected(const EquipmentUIBottonBtn& tab) const { return tab.button().colours().normal == tab.SelectedColor; }

  FakeImmo immo;
  ShopPage page{platform, immo};
  EquipmentUIBottonBtn& weaponTab = tab(0);
  EquipmentUIBottonBtn& armorTab = tab(1);
  Button& weaponButton = weaponTab.button();
  Button& armorButton = armorTab.button();
  Widget& weaponList = *page.widgets.find("Screen.WeaponList");
  Widget& armorList = *page.widgets.find("Screen.ArmorList");
  Panel& shared = page.widgets.add<Panel>("Screen.Shared", nullptr);
};

TEST_F(EquipmentTabs, TheDefaultTabTakesOverAfterTheDelay) {
  armorButton.click();  // within 0.3 s of the activation: overridden
  EXPECT_FALSE(weaponList.visible());
  loop.advance(0.25);
  EXPECT_TRUE(armorList.visible());
  loop.advance(0.1);
  EXPECT_TRUE(weaponList.visible());
  EXPECT_FALSE(armorList.visible());
  EXPECT_TRUE(selected(weaponTab));
  EXPECT_FALSE(selected(armorTab));
}

TEST_F(EquipmentTabs, AClickShowsOnlyItsOwnGroups) {
  loop.advance(0.4);
  armorButton.click();
  EXPECT_TRUE(armorList.visible());
  EXPECT_FALSE(weaponList.visible());
  EXPECT_TRUE(shared.visible());  // hidden by the broadcast, shown again by the clicked tab
  EXPECT_TRUE(selected(armorTab));
  EXPECT_FALSE(selected(weaponTab));

  armorButton.click();  // the selected tab again: it stays selected
  EXPECT_TRUE(armorList.visible());
  EXPECT_TRUE(selected(armorTab));
}

TEST_F(EquipmentTabs, OnlyTheIdleColourChanges) {
  ColourBlock colours = armorButton.colours();
  colours.pressed = Colour{0.1f, 0.2f, 0.3f, 1};
  colours.fadeDuration = 0.5f;
  armorButton.setColours(colours);
  armorButton.click();
  EXPECT_EQ(armorButton.colours().pressed, (Colour{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_FLOAT_EQ(armorButton.colours().fadeDuration, 0.5f);
  EXPECT_EQ(armorButton.colours().normal, armorTab.SelectedColor);
}

TEST_F(EquipmentTabs, TheDestructionStepUnhooksTheTab) {
  loop.advance(0.4);
  armorButton.click();  // the armour list shown, its tab selected
  armorTab.destroy();
  EXPECT_TRUE(armorButton.onClick().empty());
  // Off the row's channel: the other tab's broadcast leaves the armour list and colour as they are.
  weaponButton.click();
  EXPECT_TRUE(weaponList.visible());
  EXPECT_TRUE(armorList.visible());
  EXPECT_TRUE(selected(armorTab));
}

}  // namespace
}  // namespace lunhui::testing
