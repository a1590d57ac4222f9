/*
 * Covers sub-tabs that pass the selection round over a shared channel but change only their own
 * colours. Showing the sub-page is left to another click listener on the same button, which the
 * fixture stands in for by recording indices in shownSubPages. create() connects a tab, and a
 * default tab also submits its button there, so that listener must already be in place.
 */
#include "shell/soul_ui_botton_btn.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lunhui {
namespace {

constexpr Colour kNormal{0.2f, 0.2f, 0.3f, 1};
constexpr Colour kSelected{0.9f, 0.8f, 1, 1};

// A soul row of three sub-tabs on a shown page; the screen's listeners count the sub-page
// each click would show.
class SoulRow : public ::testing::Test {
 protected:
  void SetUp() override {
    page = &tree.add<Panel>("SoulPage");
    for (int i = 0; i < 3; ++i) {
      Button& button = tree.add<Button>("SubTab" + std::to_string(i), page);
      // Added before the tab is built, so a default tab's submit in create() finds it. The index
      // is captured by value because the loop variable changes.
      button.onClick().add([this, i] { shownSubPages.push_back(i); });
      auto tab = std::make_unique<SoulUIBottonBtn>(channel, button);
      tab->NormalColor = kNormal;
      tab->SelectedColor = kSelected;
      tabs.push_back(std::move(tab));
    }
  }
  Colour colourOf(int i) const { return tabs[i]->button().colours().normal; }

  WidgetTree tree;
  Panel* page = nullptr;
  VoidEventChannel channel;
  std::vector<std::unique_ptr<SoulUIBottonBtn>> tabs;
  std::vector<int> shownSubPages;
};

TEST_F(SoulRow, TheDefaultSubTabSelectsItselfAndSubmitsItsButtonSoItsSubPageShows) {
  tabs[1]->DefaultCanvasEnable = true;
  tabs[0]->create();
  tabs[2]->create();
  // The default tab comes last, when the other two already listen. The single entry 1 shows that
  // its button was submitted exactly once.
  tabs[1]->create();
  EXPECT_EQ(shownSubPages, std::vector<int>{1});
  EXPECT_EQ(colourOf(0), kNormal);
  EXPECT_EQ(colourOf(1), kSelected);
  EXPECT_EQ(colourOf(2), kNormal);
}

TEST_F(SoulRow, AClickSelectsThatSubTabAndReturnsTheOthersToNormal) {
  for (auto& tab : tabs) tab->create();
  tabs[0]->button().click();
  tabs[2]->button().click();
  EXPECT_EQ(shownSubPages, (std::vector<int>{0, 2}));
  EXPECT_EQ(colourOf(0), kNormal);
  EXPECT_EQ(colourOf(1), kNormal);
  EXPECT_EQ(colourOf(2), kSelected);
}

TEST_F(SoulRow, ADefaultOnAHiddenPageIsSelectedButItsSubmitIsRefusedAsATapWouldBe) {
  // Hidden before create(), since that is where the submit happens. The buttons are children of
  // this page, so hiding it makes them refuse the submit, while the colour changes regardless.
  page->setVisible(false);
  tabs[0]->DefaultCanvasEnable = true;
  tabs[0]->create();
  EXPECT_TRUE(shownSubPages.empty());
  EXPECT_EQ(colourOf(0), kSelected);
}

TEST_F(SoulRow, DestroyStopsListeningButLeavesTheScreensClickListeners) {
  for (auto& tab : tabs) tab->create();
  for (auto& tab : tabs) tab->destroy();
  EXPECT_EQ(channel.ListenerCount(), 0u);
  // Read after destroy() to catch any change by the click below. No tab was a default or clicked,
  // so it must not be the selected colour.
  const Colour before = colourOf(1);
  tabs[1]->button().click();
  EXPECT_EQ(shownSubPages, std::vector<int>{1});  // the screen still shows the sub-page
  EXPECT_EQ(colourOf(1), before);                 // but the tab no longer selects itself
  EXPECT_NE(before, kSelected);
}

}  // namespace
}  // namespace lunhui
