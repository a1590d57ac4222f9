// The equipment page's tab row: radio behaviour over the row's channel, and the default state
// that takes over 0.3 s of real time after activation.
#include "equipment/equipment_ui_botton_btn.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/event_channel.h"
#include "platform/frame_loop.h"
#include "platform/widgets.h"

namespace lunhui {
namespace {

class EquipmentTabs : public ::testing::Test {
 protected:
  EquipmentTabs() {
    weaponTab = std::make_unique<EquipmentUIBottonBtn>(loop, channel, weaponButton);
    armorTab = std::make_unique<EquipmentUIBottonBtn>(loop, channel, armorButton);
    weaponTab->DefaultCanvasEnable = true;
    weaponTab->EuipmentList = {&weaponList, &shared};
    armorTab->EuipmentList = {&armorList, &shared};
    for (auto* tab : {weaponTab.get(), armorTab.get()}) {
      tab->create();
      tab->activate();
    }
  }
  ~EquipmentTabs() override {
    weaponTab->destroy();
    armorTab->destroy();
  }
  bool selected(const EquipmentUIBottonBtn& tab) const { return tab.button().colours().normal == tab.SelectedColor; }

  FrameLoop loop;
  VoidEventChannel channel;
  Button weaponButton{"EquipmentUIBottonBtn[Weapon].button"}, armorButton{"EquipmentUIBottonBtn[Armor].button"};
  Panel weaponList{"Screen.WeaponList"}, armorList{"Screen.ArmorList"}, shared{"Screen.Shared"};
  std::unique_ptr<EquipmentUIBottonBtn> weaponTab, armorTab;
};

TEST_F(EquipmentTabs, TheDefaultTabTakesOverAfterTheDelay) {
  armorButton.click();  // within 0.3 s of the activation: overridden
  EXPECT_FALSE(weaponList.visible());
  loop.advance(0.25);
  EXPECT_TRUE(armorList.visible());
  loop.advance(0.1);
  EXPECT_TRUE(weaponList.visible());
  EXPECT_FALSE(armorList.visible());
  EXPECT_TRUE(selected(*weaponTab));
  EXPECT_FALSE(selected(*armorTab));
}

TEST_F(EquipmentTabs, AClickShowsOnlyItsOwnGroups) {
  loop.advance(0.4);
  armorButton.click();
  EXPECT_TRUE(armorList.visible());
  EXPECT_FALSE(weaponList.visible());
  EXPECT_TRUE(shared.visible());  // hidden by the broadcast, shown again by the clicked tab
  EXPECT_TRUE(selected(*armorTab));
  EXPECT_FALSE(selected(*weaponTab));

  armorButton.click();  // the selected tab again: it stays selected
  EXPECT_TRUE(armorList.visible());
  EXPECT_TRUE(selected(*armorTab));
}

TEST_F(EquipmentTabs, OnlyTheIdleColourChanges) {
  ColourBlock colours = armorButton.colours();
  colours.pressed = Colour{0.1f, 0.2f, 0.3f, 1};
  colours.fadeDuration = 0.5f;
  armorButton.setColours(colours);
  armorButton.click();
  EXPECT_EQ(armorButton.colours().pressed, (Colour{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_FLOAT_EQ(armorButton.colours().fadeDuration, 0.5f);
  EXPECT_EQ(armorButton.colours().normal, armorTab->SelectedColor);
}

TEST_F(EquipmentTabs, TheDestructionStepUnhooksTheTab) {
  armorTab->destroy();
  EXPECT_EQ(channel.ListenerCount(), 1u);
  EXPECT_TRUE(armorButton.onClick().empty());
  loop.advance(0.4);
  weaponButton.click();
  EXPECT_FALSE(armorList.visible());
}

}  // namespace
}  // namespace lunhui
