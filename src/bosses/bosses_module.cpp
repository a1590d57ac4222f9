#include "bosses/bosses_module.h"

#include <string>

namespace lunhui {

BossesModule::BossesModule(Platform& platform, const GameData& data) : ladder(platform.store), soulLamp(platform.store) {
  for (std::size_t i = 0; i < ladder.Bosses.size(); ++i) ladder.Bosses[i].Date = data.ladderBosses[i];
  // A sacrifice takes the ladder's rewards back to the combatant's configured starting values.
  ladder.BaseLifetime = data.player.lifetime;
  ladder.BaseBOSSGetAttackSpeed = data.player.bossGetAttackSpeed;
  ladder.BaseGrowthUpPercentage = data.player.growthUpPercentage;
  soulLamp.BOSS01Date = data.soulLampBoss.boss;
  soulLamp.LastGameLevel = data.soulLampBoss.lastGameLevel;
}

// The ladder (凡间): one button per boss with its name and defeated mark, the selected boss's
// requirement and reward, the battle button, and the notice for a boss already defeated.
void BossesModule::build(WidgetBuilder& b, const Pages& pages) {
  Panel& panel = b.panel("Screen.LadderPanel", &pages.boss);
  b.label("Screen.LadderTitle", &panel, "凡间");
  Panel& list = b.panel("Screen.LadderList", &panel);
  for (std::size_t i = 0; i < ladder.Bosses.size(); ++i) {
    BOSSSystem::LadderBoss& boss = ladder.Bosses[i];
    const std::string id = "BOSSSystem.BOSS0" + std::to_string(i + 1);
    boss.Select = &b.button(id, &list);
    boss.NameText = &b.label(id + "NameText", boss.Select, boss.Date.NameOrType);
  }
  ladder.DetailText = &b.label("BOSSSystem.DetailText", &panel);
  ladder.battleBtn = &b.button("BOSSSystem.BattleBtn", &panel, "挑战BOSS");
  ladder.Tip已死亡 = &b.hiddenPanel("BOSSSystem.Tip已死亡", &pages.boss);
  b.label("Screen.Tip已死亡Text", ladder.Tip已死亡, "该BOSS已被击杀,献祭后复活");
  ladder.Tip已死亡Close = &b.button("BOSSSystem.Tip已死亡Close", ladder.Tip已死亡, "知道了");
  buildSoulLamp(b, pages);
}

// The soul lamp boss (魂灯), beside the ladder: the boss's name with its floor, its strength,
// ability and reward, the battle button, and the notice of a refused battle.
void BossesModule::buildSoulLamp(WidgetBuilder& b, const Pages& pages) {
  Panel& panel = b.panel("Screen.SoulLampBossPanel", &pages.boss);
  b.label("Screen.SoulLampBossTitle", &panel, "魂灯");
  soulLamp.BOSS01NameText = &b.label("SoulLampBOSSSystem.BOSS01NameText", &panel);
  soulLamp.DetailText = &b.label("SoulLampBOSSSystem.DetailText", &panel);
  soulLamp.battleBtn = &b.button("SoulLampBOSSSystem.BattleBtn", &panel, "挑战魂灯");
  soulLamp.Tip = &b.hiddenPanel("SoulLampBOSSSystem.Tip", &pages.boss);
  soulLamp.TipText = &b.label("SoulLampBOSSSystem.TipText", soulLamp.Tip);
  soulLamp.TipClose = &b.button("SoulLampBOSSSystem.TipClose", soulLamp.Tip, "知道了");
}

void BossesModule::link(const Links& l) {
  ladder.link({.player = l.player,
               .enemy = l.enemy,
               .battleSystem = l.battleSystem,
               .combatUI = l.combatUI,
               .recurrentSystem = l.recurrentSystem,
               .immo = l.immo,
               .sublimation = l.sublimation,
               .voidBoss = nullptr,
               .bossGetLifeLevel = l.bossGetLifeLevel,
               .secKillBOSS = l.secKillBOSS,
               .lifeLevelAddition = nullptr});
  soulLamp.link({.player = l.player,
                 .enemy = l.enemy,
                 .battleSystem = l.battleSystem,
                 .combatUI = l.combatUI,
                 .recurrentSystem = l.recurrentSystem,
                 .soulLampAbility = l.soulLampAbility,
                 .soulMoveAbility = l.soulMove,
                 .seckillerAbility = l.seckiller,
                 .soulStrengtheningItem2 = nullptr});
}

}  // namespace lunhui
