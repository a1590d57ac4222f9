/*
 * Connects the main screen's shell parts to widgets that other modules have built, and adds the
 * few widgets of its own. The constructor prepares the press-and-hold objects, the build methods
 * bind them and fill the panels' widget pointers, and link supplies the game objects those panels
 * read. The save notice works apart from these and follows the store's status through a
 * subscription.
 */
#include "shell/shell_module.h"

namespace lunhui {

ShellModule::ShellModule(Platform& platform, const GameData& data, WidgetTree& widgets)
    : firstStepsHint(platform.loop), breakdownPanel(platform.loop), navigation(widgets, platform, data), store_(platform.store) {
  for (auto& step : rankSteps) {
    step = std::make_unique<ButtonLongShortPress>(platform.loop);
    step->KeyDurationThreshold = data.pressAndHold.keyDurationThreshold;
    step->ContinuousOneSwitchTwoThreshold = data.pressAndHold.continuousOneSwitchTwoThreshold;
    step->ContinuousInterval = data.pressAndHold.continuousInterval;
    step->ContinuousInterval2 = data.pressAndHold.continuousInterval2;
  }
}

void ShellModule::buildBattlePage(WidgetBuilder& b, const CombatModule::BattlePage& battlePage) {
  // Paired by index, so the page's buttons must come in the order of rankSteps, from −100 to +100.
  for (std::size_t i = 0; i < rankSteps.size(); ++i) rankSteps[i]->bind(*battlePage.rankSteps[i]);

  EnemyPropertyShow& enemyPanel = enemyPropertyShow;
  enemyPanel.PropertyUI = &b.panel("EnemyPropertyShow.PropertyUI", &battlePage.enemyCard, Role::Popup);
  enemyPanel.DetailText = &b.label("EnemyPropertyShow.DetailText", enemyPanel.PropertyUI);
  // The lambdas refer to the member panel itself, not to the local name, so they stay valid after
  // this method returns but need the module to stay alive and in place. PressDown also reads the
  // enemy, so link must have run before the first press.
  battlePage.enemyFigure.onPointerDown().add([&enemyPanel] { enemyPanel.PressDown(); });
  battlePage.enemyFigure.onPointerUp().add([&enemyPanel] { enemyPanel.PressUp(); });

  PlayerPorpertyShow& playerPanel = playerPorpertyShow;
  playerPanel.PropertyUI = &b.panel("PlayerPorpertyShow.PropertyUI", &battlePage.playerCard, Role::Popup);
  // The three captions stand beside the values line by line, so their order must match the text
  // PlayerPorpertyShow::PressDown writes: health, attack, defence.
  b.label("Screen.PlayerPanelCaption", playerPanel.PropertyUI, "生命\n攻击\n防御", Role::StatNames);
  playerPanel.DetailText = &b.label("PlayerPorpertyShow.DetailText", playerPanel.PropertyUI, "", Role::StatValues);
  battlePage.playerFigure.onPointerDown().add([&playerPanel] { playerPanel.PressDown(); });
  battlePage.playerFigure.onPointerUp().add([&playerPanel] { playerPanel.PressUp(); });

  rankTipsText.RankTips = &b.label("RankTipsText.RankTips", &battlePage.status, "献祭后每次调整的关卡步长×10");
  firstStepsHint.Hint = &b.label("Screen.FirstStepsHint", &battlePage.status);
  firstStepsHint.Hint->setVisible(false);
}

void ShellModule::buildSaveNotice(WidgetBuilder& b, const Pages& pages) {
  saveNotice_ = &b.label("Screen.SaveNotice", &pages.top);
  // A fault from before this screen (a start screen's write that failed) shows at once.
  const auto show = [this] {
    const SaveStatus status = store_.status();
    saveNotice_->setText(status.notice());
    saveNotice_->setVisible(status.fault != SaveFault::None);
  };
  // The first call is made by hand because the subscription reports only changes. saveNotice_ must
  // already be set, since the lambda writes to it.
  show();
  saveStatus_ = store_.onStatusChange().subscribe(show);
}

// The pointers are borrowed: rankSteps keeps ownership, so the list must not outlive the module.
std::vector<Component*> ShellModule::rankStepComponents() const {
  std::vector<Component*> out;
  for (const auto& step : rankSteps) out.push_back(step.get());
  return out;
}

void ShellModule::buildNavigation(const Pages& pages, FeedbackEffect* battleSfx) {
  navigation.makeWidgets(pages, battleSfx);
}

void ShellModule::link(const Links& l) {
  enemyPropertyShow.link(l.enemy.get());
  // The player and the immo link come from the hint's links, so the panels and the hint look at
  // the same objects.
  playerPorpertyShow.link(l.hint.player.get());
  rankTipsText.link(l.hint.immo);
  firstStepsHint.link(l.hint);
}

}  // namespace lunhui
