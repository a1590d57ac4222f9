#include "platform/widgets.h"

#include <gtest/gtest.h>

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
  EXPECT_FALSE(tree.describeAll().at(0).contains("role"));

  tree.collectChanges();
  label.setRole(Role::Heading);
  EXPECT_TRUE(tree.collectChanges().empty()) << "the role travels with the whole tree, not in a diff";
  label.setText("标题");
  EXPECT_EQ(tree.collectChanges(), (nlohmann::json{{"Test.Label", {{"text", "标题"}}}}));
}

}  // namespace
}  // namespace lunhui
