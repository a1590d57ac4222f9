#include "shell/main_screen.h"

#include "combat/combat_module.h"
#include "data/widget_builder.h"
#include "prestige/prestige_module.h"
#include "shell/shell_module.h"

namespace lunhui {

MainScreen::MainScreen(Platform& platform, const GameData& data)
    : combat_(std::make_unique<CombatModule>(platform, data)),
      prestige_(std::make_unique<PrestigeModule>(platform, data)),
      shell_(std::make_unique<ShellModule>(platform, data, widgets_)) {
  WidgetBuilder b(widgets_, data);
  const Pages pages = Pages::build(b);
  const CombatModule::BattlePage battlePage = combat_->build(b, pages);
  shell_->buildBattlePage(b, battlePage);
  prestige_->build(b, pages, battlePage);
  shell_->buildNavigation(pages, combat_->battleSystem.HitEffect);
  linkModules();
  order_ = screenOrder();
}

MainScreen::~MainScreen() {
  if (!built_) return;
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) (*it)->destroy();
}

void MainScreen::linkModules() {
  CombatModule& c = *combat_;
  PrestigeModule& p = *prestige_;
  ShellModule& s = *shell_;
  c.link({.recurrent = &p.recurrentSystem,
          .immo = p.immo(),
          .sublimation = p.sublimation(),
          .ads = nullptr,
          .ladderBoss = nullptr,
          .voidBoss = nullptr,
          .soulLampBoss = nullptr,
          .equipmentShop = nullptr,
          .minusThree = s.rankSteps[0].get(),
          .minusTwo = s.rankSteps[1].get(),
          .minusOne = s.rankSteps[2].get(),
          .plusOne = s.rankSteps[3].get(),
          .plusTwo = s.rankSteps[4].get(),
          .plusThree = s.rankSteps[5].get(),
          .abilities = p.combatAbilities(),
          .recurrentPower = nullptr,
          .soulMove = nullptr});
  p.link({.player = &c.player, .combatUI = &c.combatUI, .battleSystem = &c.battleSystem});
  s.link({.player = &c.player, .enemy = &c.enemy, .immo = p.immo()});
}

// The screen order: one line per object. Creation and activation run in this order, then every
// start step in this order.
std::vector<Component*> MainScreen::screenOrder() {
  CombatModule& c = *combat_;
  PrestigeModule& p = *prestige_;
  ShellModule& s = *shell_;
  std::vector<Component*> order;
  for (auto& step : s.rankSteps) order.push_back(step.get());
  order.insert(order.end(), {
                                &c.player,
                                &c.enemy,
                                &c.combatUI,
                                &p.recurrentSystem,
                                &p.onBtnSetRank,
                                &c.battleSystem,
                                &s.enemyPropertyShow,
                                &s.playerPorpertyShow,
                                &s.rankTipsText,
                                // Keep the navigation last: its creation step hides every page but
                                // the battle page, and a component that submits a button on
                                // another page in its own creation step needs that page shown.
                                &s.navigation,
                            });
  return order;
}

void MainScreen::build() {
  for (Component* c : order_) {
    c->create();
    c->activate();
  }
  for (Component* c : order_) c->start();
  built_ = true;
}

BattleSystem& MainScreen::battleSystem() { return combat_->battleSystem; }
Player& MainScreen::player() { return combat_->player; }
Enemy& MainScreen::enemy() { return combat_->enemy; }
RecurrentSystem& MainScreen::recurrentSystem() { return prestige_->recurrentSystem; }

}  // namespace lunhui
