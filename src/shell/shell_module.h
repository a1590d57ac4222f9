#pragma once
// The application shell on the main screen: the press-and-hold behaviour of the rank buttons,
// the stat panels and the rank tip, and the navigation (bottom row, soul tabs, settings page).
#include <array>
#include <memory>
#include <vector>

#include "combat/combat_module.h"
#include "data/game_data.h"
#include "data/widget_builder.h"
#include "platform/platform.h"
#include "core/button_long_short_press.h"
#include "shell/breakdown_panel.h"
#include "shell/first_steps_hint.h"
#include "shell/navigation.h"
#include "shell/stat_panels.h"

namespace lunhui {

class ShellModule {
 public:
  ShellModule(Platform& platform, const GameData& data, WidgetTree& widgets);

  // The stat panels and the rank tip join the battle page; the press-and-hold binds to its rank
  // buttons.
  void buildBattlePage(WidgetBuilder& b, const CombatModule::BattlePage& battlePage);
  // The modal that lists where a headline number comes from, and the battle page's ⓘ buttons.
  void buildBreakdownPanel(WidgetBuilder& b, const Pages& pages, const CombatModule::BattlePage& battlePage) {
    breakdownPanel.build(b, pages, battlePage);
  }
  // The notice on the top bar that says when the save cannot be written (and goes once it can).
  void buildSaveNotice(WidgetBuilder& b, const Pages& pages);
  // The navigation comes after every other module's widgets: it shows the tabs of the pages that
  // hold something.
  void buildNavigation(const Pages& pages, FeedbackEffect* battleSfx);

  // The first-steps hint's references, which the stat panels share, and the enemy.
  struct Links {
    FirstStepsHint::Links hint;
    Peer<Enemy> enemy;
  };
  void link(const Links& l);

  std::vector<Component*> rankStepComponents() const;

  // −100, −10, −1, +1, +10, +100.
  std::array<std::unique_ptr<ButtonLongShortPress>, 6> rankSteps;
  EnemyPropertyShow enemyPropertyShow;
  PlayerPorpertyShow playerPorpertyShow;
  RankTipsText rankTipsText;
  FirstStepsHint firstStepsHint;
  BreakdownPanel breakdownPanel;
  Navigation navigation;

 private:
  SaveStore& store_;
  Label* saveNotice_ = nullptr;
  Subscription saveStatus_;
};

}  // namespace lunhui
