#include "prestige/sublimation_page.h"

namespace lunhui {

std::vector<SublimationAbilities::Entry> SublimationAbilities::entries() {
  return {
      {"SublimationAbility_UnlockImmoOneBtnSetRank", "一键选关常驻", &unlockImmoOneBtnSetRank},
      {"SublimationAbility_BloodLock", "锁血", &bloodLock},
      {"SublimationAbility_50PerCombo", "连击", &perCombo50},
      {"SublimationAbility_StoneEffectMult", "石效倍增", &stoneEffectMult},
      {"SublimationAbility_AwardEnemyUp", "福利怪翻倍", &awardEnemyUp},
      {"SublimationAbility_CountUpLimitWithBloodLock", "锁血上限", &countUpLimitWithBloodLock},
      {"SublimationAbility_UnlockFourSpeed", "四倍速常驻", &unlockFourSpeed},
      {"SublimationAbility_AutoSetRankLimit", "上限选关", &autoSetRankLimit},
      {"SublimationAbility_AutoSublimation", "自动升华", &autoSublimation},
      {"SublimationAbility_AutoIncreaseImmo", "原型自生", &autoIncreaseImmo},
      {"SublimationAbility_LifelevelAddition", "层次增效", &lifelevelAddition},
      {"SublimationAbility_AheadRecurrent", "提前轮回", &aheadRecurrent},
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
    e.ability->UnlockColor = d.unlockColour;
  }
}

void SublimationAbilities::link(const Links& l) {
  for (const Entry& e : entries()) e.ability->link(l.sublimation);
  autoIncreaseImmo.immoSystem = l.immo;
  autoSetRankLimit.button = l.selectRankLimitBtn;
  autoSublimation.button = l.autoSublimationBtn;
  unlockFourSpeed.fourCombatSpeed = l.fourCombatSpeed;
  unlockImmoOneBtnSetRank.onBtnSetRank = l.onBtnSetRank;
}

void buildSublimationPage(WidgetBuilder& b, Panel& page, SublimationSystem& system, SublimationAbilities& abilities) {
  b.label("Screen.SublimationTitle", &page, "升华");
  system.AdditionDetails = &b.label("SublimationSystem.AdditionDetails", &page,
                                    "灵魂结晶: 0\n当前血量增益:100%\n当前灵魂原型获取效率:100%\n生命层次获取效率:100%");
  system.SublimationBtn = &b.button("SublimationSystem.SublimationBtn", &page, "升华");
  system.SublimationBtn->setInteractable(false);  // opened by the fall of the fifth void boss
  b.label("Screen.SublimationTip", &page,
          "击败第5个虚空BOSS后可以升华:献祭并清空灵魂原型,属性石效果、生命层次、虚空BOSS、灵魂强化和轮回强化重置,"
          "换取灵魂结晶。");
  Panel& grid = b.panel("Screen.SublimationAbilityGrid", &page);
  std::vector<SublimationAbilities::Entry> entries = abilities.entries();
  for (const SublimationAbilities::Entry& e : entries) {
    const std::string id = e.name;
    SublimationAbility& a = *e.ability;
    a.Icon = &b.button(id + ".Icon", &grid, e.caption);
    a.image = &b.tree().add<Image>(id + ".Image", a.Icon);
    a.NeedText = &b.label(id + ".NeedText", a.Icon);
  }
  Label& inf = b.label("Screen.SublimationInfText", &page, "点击能力图标查看说明");
  for (const SublimationAbilities::Entry& e : entries) e.ability->InfText = &inf;
}

}  // namespace lunhui
