/*
 * Wires the sublimation abilities and builds their page from one table that pairs each ability
 * with its class name. Game data, the shared crystal link, the icon widgets and the screen order
 * are all produced by walking that table, so they cover the same abilities in the same order. The
 * page has to be built before the create step, which subscribes to the buttons only if they are
 * already set.
 */
#include "prestige/sublimation_page.h"

namespace lunhui {

std::vector<SublimationAbilities::Entry> SublimationAbilities::entries() {
  // An ability left out here gets no data, crystal link or icon. The pointers lead to members of
  // this object, so a returned table must not outlive it.
  return {
      {"SublimationAbility_AutoIncreaseImmo", &autoIncreaseImmo},
      {"SublimationAbility_UnlockImmoOneBtnSetRank", &unlockImmoOneBtnSetRank},
      {"SublimationAbility_BloodLock", &bloodLock},
      {"SublimationAbility_50PerCombo", &perCombo50},
      {"SublimationAbility_StoneEffectMult", &stoneEffectMult},
      {"SublimationAbility_AwardEnemyUp", &awardEnemyUp},
      {"SublimationAbility_CountUpLimitWithBloodLock", &countUpLimitWithBloodLock},
      {"SublimationAbility_UnlockFourSpeed", &unlockFourSpeed},
      {"SublimationAbility_AutoSetRankLimit", &autoSetRankLimit},
      {"SublimationAbility_AutoSublimation", &autoSublimation},
      {"SublimationAbility_LifelevelAddition", &lifelevelAddition},
      {"SublimationAbility_AheadRecurrent", &aheadRecurrent},
  };
}

std::vector<Component*> SublimationAbilities::screenOrder() {
  std::vector<Component*> order;
  for (const Entry& e : entries()) order.push_back(e.ability);
  return order;
}

void SublimationAbilities::applyData(const GameData& data) {
  for (const Entry& e : entries()) {
    const AbilityData& d = data.ability(e.name);
    e.ability->NeedSoulSPAR = d.need;
    e.ability->InfString = d.info;
    e.ability->LockColor = d.lockColour;
    // Replaces the default colour set in the ability's constructor.
    e.ability->UnlockColor = d.unlockColour;
  }
}

void SublimationAbilities::link(const Links& l) {
  // Through the base pointer this sets only the crystal source; the calls below pass a Links value
  // and so reach the abilities' own overloads.
  for (const Entry& e : entries()) e.ability->link(l.sublimation);
  autoIncreaseImmo.link({.immoSystem = l.immo});
  autoSetRankLimit.SelectRankLimit = l.selectRankLimitBtn.get();
  autoSublimation.AutoSublimationBtn = l.autoSublimationBtn.get();
  unlockFourSpeed.link({.fourCombatSpeed = l.fourCombatSpeed});
  unlockImmoOneBtnSetRank.link({.onBtnSetRank = l.onBtnSetRank});
}

void buildSublimationPage(WidgetBuilder& b, Panel& page, SublimationSystem& system, SublimationAbilities& abilities) {
  b.heading("Screen.SublimationTitle", &page, "升华");
  system.AdditionDetails = &b.label("SublimationSystem.AdditionDetails", &page);  // written by the start step
  system.GainBreakdownBtn = &b.button("SublimationSystem.GainBreakdownBtn", &page, "ⓘ 升华收益", Role::Info);
  system.SublimationBtn = &b.button("SublimationSystem.SublimationBtn", &page, "升华", Role::PrimaryAction);
  system.SublimationBtn->setInteractable(false);  // opened by the fall of the fifth void boss
  b.label("Screen.SublimationTip", &page, "", Role::Tip);
  Panel& grid = b.panel("Screen.SublimationAbilityGrid", &page, Role::Grid);
  std::vector<SublimationAbilities::Entry> entries = abilities.entries();
  for (const SublimationAbilities::Entry& e : entries) {
    const std::string id = e.name;
    SublimationAbility& a = *e.ability;
    // The ids come from the class name, such as SublimationAbility_BloodLock.Icon; the image and
    // the label are children of the icon button.
    a.Icon = &b.button(id + ".Icon", &grid);
    a.image = &b.image(id + ".image", a.Icon);
    a.NeedText = &b.label(id + ".NeedText", a.Icon);
  }
  Label& inf = b.label("Screen.SublimationInfText", &page, "点击能力图标查看说明", Role::Tip);
  // A second pass, because the label is created after the grid. All abilities share it, so it
  // holds one description at a time.
  for (const SublimationAbilities::Entry& e : entries) e.ability->InfText = &inf;
}

}  // namespace lunhui
