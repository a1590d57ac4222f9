#include "bosses/bosses_module.h"

#include <optional>
#include <string>

namespace lunhui {

BossesModule::BossesModule(Platform& platform, const GameData& data)
    : ladder(platform.store), voidBoss(platform.store), soulLamp(platform.store), pageStatus(platform.loop) {
  for (std::size_t i = 0; i < ladder.Bosses.size(); ++i) ladder.Bosses[i].Date = data.ladderBosses[i];
  // A sacrifice takes the ladder's rewards back to the combatant's configured starting values.
  ladder.BaseLifetime = data.player.lifetime;
  ladder.BaseBOSSGetAttackSpeed = data.player.bossGetAttackSpeed;
  ladder.BaseGrowthUpPercentage = data.player.growthUpPercentage;
  for (std::size_t i = 0; i < voidBoss.Bosses.size(); ++i) voidBoss.Bosses[i].Date = data.voidBosses[i];
  voidBoss.锤石Date = data.hammerStoneBoss;
  // A sublimation gives the combatant the life length of a fresh start.
  voidBoss.BaseLifetime = data.player.lifetime;
  soulLamp.BOSS01Date = data.soulLampBoss.boss;
  soulLamp.LastGameLevel = data.soulLampBoss.lastGameLevel;
}

void BossesModule::build(WidgetBuilder& b, const Pages& pages) {
  Panel& tabRow = b.panel("Screen.BOSSTabs", &pages.boss, Role::TabBar);
  pageStatus.FightText = &b.label("Screen.BossFightText", &pages.boss);
  pageStatus.FightText->setVisible(false);
  buildLadder(b, addTab(b, tabRow, pages, "Ladder", "凡间"), pages);
  buildVoid(b, addTab(b, tabRow, pages, "Void", "虚空"), pages);
  buildSoulLamp(b, addTab(b, tabRow, pages, "SoulLampBoss", "魂灯"), pages);
  if (const std::optional<std::size_t> open = tabs_.openAtStart()) showTab(*open);
}

Panel& BossesModule::addTab(WidgetBuilder& b, Panel& tabRow, const Pages& pages, const std::string& name,
                            const char* caption) {
  Button& tab = b.button("Screen." + name + "Tab", &tabRow, caption, Role::Tab);
  Panel& panel = b.panel("Screen." + name + "Panel", &pages.boss, Role::Card);
  const std::size_t index = tabButtons_.size();
  tabButtons_.emplace_back(&tab, &panel);
  tabs_.add(b.tree(), panel);
  tab.onClick().add([this, index] { showTab(index); });
  return panel;
}

void BossesModule::showTab(std::size_t index) {
  for (std::size_t i = 0; i < tabButtons_.size(); ++i) {
    tabButtons_[i].second->setVisible(i == index);
    tabButtons_[i].first->setInteractable(i != index);  // the open tab is the one that cannot be pressed
  }
}

// The ladder (凡间): one button per boss with its name and defeated mark, the selected boss's
// requirement and reward, the battle button, and the notice for a boss already defeated.
void BossesModule::buildRoster(WidgetBuilder& b, Panel& list, const std::string& owner, BossRoster& roster) {
  for (std::size_t i = 0; i < roster.size(); ++i) {
    RosterBoss& boss = roster[i];
    const std::string id = owner + ".BOSS0" + std::to_string(i + 1);
    boss.Select = &b.button(id, &list);
    boss.NameText = &b.label(id + "NameText", boss.Select, boss.Date.NameOrType);
  }
}

void BossesModule::buildLadder(WidgetBuilder& b, Panel& panel, const Pages& pages) {
  b.heading("Screen.LadderTitle", &panel, "凡间");
  buildRoster(b, b.panel("Screen.LadderList", &panel, Role::Grid), "BOSSSystem", ladder.Bosses);
  ladder.DetailText = &b.label("BOSSSystem.DetailText", &panel);
  ladder.battleBtn = &b.button("BOSSSystem.BattleBtn", &panel, "挑战BOSS", Role::PrimaryAction);
  ladder.Tip已死亡 = &b.modal("BOSSSystem.Tip已死亡", &pages.boss);
  b.label("Screen.Tip已死亡Text", ladder.Tip已死亡, "该BOSS已被击杀,献祭后复活");
  ladder.Tip已死亡Close = &b.button("BOSSSystem.Tip已死亡Close", ladder.Tip已死亡, "知道了", Role::Dismiss);
}

// The soul lamp boss (魂灯): the boss's name with its floor, its strength, ability and reward,
// the battle button, and the notice of a refused battle.
void BossesModule::buildSoulLamp(WidgetBuilder& b, Panel& panel, const Pages& pages) {
  b.heading("Screen.SoulLampBossTitle", &panel, "魂灯");
  soulLamp.BOSS01NameText = &b.label("SoulLampBOSSSystem.BOSS01NameText", &panel);
  soulLamp.DetailText = &b.label("SoulLampBOSSSystem.DetailText", &panel);
  soulLamp.battleBtn = &b.button("SoulLampBOSSSystem.BattleBtn", &panel, "挑战魂灯", Role::PrimaryAction);
  soulLamp.Tip = &b.modal("SoulLampBOSSSystem.Tip", &pages.boss);
  soulLamp.TipText = &b.label("SoulLampBOSSSystem.TipText", soulLamp.Tip);
  soulLamp.TipClose = &b.button("SoulLampBOSSSystem.TipClose", soulLamp.Tip, "知道了", Role::Dismiss);
}

// The void (虚空): the five void bosses as on the ladder, the protection notice, the hammer-stone
// boss behind its own button, and the three notices: already defeated, keep beating (with the
// hammer-stone battle button), and the taunt after a loss to it.
void BossesModule::buildVoid(WidgetBuilder& b, Panel& panel, const Pages& pages) {
  VoidBOSSSystem& v = voidBoss;
  b.heading("Screen.VoidTitle", &panel, "虚空");
  buildRoster(b, b.panel("Screen.VoidList", &panel, Role::Grid), "VoidBOSSSystem", v.Bosses);
  v.DetailText = &b.label("VoidBOSSSystem.DetailText", &panel);
  v.battleBtn = &b.button("VoidBOSSSystem.BattleBtn", &panel, "挑战虚空BOSS", Role::PrimaryAction);
  v.已开启原型保护 = &b.label("VoidBOSSSystem.已开启原型保护", &panel, "已开启原型保护");
  v.已开启原型保护->setVisible(false);  // switched on by the first loss to the hammer-stone boss
  v.Check锤石Btn = &b.button("VoidBOSSSystem.Check锤石Btn", &panel, v.锤石Date.NameOrType);

  v.Tip已死亡 = &b.modal("VoidBOSSSystem.Tip已死亡", &pages.boss);
  b.label("Screen.VoidTip已死亡Text", v.Tip已死亡, "该虚空BOSS已被击杀,升华后复活");
  v.Tip已死亡Close = &b.button("VoidBOSSSystem.Tip已死亡Close", v.Tip已死亡, "知道了", Role::Dismiss);

  v.坚持暴打 = &b.modal("VoidBOSSSystem.坚持暴打", &pages.boss);
  b.label("Screen.坚持暴打Text", v.坚持暴打,
          v.锤石Date.NameOrType + ":\n" + v.锤石Date.挑战极限建议 + "\n" + v.锤石Date.个体奖励文本);
  v.暴打锤石 = &b.button("VoidBOSSSystem.暴打锤石", v.坚持暴打, "坚持暴打");
  v.坚持暴打Close = &b.button("VoidBOSSSystem.坚持暴打Close", v.坚持暴打, "算了", Role::Dismiss);

  v.嘲讽UI = &b.modal("VoidBOSSSystem.嘲讽UI", &pages.boss);
  b.label("Screen.嘲讽UIText", v.嘲讽UI, "锤石:就这?\n(已开启原型保护)");
  v.嘲讽UIClose = &b.button("VoidBOSSSystem.嘲讽UIClose", v.嘲讽UI, "可恶", Role::Dismiss);
}

void BossesModule::link(const Links& l) {
  pageStatus.link({.battle = l.fight.battleSystem, .enemy = l.fight.enemy, .ladder = &ladder, .voidBoss = &voidBoss});
  ladder.link({.fight = l.fight,
               .immo = l.immo,
               .sublimation = l.sublimation,
               .voidBoss = l.voidBoss,
               .bossGetLifeLevel = l.bossGetLifeLevel,
               .secKillBOSS = l.secKillBOSS,
               .lifeLevelAddition = l.lifeLevelAddition});
  voidBoss.link({.fight = l.fight,
                 .sublimation = l.sublimation,
                 .autoSublimation = l.autoSublimation,
                 .soulMove = l.soulMove,
                 .seckiller = l.seckiller});
  soulLamp.link({.fight = l.fight,
                 .soulLampAbility = l.soulLampAbility,
                 .soulMoveAbility = l.soulMove,
                 .seckillerAbility = l.seckiller,
                 .soulStrengtheningItem2 = l.soulStrengthening2});
}

}  // namespace lunhui
