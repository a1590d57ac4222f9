/*
 * Checks what a widget tree reports to its client. describeAll() gives every widget in full, while
 * collectChanges() gives only the fields changed since it was last called, keyed by widget id.
 * Tests of changes therefore call it once after building, to drop what the setup left, and then
 * look at the effect of a single setter. collectShownChanges() works the same way but holds back
 * what lies under a hidden parent. Other tests cover the JSON form of floats and the bounded list
 * of played effects, which is emptied when taken.
 */
#include "platform/widgets.h"

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

namespace lunhui {
namespace {

TEST(WidgetRole, TheTreeCarriesTheRoleTheBuilderGave) {
  struct Case {
    Role role;
    const char* name;
  };
  const Case cases[] = {
      {Role::Page, "page"},       {Role::Header, "header"},     {Role::TabBar, "tab-bar"},
      {Role::Tab, "tab"},         {Role::Card, "card"},         {Role::Grid, "grid"},
      {Role::ListItem, "list-item"}, {Role::Modal, "modal"},    {Role::Popup, "popup"},
      {Role::Heading, "heading"}, {Role::PrimaryAction, "primary-action"}, {Role::Switch, "switch"},
      {Role::Figure, "figure"},
  };
  // A fresh tree for each case keeps the widget at index 0. It is a Button throughout, since a
  // role does not depend on the kind of widget.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WidgetTree tree;
    Widget& w = tree.add<Button>("Test.Widget").setRole(c.role);
    EXPECT_EQ(w.role(), c.role);
    EXPECT_EQ(tree.describeAll().at(0).at("role"), c.name);
  }
}

TEST(WidgetRole, AWidgetWithoutARoleSendsNoneAndARoleIsNoChange) {
  WidgetTree tree;
  Panel& plain = tree.add<Panel>("Test.Plain");
  Label& label = tree.add<Label>("Test.Label", &plain);
  EXPECT_EQ(plain.role(), Role::None);
  // Without a role the key is left out altogether, not sent as null or an empty text.
  EXPECT_FALSE(tree.describeAll().at(0).contains("role"));

  tree.collectChanges();
  label.setRole(Role::Heading);
  EXPECT_TRUE(tree.collectChanges().empty()) << "the role travels with the whole tree, not in a diff";
  label.setText("标题");
  EXPECT_EQ(tree.collectChanges(), (nlohmann::json{{"Test.Label", {{"text", "标题"}}}}));
}

TEST(ChartWidget, SendsItsDataWholeInTheTreeAndAgainOnlyWhenItChanges) {
  WidgetTree tree;
  Chart& chart = tree.add<Chart>("Test.Chart");
  chart.setTitle("货币");
  ChartData data;
  data.x = {0, 60};
  data.lines = {{"灵魂原型", {0, 1e300}}, {"轮回点", {2, std::nan("")}}};
  data.marks = {{60, "首次献祭"}};
  chart.setData(data);

  const nlohmann::json full = tree.describeAll().at(0);
  EXPECT_EQ(full.at("kind"), "chart");
  EXPECT_EQ(full.at("title"), "货币");
  const nlohmann::json& sent = full.at("chart");
  EXPECT_EQ(sent.at("x"), nlohmann::json::array({0, 60}));
  EXPECT_EQ(sent.at("lines").at(0).at("name"), "灵魂原型");
  EXPECT_EQ(sent.at("lines").at(0).at("values").at(1), 1e300);
  EXPECT_TRUE(sent.at("lines").at(1).at("values").at(1).is_null()) << "JSON has no nan: a gap";
  EXPECT_EQ(sent.at("marks").at(0), (nlohmann::json{{"x", 60}, {"label", "首次献祭"}}));
  EXPECT_EQ(sent.at("scale"), "log");
  EXPECT_EQ(nlohmann::json::parse(full.dump()).at("chart").at("x"), sent.at("x"));

  tree.collectChanges();
  // The data holds a nan, which is not equal to itself, so a plain == over the values would report
  // a change here on each call.
  chart.setData(data);
  EXPECT_TRUE(tree.collectChanges().empty()) << "the same data is no news";
  data.x.push_back(120);
  // Gives each line a third value to go with the third x.
  for (ChartLine& line : data.lines) line.values.push_back(3);
  chart.setData(data);
  const nlohmann::json diff = tree.collectChanges();
  ASSERT_TRUE(diff.contains("Test.Chart"));
  // All three points come again, not just the new one at 120, so the client replaces its data
  // instead of appending.
  EXPECT_EQ(diff.at("Test.Chart").at("chart").at("x").size(), 3u);
  EXPECT_FALSE(diff.at("Test.Chart").contains("title"));
}

// A host that never takes the played effects (the headless one) must not pile them up for the
// whole run; one that takes them every frame gets each one, in order.
TEST(PlayedEffects, AreTakenInOrderAndOnlyTheNewestAreKeptWhenNobodyTakesThem) {
  struct Case {
    std::size_t plays;
    std::size_t kept;
  };
  const std::size_t keep = WidgetTree::kKeptEffects;
  // The cases sit around the limit: at keep nothing is lost, and at keep + 1 the first play,
  // number 0, is dropped and the list starts at 1.
  const Case cases[] = {{0, 0}, {3, 3}, {keep, keep}, {keep + 1, keep}, {2 * keep + 5, keep}, {100000, keep}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plays);
    WidgetTree tree;
    FeedbackEffect& hit = tree.add<FeedbackEffect>("Test.Hit");
    // The number of the play serves as its target, so the result shows which plays were kept and
    // in what order.
    for (std::size_t i = 0; i < c.plays; ++i) hit.play(std::to_string(i));
    const std::vector<PlayedEffect> played = tree.takePlayedEffects();
    ASSERT_EQ(played.size(), c.kept);
    for (std::size_t i = 0; i < played.size(); ++i) {
      EXPECT_EQ(played[i].effect, &hit);
      EXPECT_EQ(played[i].target, std::to_string(c.plays - c.kept + i));  // the newest, oldest first
    }
    EXPECT_TRUE(tree.takePlayedEffects().empty());
  }
}

TEST(WidgetJson, AFloatIsSentWithTheDigitsOfTheFloat) {
  struct Case {
    float value;
    const char* sent;
  };
  // Widened to double, 0.8f would print as 0.800000011920929; the text expected is the short one
  // that still gives the same float. Values that are not finite have no JSON number and become
  // null.
  const Case cases[] = {
      {0.8f, "0.8"}, {0.78f, "0.78"}, {7.300318e18f, "7.300318e+18"}, {-2.2970319e21f, "-2.2970319e+21"},
      {0.0f, "0.0"}, {3.4028235e38f, "3.4028235e+38"}, {std::nanf(""), "null"}, {INFINITY, "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    EXPECT_EQ(floatJson(c.value).dump(), c.sent);
    if (std::isfinite(c.value)) {
      EXPECT_EQ(static_cast<float>(floatJson(c.value).get<double>()), c.value) << "the same float reads back";
    }
  }
  WidgetTree tree;
  tree.add<ProgressBar>("Test.Bar").set(0.3f, 0.1f, 0.9f);
  // The keys stand in alphabetical order because the JSON library sorts the keys of its objects by
  // default.
  EXPECT_EQ(tree.describeAll().at(0).dump(),
            R"({"current":0.3,"id":"Test.Bar","kind":"progress","max":0.9,"min":0.1,"parent":null,"visible":true})");
}

TEST(WidgetChanges, ABarsValueAloneIsSentWithoutItsRange) {
  WidgetTree tree;
  ProgressBar& bar = tree.add<ProgressBar>("Test.Bar");
  bar.set(5, 0, 10);
  tree.collectChanges();
  bar.setCurrent(4);
  EXPECT_EQ(tree.collectChanges(), (nlohmann::json{{"Test.Bar", {{"current", 4.0}}}}));
  // The value is 4 already, so it is not sent. The range goes as a pair: min is included although
  // only max moved, from 10 to 20.
  bar.set(4, 0, 20);
  EXPECT_EQ(tree.collectChanges(), (nlohmann::json{{"Test.Bar", {{"min", 0.0}, {"max", 20.0}}}}));
  bar.set(4, 0, 20);
  EXPECT_TRUE(tree.collectChanges().empty());
}

// A change waits while any parent is hidden: the client shows it the moment the last one is shown.
TEST(WidgetChanges, ChangesUnderAHiddenParentWaitUntilEveryParentIsShown) {
  WidgetTree tree;
  Panel& page = tree.add<Panel>("Test.Page");
  Panel& card = tree.add<Panel>("Test.Card", &page);
  Label& label = tree.add<Label>("Test.Label", &card);
  tree.collectChanges();

  // The page has no hidden parent itself, so its own hiding goes out at once; otherwise the client
  // would never learn of it.
  page.setVisible(false);
  EXPECT_EQ(tree.collectShownChanges(), (nlohmann::json{{"Test.Page", {{"visible", false}}}}));
  card.setVisible(false);
  label.setText("等");
  EXPECT_TRUE(tree.collectShownChanges().empty());
  page.setVisible(true);
  // Showing the page frees the card's change but not the label's, because the card is now the
  // hidden parent above it.
  EXPECT_EQ(tree.collectShownChanges(),
            (nlohmann::json{{"Test.Page", {{"visible", true}}}, {"Test.Card", {{"visible", false}}}}));
  card.setVisible(true);
  // With the card shown, its change and the text set two steps earlier go out together, and the
  // text has not been lost by the calls in between.
  EXPECT_EQ(tree.collectShownChanges(),
            (nlohmann::json{{"Test.Card", {{"visible", true}}}, {"Test.Label", {{"text", "等"}}}}));
  EXPECT_TRUE(tree.collectShownChanges().empty());
}

}  // namespace
}  // namespace lunhui
