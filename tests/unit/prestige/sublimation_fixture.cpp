#include "sublimation_fixture.h"

namespace lunhui::testing {

SublimationFixture::SublimationFixture() {
  random.seed(20261223);
  abilities.applyData(data);
  for (ImmoAbility* a : std::initializer_list<ImmoAbility*>{&oneButton, &fourCombatSpeed, &seckiller, &stoneEffectPlus1})
    a->needSoulPrototype = kNever;
  buildWidgets();
  link();
  for (auto& step : shell.rankSteps) order_.push_back(step.get());
  order_.insert(order_.end(),
                {&player, &enemy, &combat.combatUI, &ladder, &recurrent, &immo, &oneButton, &fourCombatSpeed, &seckiller, &battle,
                 &sublimation});
  for (Component* a : abilities.screenOrder()) order_.push_back(a);
  order_.insert(order_.end(), {&shell.enemyPropertyShow, &shell.playerPorpertyShow, &shell.rankTipsText});
}

SublimationFixture::~SublimationFixture() {
  if (!built_) return;
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) (*it)->destroy();
}

void SublimationFixture::buildWidgets() {
  WidgetBuilder b(widgets, data);
  const Pages pages = Pages::build(b);
  const CombatModule::BattlePage battlePage = combat.build(b, pages);
  shell.buildBattlePage(b, battlePage);
  bosses.build(b, pages);
  buildSublimationPage(b, pages.sublimation, sublimation, abilities);
  immo.ImmoBtn = &widgets.add<Button>("ImmoSystem.ImmoBtn", &pages.immo);
  immo.ImmoBtn->setInteractable(false);
  immo.SoulPrototypeCountText = &widgets.add<Label>("ImmoSystem.SoulPrototypeCountText", &pages.immo);
}

void SublimationFixture::link() {
  immo.link({.sublimation = &sublimation, .soulStrengthening1 = nullptr, .soulStrengthening2 = nullptr, .combatUI = &combat.combatUI});
  fourCombatSpeed.link(&immo);
  stoneEffectPlus1.link(&immo);
  seckiller.link({.immo = &immo,
                  .player = &player,
                  .ladderBoss = nullptr,
                  .voidBoss = nullptr,
                  .autoSublimation = &abilities.autoSublimation});
  combat.link({.battle = {.recurrent = &recurrent,
                          .immo = &immo,
                          .sublimation = &sublimation,
                          .ads = nullptr,
                          .ladderBoss = &ladder,
                          .voidBoss = nullptr,
                          .soulLampBoss = nullptr,
                          .equipmentShop = nullptr,
                          .minusThree = shell.rankSteps[0].get(),
                          .minusTwo = shell.rankSteps[1].get(),
                          .minusOne = shell.rankSteps[2].get(),
                          .plusOne = shell.rankSteps[3].get(),
                          .plusTwo = shell.rankSteps[4].get(),
                          .plusThree = shell.rankSteps[5].get(),
                          .abilities = {.autoBugEquipment = nullptr,
                                        .autoUpgradeRecurrent = nullptr,
                                        .stoneEffectPlus1 = &stoneEffectPlus1,
                                        .autoUseStone = nullptr,
                                        .seckiller = &seckiller,
                                        .onBtnSetRank = &oneButton,
                                        .autoSetBattleRank = nullptr,
                                        .autoImmo = nullptr,
                                        .bloodLock = &abilities.bloodLock,
                                        .perCombo50 = &abilities.perCombo50,
                                        .countUpLimitWithBloodLock = &abilities.countUpLimitWithBloodLock,
                                        .stoneEffectMult = &abilities.stoneEffectMult,
                                        .aheadRecurrent = &abilities.aheadRecurrent,
                                        .awardEnemyUp = &abilities.awardEnemyUp,
                                        .autoSetRankLimit = &abilities.autoSetRankLimit,
                                        .autoSublimation = &abilities.autoSublimation}},
               .recurrentPower = nullptr,
               .soulMove = nullptr});
  recurrent.link(
      {.player = &player, .combatUI = &combat.combatUI, .immo = &immo, .sublimation = &sublimation, .recurrentPower = nullptr});
  oneButton.link({.immo = &immo, .battleSystem = &battle, .player = &player, .recurrentSystem = &recurrent});
  shell.link({.hint = {.battle = &battle, .player = &player, .immo = &immo}, .enemy = &enemy});
  ladder.link({.fight = {.player = &player,
                         .enemy = &enemy,
                         .battleSystem = &battle,
                         .combatUI = &combat.combatUI,
                         .recurrentSystem = &recurrent},
               .immo = &immo,
               .sublimation = &sublimation,
               .voidBoss = nullptr,
               .bossGetLifeLevel = nullptr,
               .secKillBOSS = nullptr,
               .lifeLevelAddition = &abilities.lifelevelAddition});
  sublimation.link({.battleSystem = &battle,
                    .ladderBoss = &ladder,
                    .immo = &immo,
                    .soulStrengtheningItem1 = nullptr,
                    .soulStrengtheningItem2 = nullptr,
                    .soulPrayer = &soulPrayer,
                    .soulLamp = &soulLamp,
                    .combatUI = &combat.combatUI});
  abilities.link({.sublimation = &sublimation,
                  .immo = &immo,
                  .selectRankLimitBtn = battle.SelectRankLimitBtn,
                  .autoSublimationBtn = battle.AutoSublimationBtn,
                  .fourCombatSpeed = &fourCombatSpeed,
                  .onBtnSetRank = &oneButton});
}

void SublimationFixture::build() {
  for (Component* c : order_) {
    c->create();
    c->activate();
  }
  for (Component* c : order_) c->start();
  built_ = true;
}

bool SublimationFixture::pressSublimation() {
  sublimation.SublimationBtn->setInteractable(true);
  return sublimation.SublimationBtn->click();
}

void SublimationFixture::winOneBattle() {
  // Ordinary enemies only, so that no draw makes the enemy stronger.
  battle.battleAreaDate->NormalWeight = 60;
  battle.battleAreaDate->WelfareWeight = 0;
  battle.非随机战力最高挑战等级 = kNever;
  battle.SetBattleRank(1);
  battle.BattleStartEvent();
  enemy.SetCurHealth(0);
  combat.enemyAttackEvent.Broadcast();
  loop.advance(0.6 + 1.8 + 2 * kFrame);
}

}  // namespace lunhui::testing
