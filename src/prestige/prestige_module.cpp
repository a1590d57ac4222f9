#include "prestige/prestige_module.h"

namespace lunhui {

namespace {

template <class A>
void applyAbilityData(A& ability, const AbilityData& d) {
  ability.needSoulPrototype = d.need;
  ability.InfString = d.info;
  ability.LockColor = d.lockColour;
  ability.UnlockColor = d.unlockColour;
}

}  // namespace

PrestigeModule::PrestigeModule(Platform& platform, const GameData& data)
    : recurrentSystem(platform.loop, platform.store), onBtnSetRank(platform.loop) {
  RecurrentSystem& rs = recurrentSystem;
  rs.FinalDamageAdditionPerCount = data.recurrent.finalDamageAdditionPerCount;
  rs.SoulRankGrouthPerCount = data.recurrent.soulRankGrouthPerCount;
  rs.UpgradeBasicPrice = data.recurrent.upgradeBasicPrice;
  rs.PriceGrouthRate = data.recurrent.priceGrouthRate;
  applyAbilityData(onBtnSetRank, data.ability("ImmoAblity_OnBtnSetRank"));
}

void PrestigeModule::build(WidgetBuilder& b, const Pages& pages, const CombatModule::BattlePage& battlePage) {
  RecurrentSystem& rs = recurrentSystem;
  Panel& shop = pages.recurrent;
  b.label("Screen.RecurrentTitle", &shop, "轮回强化");
  rs.RecurrentNumberText = &b.label("RecurrentSystem.RecurrentNumberText", &shop, "轮回点: 0.0");
  rs.LVText = &b.label("RecurrentSystem.LVText", &shop, "LV0");
  b.label("Screen.CurPriceCaption", &shop, "升级价格");
  rs.CurPriceText = &b.label("RecurrentSystem.CurPriceText", &shop);
  rs.UpgradeBtn = &b.button("RecurrentSystem.UpgradeBtn", &shop, "升级");
  rs.CurEffectText = &b.label("RecurrentSystem.CurEffectText", &shop);
  rs.RecurrentedAdditionText = &b.label("RecurrentSystem.RecurrentedAdditionText", &shop);
  rs.RecurrentPowerCurEffectText = &b.label("RecurrentSystem.RecurrentPowerCurEffectText", &shop);

  // The one-button rank sits at the end of the rank row; its reminder is a modal of the battle page.
  onBtnSetRank.OnBtnSetRankBtn = &b.button("ImmoAblity_OnBtnSetRank.OnBtnSetRankBtn", &battlePage.rankRow, "一键选关");
  Panel& reminder = b.hiddenPanel("ImmoAblity_OnBtnSetRank.未解锁提醒", &battlePage.page);
  onBtnSetRank.未解锁提醒 = &reminder;
  b.label("Screen.未解锁提醒Text", &reminder, "一键选关尚未解锁:\n献祭获得足够的灵魂原型后开启");
  b.button("Screen.未解锁提醒Close", &reminder, "知道了").onClick().add([&reminder] { reminder.setVisible(false); });
}

void PrestigeModule::link(const Links& l) {
  recurrentSystem.link({.player = l.player,
                        .combatUI = l.combatUI,
                        .immo = immo(),
                        .sublimation = sublimation(),
                        .recurrentPower = nullptr});
  onBtnSetRank.link(
      {.immo = immo(), .battleSystem = l.battleSystem, .player = l.player, .recurrentSystem = &recurrentSystem});
}

BattleSystem::Abilities PrestigeModule::combatAbilities() {
  return {.autoBugEquipment = nullptr,
          .autoUpgradeRecurrent = nullptr,
          .stoneEffectPlus1 = nullptr,
          .autoUseStone = nullptr,
          .seckiller = nullptr,
          .onBtnSetRank = &onBtnSetRank,
          .autoSetBattleRank = nullptr,
          .autoImmo = nullptr,
          .bloodLock = nullptr,
          .perCombo50 = nullptr,
          .countUpLimitWithBloodLock = nullptr,
          .stoneEffectMult = nullptr,
          .aheadRecurrent = nullptr,
          .awardEnemyUp = nullptr,
          .autoSetRankLimit = nullptr,
          .autoSublimation = nullptr};
}

}  // namespace lunhui
