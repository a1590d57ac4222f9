// The main screen tells the client what each widget is for: the client draws by these roles
// and knows no ids, so a widget that loses its role loses its look.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "support/sim_driver.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {


TEST(ScreenRoles, EachWidgetOfTheMainScreenHasTheRoleItIsDrawnBy) {
  TempDir dir;
  SimDriver sim(in(dir));
  const nlohmann::json widgets = sim.run("dump").at("widgets");
  struct Case {
    const char* id;
    const char* role;
  };
  const Case cases[] = {
      {"Screen.TopBar", "header"},
      {"Screen.BattlePage", "page"},
      {"Screen.SoulPage", "page"},
      {"Screen.RecurrentPage", "page"},
      {"Screen.EquipmentPage", "page"},
      {"Screen.BOSSPage", "page"},
      {"Screen.BoostPage", "page"},
      {"Screen.SettingsPage", "page"},
      {"Screen.EnemyCard", "card"},
      {"Screen.PlayerCard", "card"},
      {"Enemy.Figure", "figure"},
      {"CombatUISystem.EnemyTypeText", "heading"},
      {"Screen.PlayerName", "heading"},
      {"Screen.EnemyPropertyCaption", "stat-names"},
      {"CombatUISystem.EnemyProperty", "stat-values"},
      {"Screen.PlayerPropertyCaption", "stat-names"},
      {"CombatUISystem.PlayerProperty", "stat-values"},
      {"Screen.PlayerPanelCaption", "stat-names"},
      {"Screen.ImmoTip", "tip"},
      {"Screen.SublimationTip", "tip"},
      {"Screen.FurnaceTip", "tip"},
      {"Screen.RecurrentUpgradeNote", "note"},
      {"Screen.EquipmentNote[青锋剑]", "note"},
      {"Player.Figure", "figure"},
      {"EnemyPropertyShow.PropertyUI", "popup"},
      {"PlayerPorpertyShow.PropertyUI", "popup"},
      {"Screen.RankRow", "grid"},
      {"Screen.ActionRow", "grid"},
      {"Screen.StoneRow", "grid"},
      {"Screen.ToggleGrid", "grid"},
      {"BattleSystem.Battle", "primary-action"},
      {"BattleSystem.AutoCombat", "switch"},
      {"BattleSystem.AutoSublimationBtn", "switch"},
      {"BattleSystem.SettleUI", "notice"},
      {"BattleSystem.CancelOfflineBtn", "dismiss"},
      {"BreakdownPanel.Close", "dismiss"},
      {"BreakdownPanel.StatsBtn", "info"},
      {"ImmoSystem.GainBreakdownBtn", "info"},
      {"BreakdownPanel.Lines", "list-item"},
      {"Screen.退出界面Cancel", "dismiss"},
      {"BattleSystem.SettleUITitle", "heading"},
      {"ImmoAblity_OnBtnSetRank.未解锁提醒", "modal"},
      {"BattleSystem.OfflineInfCanvas", "modal"},
      {"BattleSystem.OfflineRewardCanvas", "modal"},
      {"AdsSystem.退出界面", "modal"},
      {"AdsSystem.无广告重试提醒", "modal"},
      {"Screen.BoostCard", "card"},
      {"AdsSystem.ViewBtn", "primary-action"},
      {"Screen.RecurrentTitle", "heading"},
      {"Screen.SettingsTitle", "heading"},
      {"Screen.FurnaceTitle", "heading"},
      {"Screen.FurnaceRow[VoidBOSS03]", "card"},
      {"Screen.SoulTabBar", "tab-bar"},
      {"SoulUIBottonBtn[Recurrent].button", "tab"},
      {"Screen.BottomBar", "tab-bar"},
      {"BottomBtn[Battle].button", "tab"},
      {"BottomBtn[Settings].button", "tab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(widgets.contains(c.id));
    EXPECT_EQ(widgets.at(c.id).value("role", ""), c.role);
  }
  EXPECT_FALSE(widgets.at("BattleSystem.CloseAutoCombat").contains("role")) << "a plain button";
}

// The client no longer guesses a switch from its text: every on/off setting must say it is one,
// and a switch's text must end in its state.
TEST(ScreenRoles, EverySettingThatReadsOnOrOffIsASwitchAndNothingElseIs) {
  TempDir dir;
  SimDriver sim(in(dir));
  const nlohmann::json widgets = sim.run("dump").at("widgets");
  const std::regex onOff(".*[:：](开|关)$");
  int switches = 0;
  for (const auto& [id, w] : widgets.items()) {
    if (w.at("kind") != "button") continue;
    // A button shows its caption or, as the toggles do, its label.
    std::string text = w.value("caption", "");
    for (const auto& [childId, child] : widgets.items())
      if (child.at("parent") == id && child.contains("text")) text = child.at("text").get<std::string>();
    const bool readsOnOff = std::regex_match(text, onOff);
    const bool isSwitch = w.value("role", "") == "switch";
    EXPECT_EQ(readsOnOff, isSwitch) << id << ": " << text;
    switches += isSwitch ? 1 : 0;
  }
  EXPECT_GE(switches, 7) << "at least the seven automation toggles of the battle page";
}

// The page's back key closes the topmost modal by pressing its dismiss button, so a modal that
// offers a choice must say which button leaves it; one that offers none closes by itself.
TEST(ScreenRoles, EveryModalWithButtonsHasExactlyOneDismissButton) {
  TempDir dir;
  SimDriver sim(in(dir));
  const nlohmann::json widgets = sim.run("dump").at("widgets");
  auto modalOf = [&](std::string id) -> std::string {
    while (!id.empty() && widgets.contains(id)) {
      if (widgets.at(id).value("role", "") == "modal") return id;
      const nlohmann::json& parent = widgets.at(id).at("parent");
      id = parent.is_string() ? parent.get<std::string>() : "";
    }
    return "";
  };
  std::map<std::string, std::pair<int, int>> buttonsAndDismissals;  // modal → (buttons, dismiss buttons)
  for (const auto& [id, w] : widgets.items()) {
    if (w.at("kind") != "button") continue;
    const std::string modal = modalOf(id);
    if (modal.empty()) {
      EXPECT_NE(w.value("role", ""), "dismiss") << id << " dismisses no modal";
      continue;
    }
    auto& [buttons, dismissals] = buttonsAndDismissals[modal];
    buttons += 1;
    dismissals += w.value("role", "") == "dismiss" ? 1 : 0;
  }
  EXPECT_GE(buttonsAndDismissals.size(), 12u);
  for (const auto& [modal, counts] : buttonsAndDismissals) EXPECT_EQ(counts.second, 1) << modal;
}

}  // namespace
}  // namespace lunhui
