#include "combat_fixture.h"

namespace lunhui::testing {

CombatFixture::CombatFixture(Sacrifice sacrifice) : realSacrifice_(sacrifice == Sacrifice::Real) {
  // Every test draws the same sequence; a test that needs to know the draws copies the source.
  random.seed(20261222);
  data.player.lifetime = 30;
  for (ImmoAbility* a : std::initializer_list<ImmoAbility*>{&stoneEffectPlus1, &autoUseStone, &autoSetBattleRank,
                                                              &autoImmo, &soulMove, &seckiller, &oneButton})
    a->needSoulPrototype = kNever;
  for (SublimationAbility* a : std::initializer_list<SublimationAbility*>{
           &autoSublimationForSeckill, &bloodLock, &combo, &aheadRecurrent, &stoneEffectMult, &autoSetRankLimit}) {
    a->NeedSoulSPAR = kNever;
    a->link(&sublimation);
  }
  buildWidgets();
  link();
  fillScreenOrder();
}

CombatFixture::~CombatFixture() { order_.destroy(); }

void CombatFixture::buildWidgets() {
  WidgetBuilder b(widgets, data);
  const Pages pages = Pages::build(b);
  const CombatModule::BattlePage battlePage = combat.build(b, pages);
  shell.buildBattlePage(b, battlePage);
  immo.button = &widgets.add<Button>("ImmoSystem.ImmoBtn");
  immo.button->setInteractable(false);
  immoSystem.ImmoBtn = immo.button;
  immoSystem.SoulPrototypeCountText = &widgets.add<Label>("ImmoSystem.SoulPrototypeCountText");
  // The toggle labels keep this text until their toggle is switched.
  for (Label* label : {battle.AutoCombatBtnText, battle.AutoRecurrentBtnText, battle.AutoSetBattleRankBtnText,
                       battle.AutoImmoBtnText, battle.OpenSettleUIBtnText, battle.SelectRankLimitBtnText,
                       battle.AutoSublimationBtnText})
    label->setText("as built");
}

void CombatFixture::link() {
  immoSystem.link({.sublimation = &sublimation,
                   .soulStrengthening1 = nullptr,
                   .soulStrengthening2 = nullptr,
                   .combatUI = &combatUI});
  ImmoLink* const immo = &sacrifice();
  for (ImmoAbility* a : std::initializer_list<ImmoAbility*>{&stoneEffectPlus1, &autoUseStone, &autoSetBattleRank,
                                                              &autoImmo, &soulMove})
    a->link(immo);
  combat.link(combatLinks());
  recurrent.link(
      {.player = &player, .combatUI = &combatUI, .immo = immo, .sublimation = &sublimation, .recurrentPower = nullptr});
  seckiller.link({.immo = immo,
                  .player = &player,
                  .ladderBoss = nullptr,
                  .voidBoss = nullptr,
                  .autoSublimation = &autoSublimationForSeckill});
  oneButton.link({.immo = immo, .battleSystem = &battle, .player = &player, .recurrentSystem = &recurrent});
  shell.link({.hint = {.battle = &battle, .player = &player, .immo = immo}, .enemy = &enemy});
}

CombatModule::Links CombatFixture::combatLinks() {
  ImmoLink* const immo = &sacrifice();
  return {.battle = {.recurrent = &recurrent,
                       .immo = immo,
                       .sublimation = &sublimation,
                       .ads = &ads,
                       .ladderBoss = nullptr,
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
                                     .autoUseStone = &autoUseStone,
                                     .seckiller = &seckiller,
                                     .onBtnSetRank = &oneButton,
                                     .autoSetBattleRank = &autoSetBattleRank,
                                     .autoImmo = &autoImmo,
                                     .bloodLock = &bloodLock,
                                     .perCombo50 = &combo,
                                     .countUpLimitWithBloodLock = nullptr,
                                     .stoneEffectMult = &stoneEffectMult,
                                     .aheadRecurrent = &aheadRecurrent,
                                     .awardEnemyUp = nullptr,
                                     .autoSetRankLimit = &autoSetRankLimit,
                                     .autoSublimation = nullptr}},
            .recurrentPower = nullptr,
            .soulMove = &soulMove};
}

// The main screen's order, for the objects this screen has.
void CombatFixture::fillScreenOrder() {
  if (realSacrifice_) order_.add(immoSystem);
  order_.add(shell.rankStepComponents());
  order_.add(player).add(enemy).add(combatUI).add(recurrent).add(oneButton).add(battle);
  order_.add(enemyPanel).add(playerPanel).add(rankTips);
}

void CombatFixture::build() { order_.build(); }

void CombatFixture::setRankUncapped(double rank) {
  battle.非随机战力最高挑战等级 = kNever;
  battle.秒杀因素最高挑战等级 = 0;
  battle.SetBattleRank(rank);
}

void CombatFixture::drawOnly(int enemyType) {
  BattleAreaDate& table = *battle.battleAreaDate;
  // With no elite weight, r < the ordinary weight gives kind 1 and r below the sum kind 2;
  // only a draw of exactly the upper end would give kind 3, which the fixed seed avoids.
  table.NormalWeight = enemyType == 1 ? 60.0f : 0.0f;
  table.WelfareWeight = enemyType == 2 ? 5.0f : 0.0f;
}

void CombatFixture::startAndWinByEnemyBeat() {
  battle.BattleStartEvent();
  winByEnemyBeat();
}

void CombatFixture::winByEnemyBeat() {
  enemy.SetCurHealth(0);
  enemyAttackEvent.Broadcast();
}

void CombatFixture::runSettlement() { loop.advance((0.6 + 1.8) / ads.combatSpeed + 2 * kFrame); }

}  // namespace lunhui::testing
