#include "combat_fixture.h"

namespace lunhui::testing {

CombatFixture::CombatFixture(Sacrifice sacrifice) : realSacrifice_(sacrifice == Sacrifice::Real) {
  // Every test draws the same sequence; a test that needs to know the draws copies the source.
  random.seed(20261222);
  for (ImmoAbility* a : std::initializer_list<ImmoAbility*>{&stoneEffectPlus1, &autoUseStone, &autoSetBattleRank,
                                                              &autoImmo, &soulMove, &seckiller, &oneButton}) {
    a->needSoulPrototype = kNever;
    a->immoSystem = &this->sacrifice();
  }
  for (SublimationAbility* a : std::initializer_list<SublimationAbility*>{
           &autoSublimationForSeckill, &bloodLock, &combo, &aheadRecurrent, &stoneEffectMult, &autoSetRankLimit}) {
    a->NeedSoulSPAR = kNever;
    a->sublimationSystem = &sublimation;
  }
  wire();
}

CombatFixture::~CombatFixture() {
  if (!built_) return;
  rankTips.destroy();
  battle.destroy();
  oneButton.destroy();
  recurrent.destroy();
  player.destroy();
  if (realSacrifice_) immoSystem.destroy();
}

void CombatFixture::wire() {
  immo.button = &add<Button>("ImmoSystem.ImmoBtn");
  immo.button->setInteractable(false);
  immoSystem.immoBtn = immo.button;
  immoSystem.SoulPrototypeCountText = &add<Label>("ImmoSystem.SoulPrototypeCountText");
  immoSystem.sublimationSystem = &sublimation;
  ImmoLink* const s = &sacrifice();

  player.AttackEvent = &playerAttackEvent;
  player.HealthBar = &add<ProgressBar>("Player.HealthBar");
  player.ImmoSystem = s;
  player.adsSystem = &ads;
  player.battleSystem = &battle;
  player.ExtraAttackSpeedAddText = &add<Label>("Player.ExtraAttackSpeedAddText");
  player.recurrentSystem = &recurrent;
  player.immoSystem = s;
  player.sublimationSystem = &sublimation;
  player.SoulMoveAbility = &soulMove;
  player.RankShow = &add<Label>("Player.RankShow");
  player.LifetimeShow = &add<Label>("Player.LifetimeShow");
  player.combatUI = &combatUI;
  player.Lifetime = 30;

  enemy.AttackEvent = &enemyAttackEvent;
  enemy.HealthBar = &add<ProgressBar>("Enemy.HealthBar");
  enemy.ImmoSystem = s;
  enemy.adsSystem = &ads;

  combatUI.player = &player;
  combatUI.enemy = &enemy;
  combatUI.EnemyTypeText = &add<Label>("CombatUISystem.EnemyTypeText");
  combatUI.PersonalDetailsText = &add<Label>("CombatUISystem.PersonalDetailsText");
  combatUI.PlayerProperty = &add<Label>("CombatUISystem.PlayerProperty");
  combatUI.EnemyProperty = &add<Label>("CombatUISystem.EnemyProperty");

  recurrent.player = &player;
  recurrent.immoSystem = s;
  recurrent.sublimationSystem = &sublimation;
  recurrent.combatUI = &combatUI;

  seckiller.player = &player;
  seckiller.autoSublimationAbility = &autoSublimationForSeckill;
  oneButton.battleSystem = &battle;
  oneButton.player = &player;
  oneButton.recurrentSystem = &recurrent;

  BattleSystem& b = battle;
  b.PlayerAttackEvent = &playerAttackEvent;
  b.EnemyAttackEvent = &enemyAttackEvent;
  b.player = &player;
  b.enemy = &enemy;
  b.combatUI = &combatUI;
  b.adsSystem = &ads;
  b.recurrentSystem = &recurrent;
  b.immoSystem = s;
  b.sublimationSystem = &sublimation;
  b.Battle = &add<Button>("BattleSystem.Battle");
  b.Button轮回 = &add<Button>("BattleSystem.Button轮回");
  b.ResetCurCombatBtnCanvas = &add<Panel>("BattleSystem.ResetCurCombatBtnCanvas");
  b.ResetCurCombatBtn = &widgets.add<Button>("BattleSystem.ResetCurCombatBtn", b.ResetCurCombatBtnCanvas);
  b.SettleUI = &add<Panel>("BattleSystem.SettleUI");
  b.SettleUITitle = &add<Label>("BattleSystem.SettleUITitle");
  b.SettleUIInf = &add<Label>("BattleSystem.SettleUIInf");
  b.BattleStateText = &add<Label>("BattleSystem.BattleStateText");
  b.BattleCountText = &add<Label>("BattleSystem.BattleCountText");
  b.BattleRankText = &add<Label>("BattleSystem.BattleRankText");
  b.秒杀文本 = &add<Label>("BattleSystem.秒杀文本");
  b.HitEffect = &add<FeedbackEffect>("BattleSystem.HitEffect");
  b.HealthStoneBtn = &add<Button>("BattleSystem.HealthStoneBtn");
  b.AttackStoneBtn = &add<Button>("BattleSystem.AttackStoneBtn");
  b.DefenseStoneBtn = &add<Button>("BattleSystem.DefenseStoneBtn");
  b.HealthStoneCountText = &add<Label>("BattleSystem.HealthStoneCountText");
  b.AttackStoneCountText = &add<Label>("BattleSystem.AttackStoneCountText");
  b.DefenseStoneCountText = &add<Label>("BattleSystem.DefenseStoneCountText");
  b.TotalAdditionText = &add<Label>("BattleSystem.TotalAdditionText");
  b.AutoCombat = &add<Button>("BattleSystem.AutoCombat");
  b.AutoRecurrent = &add<Button>("BattleSystem.AutoRecurrent");
  b.AutoSetBattleRank = &add<Button>("BattleSystem.AutoSetBattleRank");
  b.AutoImmo = &add<Button>("BattleSystem.AutoImmo");
  b.OpenSettleUIBtn = &add<Button>("BattleSystem.OpenSettleUIBtn");
  b.SelectRankLimitBtn = &add<Button>("BattleSystem.SelectRankLimitBtn");
  b.AutoSublimationBtn = &add<Button>("BattleSystem.AutoSublimationBtn");
  b.CloseAutoCombat = &add<Button>("BattleSystem.CloseAutoCombat");
  // The toggle labels keep this text until their toggle is switched.
  for (Label** label : {&b.AutoCombatBtnText, &b.AutoRecurrentBtnText, &b.AutoSetBattleRankBtnText, &b.AutoImmoBtnText,
                        &b.OpenSettleUIBtnText, &b.SelectRankLimitBtnText, &b.AutoSublimationBtnText}) {
    *label = &widgets.add<Label>("BattleSystem.ToggleText" + std::to_string(widgets.all().size()));
    (*label)->setText("as built");
  }
  b.StoneEffectPlus1Ability = &stoneEffectPlus1;
  b.autoUseStoneAbility = &autoUseStone;
  b.SeckillerAbility = &seckiller;
  b.OnBtnSetRankAbility = &oneButton;
  b.AutoSetBattleRankAbility = &autoSetBattleRank;
  b.AutoImmoAbility = &autoImmo;
  b.BloodLockAbility = &bloodLock;
  b._50PerComboAbility = &combo;
  b.stoneEffectMultAbility = &stoneEffectMult;
  b.aheadRecurrentAbility = &aheadRecurrent;
  b.AutoSetRankLimitAbility = &autoSetRankLimit;

  enemyPanel.enemy = &enemy;
  enemyPanel.PropertyUI = &add<Panel>("EnemyPropertyShow.PropertyUI");
  enemyPanel.DetailText = &add<Label>("EnemyPropertyShow.DetailText");
  playerPanel.player = &player;
  playerPanel.PropertyUI = &add<Panel>("PlayerPorpertyShow.PropertyUI");
  playerPanel.DetailText = &add<Label>("PlayerPorpertyShow.DetailText");
  rankTips.immoSystem = s;
  rankTips.RankTips = &add<Label>("RankTipsText.RankTips");
}

void CombatFixture::build() {
  if (realSacrifice_) {
    immoSystem.create();
    immoSystem.activate();
  }
  player.create();
  player.activate();
  enemy.create();
  combatUI.create();
  recurrent.create();
  recurrent.activate();
  oneButton.create();
  battle.create();
  battle.activate();
  enemyPanel.create();
  playerPanel.create();
  rankTips.create();

  if (realSacrifice_) immoSystem.start();
  player.start();
  enemy.start();
  combatUI.start();
  recurrent.start();
  battle.start();
  rankTips.start();
  built_ = true;
}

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
