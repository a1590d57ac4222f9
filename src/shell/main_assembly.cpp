#include "shell/main_assembly.h"

#include "ads/ads_module.h"
#include "bosses/bosses_module.h"
#include "combat/combat_module.h"
#include "data/widget_builder.h"
#include "equipment/equipment_module.h"
#include "equipment/furnace_module.h"
#include "prestige/prestige_module.h"
#include "shell/notation_setting.h"
#include "shell/resets_module.h"
#include "shell/shell_module.h"
#include "shell/stats_module.h"
#include "transfer/transfer_module.h"

namespace lunhui {

MainAssembly::MainAssembly(Platform& platform, const GameData& data, WidgetTree& widgets,
                           RewardedAdTool* rewardedAdTool, Fakes fakes)
    : combat_(std::make_unique<CombatModule>(platform, data)),
      prestige_(std::make_unique<PrestigeModule>(platform, data)),
      equipment_(std::make_unique<EquipmentModule>(platform, data)),
      furnace_(std::make_unique<FurnaceModule>(platform, data)),
      bosses_(std::make_unique<BossesModule>(platform, data)),
      shell_(std::make_unique<ShellModule>(platform, data, widgets)),
      ads_(std::make_unique<AdsModule>(platform, data)),
      transfer_(std::make_unique<TransferModule>(platform, data)),
      stats_(std::make_unique<StatsModule>(platform)),
      resets_(std::make_unique<ResetsModule>(platform)),
      rewardedAdTool_(rewardedAdTool),
      fakes_(fakes) {
  buildWidgets(widgets, data);
  linkModules();
  fillScreenOrder();
  showNumbersAgainOnNotationChange();
}

MainAssembly::~MainAssembly() { order_.destroy(); }

ImmoLink* MainAssembly::immoPeer() { return fakes_.immo != nullptr ? fakes_.immo : prestige_->immo(); }
SublimationLink* MainAssembly::sublimationPeer() {
  return fakes_.sublimation != nullptr ? fakes_.sublimation : prestige_->sublimation();
}
AdsLink* MainAssembly::adsPeer() { return fakes_.ads != nullptr ? fakes_.ads : &ads_->adsSystem; }
LadderBossLink* MainAssembly::ladderBossPeer() {
  return fakes_.ladderBoss != nullptr ? fakes_.ladderBoss : &bosses_->ladder;
}
VoidBossLink* MainAssembly::voidBossPeer() { return fakes_.voidBoss != nullptr ? fakes_.voidBoss : &bosses_->voidBoss; }
SoulLampBossLink* MainAssembly::soulLampBossPeer() {
  return fakes_.soulLampBoss != nullptr ? fakes_.soulLampBoss : &bosses_->soulLamp;
}

// Every page first, then each module's widgets in drawing order; the navigation comes after the
// pages' contents, since a tab shows only once its page holds something.
void MainAssembly::buildWidgets(WidgetTree& widgets, const GameData& data) {
  WidgetBuilder b(widgets, data);
  const Pages pages = Pages::build(b);
  const CombatModule::BattlePage battlePage = combat_->build(b, pages);
  shell_->buildBattlePage(b, battlePage);
  shell_->buildSaveNotice(b, pages);
  shell_->buildBreakdownPanel(b, pages, battlePage);
  prestige_->build(b, pages, battlePage);
  equipment_->build(b, pages, prestige_->immoAbilityGrid());
  furnace_->build(b, pages);
  bosses_->build(b, pages);
  ads_->build(b, pages);
  stats_->build(b, pages);
  resets_->build(b, pages);
  shell_->buildNavigation(pages, combat_->battleSystem.HitEffect);
  transfer_->buildSettingsPage(b, pages);
  resets_->buildSettingsRows(b, pages);
}

void MainAssembly::linkModules() {
  CombatModule& c = *combat_;
  PrestigeModule& p = *prestige_;
  EquipmentModule& e = *equipment_;
  FurnaceModule& f = *furnace_;
  BossesModule& bo = *bosses_;
  ShellModule& s = *shell_;
  AdsModule& a = *ads_;
  c.link({.battle = {.recurrent = &p.recurrentSystem,
                     .immo = immoPeer(),
                     .sublimation = sublimationPeer(),
                     .ads = adsPeer(),
                     .ladderBoss = ladderBossPeer(),
                     .voidBoss = voidBossPeer(),
                     .soulLampBoss = soulLampBossPeer(),
                     .equipmentShop = &e.list(),
                     .minusThree = s.rankSteps[0].get(),
                     .minusTwo = s.rankSteps[1].get(),
                     .minusOne = s.rankSteps[2].get(),
                     .plusOne = s.rankSteps[3].get(),
                     .plusTwo = s.rankSteps[4].get(),
                     .plusThree = s.rankSteps[5].get(),
                     .abilities = p.combatAbilities()},
          .recurrentPower = &p.recurrentPower,
          .soulMove = &p.soulMoveAttackSpeed});
  p.link({.player = &c.player,
          .combatUI = &c.combatUI,
          .battleSystem = &c.battleSystem,
          .ladderBoss = ladderBossPeer(),
          .voidBoss = voidBossPeer(),
          .soulStrengthening1 = &f.item(SoulStrengtheningItem::BOSSType::VoidBOSS03),
          .soulStrengthening2 = &f.item(SoulStrengtheningItem::BOSSType::VoidBOSS04),
          .soulLampBoss = soulLampBossPeer(),
          .immo = immoPeer(),
          .sublimation = sublimationPeer(),
          .soulPrayer = fakes_.soulPrayer != nullptr ? fakes_.soulPrayer : &p.soulPrayer,
          .soulLamp = fakes_.soulLamp != nullptr ? fakes_.soulLamp : &p.soulLamp});
  e.link({.player = &c.player, .immo = immoPeer(), .combatUI = &c.combatUI, .abilityInfText = p.immoInfText()});
  bo.link({.fight = {.player = &c.player,
                     .enemy = &c.enemy,
                     .battleSystem = &c.battleSystem,
                     .combatUI = &c.combatUI,
                     .recurrentSystem = &p.recurrentSystem},
           .immo = immoPeer(),
           .sublimation = sublimationPeer(),
           .voidBoss = voidBossPeer(),
           .bossGetLifeLevel = &p.bossGetLifeLevel,
           .secKillBOSS = &p.secKillBOSS,
           .lifeLevelAddition = &p.sublimationAbilities.lifelevelAddition,
           .autoSublimation = &p.sublimationAbilities.autoSublimation,
           .soulMove = &p.soulMoveAttackSpeed,
           .seckiller = &p.seckiller,
           .soulLampAbility = &p.soulLamp,
           .soulStrengthening2 = &f.item(SoulStrengtheningItem::BOSSType::VoidBOSS04)});
  f.link({.equipment = &e,
          .battleSystem = &c.battleSystem,
          .combatUI = &c.combatUI,
          .immo = &p.immoSystem,
          .sublimation = sublimationPeer(),
          .autoSublimation = &p.sublimationAbilities.autoSublimation,
          .voidBoss = voidBossPeer(),
          .soulLampBoss = soulLampBossPeer()});
  s.link({.hint = {.battle = &c.battleSystem, .player = &c.player, .immo = immoPeer()}, .enemy = &c.enemy});
  s.breakdownPanel.link(
      {.battle = &c.battleSystem, .player = &c.player, .immo = &p.immoSystem, .sublimation = &p.sublimationSystem});
  a.adsSystem.link({.fourCombatSpeed = &p.fourCombatSpeed, .rewardedAdTool = rewardedAdTool_});
  transfer_->backups.link({.recurrent = &p.recurrentSystem, .immo = immoPeer(), .sublimation = sublimationPeer()});
  stats_->link({.player = &c.player,
                .battleSystem = &c.battleSystem,
                .recurrent = &p.recurrentSystem,
                .immo = immoPeer(),
                .sublimation = sublimationPeer()});
  stats_->totals.link({.battleSystem = &c.battleSystem,
                       .recurrent = &p.recurrentSystem,
                       .immo = immoPeer(),
                       .sublimation = sublimationPeer(),
                       .rewardedAdTool = rewardedAdTool_,
                       .recorder = &stats_->recorder});
  resets_->link({.battle = &c.battleSystem,
                 .recurrent = &p.recurrentSystem,
                 .immo = &p.immoSystem,
                 .sublimation = &p.sublimationSystem});
}

void MainAssembly::addUnlessFaked(Component& controller, const void* fake) {
  if (fake == nullptr) order_.add(controller);
}

// The screen order: one line per object (or per kind of object the screen has many of).
// Creation and activation run in this order, then every start step in this order. The reactions
// to a sacrifice and a sublimation do not follow it: they run in their phases (ImmoPhase,
// SublimationPhase in combat/controller_links.h).
void MainAssembly::fillScreenOrder() {
  CombatModule& c = *combat_;
  PrestigeModule& p = *prestige_;
  EquipmentModule& e = *equipment_;
  FurnaceModule& f = *furnace_;
  BossesModule& bo = *bosses_;
  ShellModule& s = *shell_;
  AdsModule& a = *ads_;
  // First: its activation step applies the stored notation before any object writes a number.
  order_.add(s.navigation.notationSetting());
  order_.add(s.rankStepComponents());
  addUnlessFaked(p.immoSystem, fakes_.immo);  // first: every activation step after it may read the soul prototype
  order_.add(p.immoAbilities());
  addUnlessFaked(p.sublimationSystem, fakes_.sublimation);
  order_.add(p.sublimationAbilityComponents());
  order_.add(c.player);
  order_.add(c.enemy);
  order_.add(c.combatUI);
  // The void bosses load before the ladder, whose details show whether the void boss of the
  // same number has fallen; both add their rewards to the player's life length.
  addUnlessFaked(bo.voidBoss, fakes_.voidBoss);
  addUnlessFaked(bo.ladder, fakes_.ladderBoss);
  // The soul lamp boss loads its floor before the soul prayer's load-time correction reads it.
  addUnlessFaked(bo.soulLamp, fakes_.soulLampBoss);
  addUnlessFaked(p.soulLamp, fakes_.soulLamp);
  addUnlessFaked(p.soulPrayer, fakes_.soulPrayer);
  order_.add(e.actingAbilities());
  order_.add(e.entries());
  order_.add(e.shopCues());
  order_.add(p.costCues);
  order_.add(p.recurrentSystem);
  // After the shop entries, whose start steps write the acting bonuses it then strengthens;
  // before the combat controller, whose start step counts the strengthened stats.
  order_.add(f.components());
  order_.add(c.battleSystem);
  // Activated before every start step: the offline settlement in the combat controller's start
  // step spends the boost time it has loaded.
  addUnlessFaked(a.adsSystem, fakes_.ads);
  order_.add(s.enemyPropertyShow);
  order_.add(s.playerPorpertyShow);
  order_.add(s.rankTipsText);
  order_.add(s.firstStepsHint);
  order_.add(s.breakdownPanel);
  order_.add(bo.pageStatus);
  order_.add(e.tabs());
  order_.add(transfer_->saveLoad);
  order_.add(transfer_->lastSave);
  order_.add(transfer_->backups);
  order_.add(transfer_->testSystem);
  // After every layer has loaded: its loading step reads whether the save is past a milestone,
  // and its first sample the values the start steps have settled.
  order_.add(stats_->recorder);
  order_.add(stats_->totals);  // after the recorder, whose count of lives it shows
  // After every reset's own listeners: the note tells a reset once they have all run.
  order_.add(resets_->components());
  // Keep the navigation last: its creation step hides every page but the battle page, and a
  // component that submits a button on another page in its own creation step needs it shown.
  order_.add(s.navigation);
}

void MainAssembly::showNumbersAgainOnNotationChange() {
  shell_->navigation.notationSetting().OnNotationChange.add([this] { order_.showNumbers(); });
}

}  // namespace lunhui
