/*
 * Runs the navigation over a real widget tree and checks which tabs appear, which page is shown,
 * and how button presses and the settings page drive the sounds. The fixture's constructor builds
 * the pages, fills two of them and calls makeWidgets(); build() then runs create() and activate().
 * A test that wants another page filled adds the widget before build(), because the tabs are
 * expected to reflect what the pages hold by then.
 */
#include "shell/navigation.h"

#include <gtest/gtest.h>

#include "support/test_platform.h"

#include "data/widget_builder.h"

#include "platform/app.h"
#include "platform/files.h"
#include "platform/random.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

// A screen with a battle page, a soul page whose reincarnation sub-page holds a label, a hit
// sound, and the navigation made over them.
class NavigationTest : public ::testing::Test, protected TestPlatform {
 protected:
  // Runs after all members are initialised, so the tree, data and navigation are ready. Content
  // goes onto the battle and reincarnation pages alone; the other pages are left as Pages::build
  // made them.
  NavigationTest() {
    WidgetBuilder b(tree, data);
    Pages pages = Pages::build(b);
    tree.add<Button>("BattleSystem.Battle", &pages.battle);
    tree.add<Label>("RecurrentSystem.LVText", &pages.recurrent);
    hit = &tree.add<FeedbackEffect>("BattleSystem.HitEffect");
    navigation.makeWidgets(pages, hit);
  }
  void build() {
    navigation.create();
    navigation.activate();
  }
  // This and the next helpers dereference what the tree finds, so the id must name an existing
  // widget.
  bool shown(const char* id) const { return tree.find(id)->shownInTree(); }
  bool visible(const char* id) const { return tree.find(id)->visible(); }
  // The two volumes differ so that a mix-up between the button and battle sounds shows. It is
  // static because it initialises the data member during construction.
  static GameData dataWithVolumes() {
    GameData d;
    d.sound.buttonSfxMaxVolume = 0.5f;
    d.sound.battleSfxMaxVolume = 0.7f;
    return d;
  }
  Button& button(const char* id) const { return *tree.findAs<Button>(id); }

  // Declared before navigation, which is constructed from the tree and this data.
  GameData data = dataWithVolumes();
  WidgetTree tree;
  FeedbackEffect* hit = nullptr;
  Navigation navigation{tree, platform, data};
};

TEST_F(NavigationTest, OnlyThePagesThatHoldSomethingHaveATab) {
  build();
  // Soul counts through the label on its reincarnation sub-page. Settings is expected too,
  // although the fixture adds nothing to it.
  for (const char* id : {"BottomBtn[Battle].button", "BottomBtn[Soul].button", "BottomBtn[Settings].button",
                         "SoulUIBottonBtn[Recurrent].button"})
    EXPECT_TRUE(visible(id)) << id;
  for (const char* id : {"BottomBtn[Equipment].button", "BottomBtn[BOSS].button", "BottomBtn[Boost].button",
                         "SoulUIBottonBtn[Immo].button", "SoulUIBottonBtn[Furnace].button"})
    EXPECT_FALSE(visible(id)) << id;
}

TEST_F(NavigationTest, TheBattlePageIsShownAtStartAndTheFirstSoulSubPageThatHoldsSomethingIsItsDefault) {
  build();
  EXPECT_TRUE(shown("Screen.BattlePage"));
  for (const char* id : {"Screen.SoulPage", "Screen.SettingsPage", "Screen.EquipmentPage"}) EXPECT_FALSE(shown(id)) << id;
  ASSERT_TRUE(button("BottomBtn[Soul].button").click());
  EXPECT_TRUE(shown("Screen.RecurrentPage"));
  EXPECT_FALSE(shown("Screen.ImmoPage"));
  EXPECT_FALSE(shown("Screen.BattlePage"));
}

TEST_F(NavigationTest, ThePageOfALaterSubsystemJoinsTheRowOnceItHoldsAWidget) {
  // The label arrives after makeWidgets() but before build(), so a page's emptiness must not be
  // settled when the widgets are made.
  tree.add<Label>("EquipmentItemUI[木剑].Title", tree.find("Screen.EquipmentPage"));
  build();
  EXPECT_TRUE(shown("BottomBtn[Equipment].button"));
  button("BottomBtn[Equipment].button").click();
  EXPECT_TRUE(shown("EquipmentItemUI[木剑].Title"));
}

TEST_F(NavigationTest, ThePressOfAClickableButtonPlaysTheButtonSound) {
  build();
  // The count is taken after build() and compared relatively, so a sound played during set-up
  // would not matter.
  const auto before = navigation.buttonSfx().playCount();
  button("BattleSystem.Battle").pointerDown();
  EXPECT_EQ(navigation.buttonSfx().playCount(), before + 1);
  button("BattleSystem.Battle").setInteractable(false);
  button("BattleSystem.Battle").pointerDown();
  EXPECT_EQ(navigation.buttonSfx().playCount(), before + 1);
}

TEST_F(NavigationTest, TheSettingsPageTogglesTheSoundsAndShowsTheVersion) {
  build();
  EXPECT_EQ(tree.findAs<Label>("VersionText.versiontext")->text(), "v" + app.version());
  EXPECT_EQ(hit->maxVolume(), 0.7f);
  EXPECT_EQ(navigation.buttonSfx().maxVolume(), 0.5f);
  button("BottomBtn[Settings].button").click();
  // One click moves from both sounds on to button sound only: the battle volume falls from 0.7 to
  // 0, the button volume stays 0.5 and the state is saved as 1.
  button("SFXControlBtn.SwithcBtn").click();
  EXPECT_EQ(tree.findAs<Label>("SFXControlBtn.BtnText")->text(), "音效:按键");
  EXPECT_EQ(hit->maxVolume(), 0);
  EXPECT_EQ(navigation.buttonSfx().maxVolume(), 0.5f);
  EXPECT_EQ(store.readEnum("SFXState"), 1);
}

}  // namespace
}  // namespace lunhui
