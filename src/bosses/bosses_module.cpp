#include "bosses/bosses_module.h"

#include <string>

namespace lunhui {

BossesModule::BossesModule(Platform& platform, const GameData& data) : ladder(platform.store) {
  for (std::size_t i = 0; i < ladder.Bosses.size(); ++i) ladder.Bosses[i].Date = data.ladderBosses[i];
  // A sacrifice takes the ladder's rewards back to the combatant's configured starting values.
  ladder.BaseLifetime = data.player.lifetime;
  ladder.BaseBOSSGetAttackSpeed = data.player.bossGetAttackSpeed;
  ladder.BaseGrowthUpPercentage = data.player.growthUpPercentage;
}

// The ladder (凡间): one button per boss with its name and defeated mark, the selected boss's
// requirement and reward, the battle button, and the notice for a boss already defeated.
void BossesModule::build(WidgetBuilder& b, const Pages& pages) {
  Panel& panel = b.panel("Screen.LadderPanel", &pages.boss, Role::Card);
  b.heading("Screen.LadderTitle", &panel, "凡间");
  Panel& list = b.panel("Screen.LadderList", &panel, Role::Grid);
  for (std::size_t i = 0; i < ladder.Bosses.size(); ++i) {
    BOSSSystem::LadderBoss& boss = ladder.Bosses[i];
    const std::string id = "BOSSSystem.BOSS0" + std::to_string(i + 1);
    boss.Select = &b.button(id, &list);
    boss.NameText = &b.label(id + "NameText", boss.Select, boss.Date.NameOrType);
  }
  ladder.DetailText = &b.label("BOSSSystem.DetailText", &panel);
  ladder.battleBtn = &b.button("BOSSSystem.BattleBtn", &panel, "挑战BOSS", Role::PrimaryAction);
  ladder.Tip已死亡 = &b.modal("BOSSSystem.Tip已死亡", &pages.boss);
  b.label("Screen.Tip已死亡Text", ladder.Tip已死亡, "该BOSS已被击杀,献祭后复活");
  ladder.Tip已死亡Close = &b.button("BOSSSystem.Tip已死亡Close", ladder.Tip已死亡, "知道了");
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
               .lifeLevelAddition = l.lifeLevelAddition});
}

}  // namespace lunhui
