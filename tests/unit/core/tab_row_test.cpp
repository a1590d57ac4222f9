/*
 * Checks which tab a TabRow opens at the start: the first whose page holds something, or none. A
 * page is added either as a panel of a widget tree or as a function that answers for it, and the
 * row asks again on each call.
 */
#include "core/tab_row.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace lunhui {
namespace {

// A row of pages, each holding a widget or not; the row opens the first that holds one.
TEST(TabRow, OpensTheFirstTabWhosePageHoldsSomething) {
  struct Case {
    const char* name;
    std::vector<bool> holds;
    std::optional<std::size_t> open;
  };
  const Case cases[] = {
      {"the first holds something", {true, true, false}, 0},
      {"an empty first page is passed over", {false, false, true}, 2},
      {"no page holds anything", {false, false}, std::nullopt},
      {"no tab", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WidgetTree tree;
    TabRow row;
    for (std::size_t i = 0; i < c.holds.size(); ++i) {
      Panel& page = tree.add<Panel>("Page" + std::to_string(i));
      if (c.holds[i]) tree.add<Label>("Content" + std::to_string(i), &page);
      row.add(tree, page);
    }
    EXPECT_EQ(row.openAtStart(), c.open);
    for (std::size_t i = 0; i < c.holds.size(); ++i) {
      // Comparing an empty optional with an index gives false, so when no tab opens, opensAtStart
      // must be false for each index.
      EXPECT_EQ(row.holdsSomething(i), c.holds[i]) << i;
      EXPECT_EQ(row.opensAtStart(i), c.open == i) << i;
    }
  }
}

TEST(TabRow, AskedOnceTheWidgetsAreMadeAPageFilledLaterCounts) {
  WidgetTree tree;
  TabRow row;
  Panel& first = tree.add<Panel>("First");
  row.add(tree, first);
  bool pagesHoldSomething = false;
  // The flag is captured by reference, so changing it later changes the row's answer.
  row.add([&] { return pagesHoldSomething; });  // a page of pages
  EXPECT_EQ(row.openAtStart(), std::nullopt);
  pagesHoldSomething = true;
  EXPECT_EQ(row.openAtStart(), 1u);
  tree.add<Label>("Late", &first);
  // Both pages now hold something, and the earlier one wins, so the answer moves back from 1 to 0.
  EXPECT_EQ(row.openAtStart(), 0u);
}

}  // namespace
}  // namespace lunhui
