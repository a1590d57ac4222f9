/*
 * Assembles the prestige objects in stages: the constructor copies the tunables from the game data
 * into them, build() makes their widgets and stores each pointer in the field that uses it, and
 * link() hands them the objects they call. Both build() and link() have to come before the
 * creation step, where handlers are attached only to buttons that already exist and the linked
 * notifications are subscribed to. The ability table in the header drives every loop here, so
 * data, icons and links all follow its order.
 */
#include "prestige/prestige_module.h"

#include "core/digital_conversion_tool.h"

#include <string>

namespace lunhui {

namespace {

// The information text and both lock colours come from the game data as well as the requirement,
// so an ability's look and its unlock threshold change together.
void applyAbilityData(ImmoAbility& ability, const AbilityData& d) {
  ability.needSoulPrototype = d.need;
  ability.InfString = d.info;
  ability.LockColor = d.lockColour;
  ability.UnlockColor = d.unlockColour;
}

}  // namespace

// Game data overwrites the defaults the members were declared with, before anything reads them. No
// price is worked out here: RecurrentSystem keeps its initial current price until its activation
// recounts it from these values.
PrestigeModule::PrestigeModule(Platform& platform, const GameData& data)
    : recurrentSystem(platform.loop, platform.store),
      immoSystem(platform.store),
      onBtnSetRank(platform.loop),
      seckiller(platform.loop),
      sublimationSystem(platform.store),
      sublimationAbilities(platform.loop),
      soulPrayer(platform.store),
      soulLamp(platform.store),
      costCues(platform.loop) {
  RecurrentSystem& rs = recurrentSystem;
  // Percent per upgrade level, paid out at each reincarnation: a step of 2 at level 5 would add 10
  // to the running total every time.
  rs.FinalDamageAdditionPerCount = data.recurrent.finalDamageAdditionPerCount;
  rs.SoulRankGrouthPerCount = data.recurrent.soulRankGrouthPerCount;
  // The price is this base times the growth rate to the power of the level, rounded. With the
  // header's defaults of 30 and 1.5, level 0 asks 30, level 1 asks 45 and level 2 asks 67.5.
  rs.UpgradeBasicPrice = data.recurrent.upgradeBasicPrice;
  rs.PriceGrouthRate = data.recurrent.priceGrouthRate;
  immoSystem.SoulPrototypeExpBonus = data.immo.soulPrototypeExpBonus;
  immoSystem.FixedExpBonus = data.immo.fixedExpBonus;
  stoneEffectPlus1.GetEffectRate = data.immo.getEffectRate;
  // The table's name is the lookup key, so it has to match the key in the game data exactly.
  for (const NamedAbility& a : namedImmoAbilities()) applyAbilityData(*a.ability, data.ability(a.name));
  sublimationAbilities.applyData(data);
  soulPrayer.CorrectionToleranceLevel = data.soulPrayer.correctionToleranceLevel;
}

// The pointers lead to members of this module, which keeps ownership; they stay valid only while
// the module lives and is not moved.
std::vector<Component*> PrestigeModule::immoAbilities() {
  std::vector<Component*> out;
  for (const NamedAbility& a : namedImmoAbilities()) out.push_back(a.ability);
  return out;
}

// Needs the battle page to exist already, because the rank button and its reminder are placed in
// it. The ability grid and information label getters return null until this has run.
void PrestigeModule::build(WidgetBuilder& b, const Pages& pages, const CombatModule::BattlePage& battlePage) {
  buildRecurrentShop(b, pages.recurrent);
  buildImmoPage(b, pages.immo);
  buildSublimationPage(b, pages.sublimation, sublimationSystem, sublimationAbilities);
  buildPrayerPage(b, pages.prayer);

  // The one-button rank sits at the end of the rank row; its reminder is a modal of the battle page.
  onBtnSetRank.OnBtnSetRankBtn = &b.button("ImmoAblity_OnBtnSetRank.OnBtnSetRankBtn", &battlePage.rankRow, "一键选关");
  Panel& reminder = b.modal("ImmoAblity_OnBtnSetRank.未解锁提醒", &battlePage.page);
  onBtnSetRank.未解锁提醒 = &reminder;
  b.label("Screen.未解锁提醒Text", &reminder, "一键选关尚未解锁:\n献祭获得足够的灵魂原型后开启");
  // The lambda refers to the panel itself and not to a local of build(), so it still works after
  // this function returns, as long as the panel lives.
  b.button("Screen.未解锁提醒Close", &reminder, "知道了", Role::Dismiss).onClick().add([&reminder] { reminder.setVisible(false); });
}

void PrestigeModule::buildRecurrentShop(WidgetBuilder& b, Panel& shop) {
  RecurrentSystem& rs = recurrentSystem;
  b.heading("Screen.RecurrentTitle", &shop, "轮回强化");
  // The starting texts of the points and the level matter on a new save: activation rewrites these
  // two labels only when it finds a stored value, and start() does not touch them. The price and
  // effect labels can begin empty because start() fills them.
  rs.RecurrentNumberText = &b.label("RecurrentSystem.RecurrentNumberText", &shop, "轮回点: 0.0");
  rs.LVText = &b.label("RecurrentSystem.LVText", &shop, "LV0");
  b.label("Screen.CurPriceCaption", &shop, "升级价格");
  rs.CurPriceText = &b.label("RecurrentSystem.CurPriceText", &shop);
  rs.UpgradeBtn = &b.button("RecurrentSystem.UpgradeBtn", &shop, "升级");
  // The cue asks the same CanBuyNextLevel() that guards the purchase, so the two cannot disagree.
  // The comparison is strict, hence "more than" in the note: 30 points do not buy a level priced
  // at 30.
  costCues.add({.price = rs.CurPriceText,
                .button = rs.UpgradeBtn,
                .note = &b.label("Screen.RecurrentUpgradeNote", &shop, "", Role::Note),
                .affordable = [&rs] { return rs.CanBuyNextLevel(); },
                .whyNot = [&rs] {
                  return "轮回点不足：升级需要多于" + DigitalConversionTool::FormatNumber(rs.CurPrice()) + "轮回点，现有" +
                         DigitalConversionTool::FormatNumber(rs.RecurrentNumber());
                }});
  rs.CurEffectText = &b.label("RecurrentSystem.CurEffectText", &shop);
  rs.RecurrentedAdditionText = &b.label("RecurrentSystem.RecurrentedAdditionText", &shop);
  rs.RecurrentPowerCurEffectText = &b.label("RecurrentSystem.RecurrentPowerCurEffectText", &shop);
}

// The sacrifice page: the soul prototype, the sacrifice button (clickable from soul rank 10^12),
// a grid with one icon per ability, and the text a pressed icon describes itself in.
void PrestigeModule::buildImmoPage(WidgetBuilder& b, Panel& page) {
  b.heading("Screen.ImmoTitle", &page, "献祭");
  immoSystem.SoulPrototypeCountText = &b.label("ImmoSystem.SoulPrototypeCountText", &page);
  immoSystem.GainBreakdownBtn = &b.button("ImmoSystem.GainBreakdownBtn", &page, "ⓘ 献祭收益", Role::Info);
  b.label("Screen.ImmoTip", &page, "", Role::Tip);
  immoSystem.ImmoBtn = &b.button("ImmoSystem.ImmoBtn", &page, "献祭", Role::PrimaryAction);
  // Starts disabled, and nothing in this function enables it.
  immoSystem.ImmoBtn->setInteractable(false);
  immoAbilityGrid_ = &b.panel("Screen.ImmoAbilityGrid", &page, Role::Grid);
  for (const NamedAbility& a : namedImmoAbilities()) {
    // A std::string is needed because the name is a plain character pointer, which cannot be
    // joined to a literal with +. The ids come out as "ImmoAbility_AutoImmo.Icon", for example.
    const std::string id = a.name;
    a.ability->Icon = &b.button(id + ".Icon", immoAbilityGrid_);
    a.ability->image = &b.image(id + ".image", a.ability->Icon);
    a.ability->NeedText = &b.label(id + ".NeedText", a.ability->Icon);
  }
  immoInfText_ = &b.label("Screen.ImmoInfText", &page, "点击能力图标查看说明", Role::Tip);
  // All abilities share this one label, so the latest description replaces the one before. It is
  // created after the grid, which is why binding it takes a second pass.
  for (const NamedAbility& a : namedImmoAbilities()) a.ability->InfText = immoInfText_;
}

// The prayer page: the soul prayer (level, next effect, total, the pray button with its cost) and
// the soul lamp (total effect, the cost of its next step, its button and the notice of too few
// crystals). Their labels get their texts in the creation step.
void PrestigeModule::buildPrayerPage(WidgetBuilder& b, Panel& page) {
  SublimationAbility_SoulPrayer& p = soulPrayer;
  Panel& prayer = b.panel("Screen.SoulPrayerPanel", &page, Role::Card);
  b.heading("Screen.PrayerTitle", &prayer, "祈求");
  b.label("Screen.SoulPrayerTip", &prayer, "", Role::Tip);
  p.AbiliatyLvText = &b.label("SublimationAbility_SoulPrayer.AbiliatyLvText", &prayer);
  p.UseEffectText = &b.label("SublimationAbility_SoulPrayer.UseEffectText", &prayer);
  p.TotalEffectText = &b.label("SublimationAbility_SoulPrayer.TotalEffectText", &prayer);
  p.UpgradeBtn = &b.button("SublimationAbility_SoulPrayer.UpgradeBtn", &prayer, "", Role::PrimaryAction);
  p.ConsumeText = &b.label("SublimationAbility_SoulPrayer.ConsumeText", p.UpgradeBtn);
  costCues.add({.price = nullptr,  // the cost is written on the button, which is dimmed
                .button = p.UpgradeBtn,
                .note = &b.label("Screen.SoulPrayerNote", &prayer, "", Role::Note),
                .affordable = [&p] { return p.CanPray(); },
                .whyNot = [&p] { return p.WhyNotPray(); }});

  SoulLampAbility& lamp = soulLamp;
  Panel& lampPanel = b.panel("Screen.SoulLampPanel", &page, Role::Card);
  b.heading("Screen.SoulLampTitle", &lampPanel, "魂灯");
  b.label("Screen.SoulLampTip", &lampPanel, "", Role::Tip);
  lamp.CurEffectText = &b.label("SoulLampAbility.CurEffectText", &lampPanel);
  lamp.ConsumeText = &b.label("SoulLampAbility.ConsumeText", &lampPanel);
  // The lamp's creation step disables this button; it opens once the floor is at least 10 above
  // the lamp's mark. At mark 40 that means floor 50, with a displayed cost of 10 * 40 + 100 = 500
  // crystals.
  lamp.UpgradeBtn = &b.button("SoulLampAbility.UpgradeBtn", &lampPanel, "点亮魂灯");
  // The lamp has no cost cue. A press with too few crystals opens this modal instead, and leaves
  // the mark, the effect and the crystals unchanged.
  lamp.consumeCanvas = &b.modal("SoulLampAbility.consumeCanvas", &page);
  b.label("Screen.ConsumeCanvasText", lamp.consumeCanvas, "灵魂结晶不足");
  lamp.consumeCanvasClose = &b.button("SoulLampAbility.consumeCanvasClose", lamp.consumeCanvas, "知道了", Role::Dismiss);
}

void PrestigeModule::link(const Links& l) {
  // Recurrent power is consulted whenever totals are shown: once unlocked, level 25 multiplies
  // them by 1.25. The other two prestige links bring resets: a sacrifice clears the totals, a
  // sublimation the level and points.
  recurrentSystem.link({.player = l.player,
                        .combatUI = l.combatUI,
                        .immo = l.immo,
                        .sublimation = l.sublimation,
                        .recurrentPower = &recurrentPower});
  immoSystem.link({.sublimation = l.sublimation,
                   .soulStrengthening1 = l.soulStrengthening1,
                   .soulStrengthening2 = l.soulStrengthening2,
                   .combatUI = l.combatUI});
  // Gives every ability the sacrifice controller through the common base; those that need more
  // collaborators receive them in their own link() calls below.
  for (const NamedAbility& a : namedImmoAbilities()) a.ability->link(l.immo);
  onBtnSetRank.link({.immo = l.immo, .battleSystem = l.battleSystem, .player = l.player, .recurrentSystem = &recurrentSystem});
  seckiller.link({.immo = l.immo,
                  .player = l.player,
                  .ladderBoss = l.ladderBoss,
                  .voidBoss = l.voidBoss,
                  .autoSublimation = &sublimationAbilities.autoSublimation});
  soulPrayer.link({.sublimation = l.sublimation, .ladderBoss = l.ladderBoss, .soulLampBoss = l.soulLampBoss});
  soulLamp.link({.sublimation = l.sublimation, .soulLampBoss = l.soulLampBoss});
  recurrentPower.link({.recurrentSystem = &recurrentSystem});
  soulMoveAttackSpeed.link({.voidBOSSSystem = l.voidBoss, .combatUI = l.combatUI});
  // The switches these two abilities open.
  autoSetBattleRank.AutoSetBattleRank = l.battleSystem->AutoSetBattleRank;
  // Copied from the battle system's field as it stands now, so that field must be set before
  // link() runs.
  autoImmo.AutoImmoBtn = l.battleSystem->AutoImmo;

  // The two soul tracks come from the Links argument and not from this module's members, so that a
  // test's substitutes reach the controller.
  sublimationSystem.link({.battleSystem = l.battleSystem,
                          .ladderBoss = l.ladderBoss,
                          .immo = l.immo,
                          .soulStrengtheningItem1 = l.soulStrengthening1,
                          .soulStrengtheningItem2 = l.soulStrengthening2,
                          .soulPrayer = l.soulPrayer,
                          .soulLamp = l.soulLamp,
                          .combatUI = l.combatUI});
  sublimationAbilities.link({.sublimation = l.sublimation,
                             .immo = l.immo,
                             .selectRankLimitBtn = l.battleSystem->SelectRankLimitBtn,
                             .autoSublimationBtn = l.battleSystem->AutoSublimationBtn,
                             .fourCombatSpeed = &fourCombatSpeed,
                             .onBtnSetRank = &onBtnSetRank});
}

}  // namespace lunhui
