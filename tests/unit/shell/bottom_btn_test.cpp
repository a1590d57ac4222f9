/*
 * Drives a row of tabs that know of one another only through a shared channel. A press broadcasts
 * on the channel, the listening tabs hide their pages and take the idle look, and the pressed tab
 * then shows its page and takes the selected look. A tab joins the channel in create(), so the
 * tests set defaults, colours and visibility before calling createAll(), and the order of creation
 * decides which tabs a default tab's broadcast can reach.
 */
#include "shell/bottom_btn.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lunhui {
namespace {

constexpr Colour kNormal{0.2f, 0.2f, 0.3f, 1};
constexpr Colour kSelected{1, 0.8f, 0.3f, 1};

// A row of three tabs over one channel, each with its page, all pages shown as the screen built
// them.
class BottomRow : public ::testing::Test {
 protected:
  // The click is wired here by hand. The lambda keeps the raw pointer because the unique_ptr is
  // moved into the vector; the tab itself stays at the same address.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      Panel& page = tree.add<Panel>("Page" + std::to_string(i));
      Button& button = tree.add<Button>("Tab" + std::to_string(i));
      auto tab = std::make_unique<BottomBtn>(channel, button, page);
      tab->NormalColor = kNormal;
      tab->SelectedColor = kSelected;
      BottomBtn* raw = tab.get();
      button.onClick().add([raw] { raw->OnClick(); });
      tabs.push_back(std::move(tab));
    }
  }

  void createAll() {
    for (auto& tab : tabs) tab->create();
  }
  // Colour and height must both match, so selected() and unselected() are not opposites: a tab
  // left with one of each fails both.
  bool selected(int i) const {
    return tabs[i]->button().colours().normal == kSelected && tabs[i]->button().height() == BottomBtn::kSelectedHeight;
  }
  bool unselected(int i) const {
    return tabs[i]->button().colours().normal == kNormal && tabs[i]->button().height() == BottomBtn::kNormalHeight;
  }

  // Members are destroyed in reverse order, so the tabs go first, while the channel and the tree's
  // widgets they were built over still exist.
  WidgetTree tree;
  VoidEventChannel channel;
  std::vector<std::unique_ptr<BottomBtn>> tabs;
};

TEST_F(BottomRow, PressingATabShowsOnlyItsPageAndSelectsOnlyIt) {
  createAll();
  ASSERT_TRUE(tabs[1]->button().click());
  EXPECT_FALSE(tabs[0]->canvas().visible());
  EXPECT_TRUE(tabs[1]->canvas().visible());
  EXPECT_FALSE(tabs[2]->canvas().visible());
  EXPECT_TRUE(unselected(0));
  EXPECT_TRUE(selected(1));
  EXPECT_TRUE(unselected(2));

  ASSERT_TRUE(tabs[2]->button().click());
  EXPECT_FALSE(tabs[1]->canvas().visible());
  EXPECT_TRUE(tabs[2]->canvas().visible());
  EXPECT_TRUE(unselected(1));
  EXPECT_TRUE(selected(2));
}

// Listens to the row after the tabs: it sees the pages as the broadcast left them.
struct PageProbe {
  Panel* page;
  // Starts true so that a false reading proves look() ran and found the page hidden.
  bool seenVisible = true;
  void look() { seenVisible = page->visible(); }
};

TEST_F(BottomRow, PressingTheSelectedTabAgainHidesAndReshowsItsPageWithinTheCall) {
  createAll();
  tabs[0]->button().click();
  PageProbe probe{&tabs[0]->canvas()};
  channel.AddListener(&probe, &PageProbe::look);
  tabs[0]->button().click();
  EXPECT_FALSE(probe.seenVisible);
  EXPECT_TRUE(tabs[0]->canvas().visible());
  EXPECT_TRUE(selected(0));
  // The probe is a local and the channel a fixture member that outlives it, so its listener must
  // go before the test returns.
  channel.RemoveListenner(&probe, &PageProbe::look);
}

TEST_F(BottomRow, OnlyTheIdleColourOfTheColourSetChanges) {
  ColourBlock custom;
  custom.highlighted = {0.1f, 0.2f, 0.3f, 1};
  custom.pressed = {0.4f, 0.5f, 0.6f, 1};
  custom.selected = {0.7f, 0.8f, 0.9f, 1};
  custom.disabled = {0.3f, 0.3f, 0.3f, 0.4f};
  custom.colourMultiplier = 2;
  custom.fadeDuration = 0.25f;
  tabs[0]->button().setColours(custom);
  createAll();
  tabs[0]->button().click();
  // Comparing the whole block with one field replaced catches a tab that resets any of the others,
  // the multiplier and fade time included.
  ColourBlock expected = custom;
  expected.normal = kSelected;
  EXPECT_EQ(tabs[0]->button().colours(), expected);
}

TEST_F(BottomRow, ADefaultTabCreatedLastHidesThePagesOfTheTabsAlreadyListening) {
  // createAll() runs in index order, so tabs 0 and 1 already listen when tab 2 selects itself.
  tabs[2]->DefaultCanvasEnable = true;
  createAll();
  EXPECT_FALSE(tabs[0]->canvas().visible());
  EXPECT_FALSE(tabs[1]->canvas().visible());
  EXPECT_TRUE(tabs[2]->canvas().visible());
  EXPECT_TRUE(selected(2));
}

TEST_F(BottomRow, ADefaultTabCreatedFirstReachesOnlyItselfAndTheOtherPagesStayAsBuilt) {
  tabs[0]->DefaultCanvasEnable = true;
  createAll();
  EXPECT_TRUE(tabs[0]->canvas().visible());
  EXPECT_TRUE(tabs[1]->canvas().visible());
  EXPECT_TRUE(tabs[2]->canvas().visible());
  EXPECT_TRUE(selected(0));
}

TEST_F(BottomRow, WithoutADefaultEveryPageKeepsItsVisibilityUntilTheFirstPress) {
  // One page starts hidden and two shown, so a create() that either showed or hid pages would be
  // noticed.
  tabs[1]->canvas().setVisible(false);
  createAll();
  EXPECT_TRUE(tabs[0]->canvas().visible());
  EXPECT_FALSE(tabs[1]->canvas().visible());
  EXPECT_TRUE(tabs[2]->canvas().visible());
}

TEST_F(BottomRow, DestroyStopsListeningToTheRow) {
  createAll();
  EXPECT_EQ(channel.ListenerCount(), 3u);
  for (auto& tab : tabs) tab->destroy();
  EXPECT_EQ(channel.ListenerCount(), 0u);
}

}  // namespace
}  // namespace lunhui
