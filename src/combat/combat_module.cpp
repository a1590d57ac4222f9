/*
 * Lays out the combat screen and wires the combat objects together. The constructor hands tuning
 * values from the game data to the player and the controller. build() then runs one helper per
 * section; each helper creates widgets and stores their addresses in fields of the player, the
 * enemy, the display or the controller, which later write through those pointers. link() comes
 * last and passes the members of this module to one another along with the references from other
 * modules. Widgets must stay at their addresses for as long as those fields are used.
 */
#include "combat/combat_module.h"

#include <array>
#include <string>

namespace lunhui {

// Members are constructed in the order the class declares them, whatever the order here: both
// channels first, then the combatants, the display and the controller. Destruction runs in
// reverse, so the channels whose addresses link() hands out outlive the objects that hold them.
CombatModule::CombatModule(Platform& platform, const GameData& data)
    : player(platform.loop, platform.store),
      enemy(platform.loop),
      battleSystem(platform.loop, platform.store, platform.random, platform.app) {
  player.Lifetime = data.player.lifetime;
  player.BOSSGetAttackSpeed = data.player.bossGetAttackSpeed;
  player.GrowthUpPercentage = data.player.growthUpPercentage;
  battleSystem.j = data.battle.j;
  battleSystem.ShowTime = data.battle.showTime;
}

namespace {

// The top bar: level, life and the battles of this life.
void buildTopBar(WidgetBuilder& b, Panel& top, Player& p, BattleSystem& bs) {
  // The text repeats the look of a first-level player and stands until the field's owner writes a
  // real one.
  p.RankShow = &b.label("Player.RankShow", &top, "等级:1.0(当前1.0+灵魂0.0)");
  p.LifetimeShow = &b.label("Player.LifetimeShow", &top);
  b.label("Screen.BattleCountCaption", &top, "本世战斗");
  bs.BattleCountText = &b.label("BattleSystem.BattleCountText", &top, "0");
}

// Returns the card and hands the figure button back through the reference parameter, because no
// field of the enemy holds it; build() needs both for its result.
Panel& buildEnemyCard(WidgetBuilder& b, Panel& page, Enemy& e, CombatUISystem& ui, Button*& figure) {
  Panel& card = b.panel("Screen.EnemyCard", &page, Role::Card);
  ui.EnemyTypeText = &b.heading("CombatUISystem.EnemyTypeText", &card, "普通怪");
  figure = &b.button("Enemy.Figure", &card, "", Role::Figure);
  e.HealthBar = &b.bar("Enemy.HealthBar", &card);
  // The caption and the values are two separate four-line labels that pair up by line: health,
  // attack, defence, life level. The combat display writes its numbers in this order, so a line
  // added or moved here needs the same change there.
  b.label("Screen.EnemyPropertyCaption", &card, "生命\n攻击\n防御\n生命层次", Role::StatNames);
  ui.EnemyProperty = &b.label("CombatUISystem.EnemyProperty", &card, "-\n-\n-\n-", Role::StatValues);  // until the first enemy
  return card;
}

Panel& buildPlayerCard(WidgetBuilder& b, Panel& page, Player& p, CombatUISystem& ui, Button*& figure) {
  Panel& card = b.panel("Screen.PlayerCard", &page, Role::Card);
  b.heading("Screen.PlayerName", &card, "你");
  figure = &b.button("Player.Figure", &card, "", Role::Figure);
  p.HealthBar = &b.bar("Player.HealthBar", &card);
  b.label("Screen.PlayerPropertyCaption", &card, "生命\n攻击\n防御\n生命层次", Role::StatNames);
  // Starts empty, unlike the enemy's column of dashes, since the display's start() fills in the
  // player's numbers without waiting for a battle.
  ui.PlayerProperty = &b.label("CombatUISystem.PlayerProperty", &card, "", Role::StatValues);
  ui.PersonalDetailsText = &b.label("CombatUISystem.PersonalDetailsText", &card);
  p.ExtraAttackSpeedAddText = &b.label("Player.ExtraAttackSpeedAddText", &card);
  return card;
}

Panel& buildStatusRow(WidgetBuilder& b, Panel& page, BattleSystem& bs) {
  Panel& status = b.panel("Screen.StatusRow", &page);
  bs.BattleStateText = &b.label("BattleSystem.BattleStateText", &status, "开始战斗");
  // The text is set once here, so showing the label later takes no more than a change of
  // visibility.
  bs.秒杀文本 = &b.label("BattleSystem.秒杀文本", &status, "秒杀!");
  bs.秒杀文本->setVisible(false);  // shown by an instant kill
  return status;
}

// Fills the six step buttons from the largest decrease to the largest increase: index 0 is -100, 2
// is -1, 3 is +1 and 5 is +100. The array goes out in the page's result, where a button is known
// only by its index, so the order must hold. The rank label is created between the two halves and
// takes no index.
Panel& buildRankRow(WidgetBuilder& b, Panel& page, BattleSystem& bs, std::array<Button*, 6>& steps) {
  Panel& rank = b.panel("Screen.RankRow", &page, Role::Grid);
  b.label("Screen.BattleRankCaption", &rank, "挑战等级");
  steps[0] = &b.button("BattleSystem.MinusThreeButton", &rank, "-100");
  steps[1] = &b.button("BattleSystem.MinusTwoButton", &rank, "-10");
  steps[2] = &b.button("BattleSystem.MinusOneButton", &rank, "-1");
  bs.BattleRankText = &b.label("BattleSystem.BattleRankText", &rank, "1");
  steps[3] = &b.button("BattleSystem.PlusOneButton", &rank, "+1");
  steps[4] = &b.button("BattleSystem.PlusTwoButton", &rank, "+10");
  steps[5] = &b.button("BattleSystem.PlusThreeButton", &rank, "+100");
  return rank;
}

void buildActions(WidgetBuilder& b, Panel& page, BattleSystem& bs) {
  Panel& actions = b.panel("Screen.ActionRow", &page, Role::Grid);
  bs.Battle = &b.button("BattleSystem.Battle", &actions, "开始战斗", Role::PrimaryAction);
  bs.Button轮回 = &b.button("BattleSystem.Button轮回", &actions, "轮回");
  // The reset button gets a panel of its own, stored before the button is made because the next
  // line passes that field as the parent.
  bs.ResetCurCombatBtnCanvas = &b.panel("BattleSystem.ResetCurCombatBtnCanvas", &actions);
  bs.ResetCurCombatBtn = &b.button("BattleSystem.ResetCurCombatBtn", bs.ResetCurCombatBtnCanvas, "重置战斗");
}

void buildStones(WidgetBuilder& b, Panel& page, BattleSystem& bs) {
  Panel& stones = b.panel("Screen.StoneRow", &page, Role::Grid);
  // The button carries no text; a label inside it shows the count and the effect over several
  // lines. The button has to be made first, since the label's parent is read from the field just
  // assigned, and the same holds for the other two stones.
  bs.HealthStoneBtn = &b.button("BattleSystem.HealthStoneBtn", &stones);
  bs.HealthStoneCountText = &b.label("BattleSystem.HealthStoneCountText", bs.HealthStoneBtn, "使用\n血石:0\n使用效果:生命+1");
  bs.AttackStoneBtn = &b.button("BattleSystem.AttackStoneBtn", &stones);
  bs.AttackStoneCountText = &b.label("BattleSystem.AttackStoneCountText", bs.AttackStoneBtn, "使用\n攻石:0\n使用效果:攻击+1");
  bs.DefenseStoneBtn = &b.button("BattleSystem.DefenseStoneBtn", &stones);
  bs.DefenseStoneCountText =
      &b.label("BattleSystem.DefenseStoneCountText", bs.DefenseStoneBtn, "使用\n防石:0\n使用效果:防御+1");
  bs.TotalAdditionText =
      &b.label("BattleSystem.TotalAdditionText", &stones, "已获得增益:\n生命值+0.0\n攻击+0.0\n防御+0.0");
}

// The automation switches. A switch whose ability is locked (or not on the screen) starts
// unclickable; the ability's unlock makes it clickable.
void buildToggles(WidgetBuilder& b, Panel& page, BattleSystem& bs) {
  Panel& grid = b.panel("Screen.ToggleGrid", &page, Role::Grid);
  struct Toggle {
    // A reference to the controller's pointer field, not a pointer of its own. The loop below
    // copies each Toggle, yet assigning through the copy still sets the field in the controller.
    Button*& button;
    Label*& label;
    const char* id;
    const char* text;
    bool gated;
  };
  // The order of the entries is the order in which the switches are created in the grid. The text
  // given for each is its starting state, and the last value marks the four that begin
  // unclickable.
  for (Toggle t : {Toggle{bs.AutoCombat, bs.AutoCombatBtnText, "AutoCombat", "自动战斗:关", false},
                   Toggle{bs.AutoRecurrent, bs.AutoRecurrentBtnText, "AutoRecurrent", "自动轮回:关", false},
                   Toggle{bs.AutoSetBattleRank, bs.AutoSetBattleRankBtnText, "AutoSetBattleRank", "自动选关:关", true},
                   Toggle{bs.AutoImmo, bs.AutoImmoBtnText, "AutoImmo", "自动献祭:关", true},
                   Toggle{bs.OpenSettleUIBtn, bs.OpenSettleUIBtnText, "OpenSettleUI", "结算界面:开", false},
                   Toggle{bs.SelectRankLimitBtn, bs.SelectRankLimitBtnText, "SelectRankLimit", "选择上限:关", true},
                   Toggle{bs.AutoSublimationBtn, bs.AutoSublimationBtnText, "AutoSublimation", "自动升华:关", true}}) {
    const std::string name = t.id;
    // The two kinds of id the switches have always had: "AutoCombat" and "OpenSettleUIBtn".
    const bool btnSuffix = name == "OpenSettleUI" || name == "SelectRankLimit" || name == "AutoSublimation";
    // "AutoCombat" gives the button "BattleSystem.AutoCombat" and the label
    // "BattleSystem.AutoCombatBtnText"; "OpenSettleUI" gives "BattleSystem.OpenSettleUIBtn" and
    // "BattleSystem.OpenSettleUIBtnText". Only the button's id varies in form, the label's suffix
    // is the same for every switch.
    t.button = &b.button("BattleSystem." + name + (btnSuffix ? "Btn" : ""), &grid, "", Role::Switch);
    t.label = &b.label("BattleSystem." + name + "BtnText", t.button, t.text);
    if (t.gated) t.button->setInteractable(false);
  }
  bs.CloseAutoCombat = &b.button("BattleSystem.CloseAutoCombat", &grid, "停止自动战斗");
}

// Offline combat: the button, the offer with its measurement, and the reward of the next start.
void buildOffline(WidgetBuilder& b, Panel& page, BattleSystem& bs) {
  bs.OfflineBtn = &b.button("BattleSystem.OfflineBtn", &page, "离线挂机");
  // Both modals are stored in their fields before their contents are made, because the headings,
  // labels and answers name them as parent.
  bs.OfflineInfCanvas = &b.modal("BattleSystem.OfflineInfCanvas", &page);
  b.heading("Screen.OfflineInfTitle", bs.OfflineInfCanvas, "离线挂机");
  bs.OfflineCombatCountText = &b.label("BattleSystem.OfflineCombatCountText", bs.OfflineInfCanvas, "战斗次数: 0 次/分钟");
  bs.OfflineCombatRewardText = &b.label("BattleSystem.OfflineCombatRewardText", bs.OfflineInfCanvas);
  Panel& answers = b.panel("Screen.OfflineInfAnswers", bs.OfflineInfCanvas, Role::Grid);
  bs.ConfiremOfflineBtn = &b.button("BattleSystem.ConfiremOfflineBtn", &answers, "确定", Role::PrimaryAction);
  bs.CancelOfflineBtn = &b.button("BattleSystem.CancelOfflineBtn", &answers, "取消", Role::Dismiss);
  bs.OfflineRewardCanvas = &b.modal("BattleSystem.OfflineRewardCanvas", &page);
  b.heading("Screen.OfflineRewardTitle", bs.OfflineRewardCanvas, "离线收益");
  bs.OfflineRewardText = &b.label("BattleSystem.OfflineRewardText", bs.OfflineRewardCanvas);
  // A local copy of the pointer lets the click handler capture the panel by value. It then depends
  // on the panel alone, not on the controller or on the reference parameter, which ends with this
  // call.
  Panel* reward = bs.OfflineRewardCanvas;
  b.button("Screen.OfflineRewardClose", reward, "知道了", Role::Dismiss).onClick().add([reward] { reward->setVisible(false); });
}

void buildSettlement(WidgetBuilder& b, Panel& page, BattleSystem& bs) {
  // The title and the details are created without text inside this panel, so the panel's field
  // must be set first.
  bs.SettleUI = &b.hiddenPanel("BattleSystem.SettleUI", &page, Role::Notice);
  bs.SettleUITitle = &b.heading("BattleSystem.SettleUITitle", bs.SettleUI);
  bs.SettleUIInf = &b.label("BattleSystem.SettleUIInf", bs.SettleUI);
}

}  // namespace

// Sections are created from top to bottom of the page, and the order of these calls is the order
// in which their widgets join it. It must run before anything reads the widget fields, which hold
// null until then.
CombatModule::BattlePage CombatModule::build(WidgetBuilder& b, const Pages& pages) {
  buildTopBar(b, pages.top, player, battleSystem);
  Panel& page = pages.battle;
  // Null only until the card helpers assign them; both are dereferenced in the return statement,
  // so the helpers must set them on every path.
  Button* enemyFigure = nullptr;
  Button* playerFigure = nullptr;
  Panel& enemyCard = buildEnemyCard(b, page, enemy, combatUI, enemyFigure);
  Panel& playerCard = buildPlayerCard(b, page, player, combatUI, playerFigure);
  Panel& status = buildStatusRow(b, page, battleSystem);
  std::array<Button*, 6> rankSteps{};
  Panel& rankRow = buildRankRow(b, page, battleSystem, rankSteps);
  buildActions(b, page, battleSystem);
  buildStones(b, page, battleSystem);
  buildToggles(b, page, battleSystem);
  buildSettlement(b, page, battleSystem);
  buildOffline(b, page, battleSystem);
  battleSystem.HitEffect = &b.effect("BattleSystem.HitEffect");
  // These repeat the ids given to the figure buttons in the two card helpers. Renaming a figure
  // there means renaming it here as well, as no compiler check ties the strings together.
  battleSystem.PlayerFigureId = "Player.Figure";
  battleSystem.EnemyFigureId = "Enemy.Figure";
  // The values fill BattlePage by position. Several members are of type Panel&, so swapping two of
  // them would still compile and send other modules' additions to the wrong place.
  return {enemyCard, *enemyFigure, playerCard, *playerFigure, status, rankRow, page, rankSteps};
}

// Each combatant receives only its own attack channel, while the controller receives both and can
// so tell which side struck. The sacrifice and ad references go to both combatants from the same
// source as the controller's, which keeps the three in agreement.
void CombatModule::link(const Links& l) {
  const BattleSystem::Others& o = l.battle;
  // Designated initialisers must follow the declaration order of the struct's fields, and a field
  // left out silently keeps its default instead of failing to compile.
  player.link({.combatant = {.attackEvent = &playerAttackEvent, .immo = o.immo, .ads = o.ads},
               .battleSystem = &battleSystem,
               .recurrentSystem = o.recurrent,
               .combatUI = &combatUI,
               .sublimation = o.sublimation,
               .recurrentPower = l.recurrentPower,
               .soulMove = l.soulMove,
               .autoSublimation = o.abilities.autoSublimation});
  enemy.link({.attackEvent = &enemyAttackEvent, .immo = o.immo, .ads = o.ads});
  combatUI.link({.player = &player, .enemy = &enemy});
  battleSystem.link({.playerAttackEvent = &playerAttackEvent,
                     .enemyAttackEvent = &enemyAttackEvent,
                     .player = &player,
                     .enemy = &enemy,
                     .combatUI = &combatUI,
                     .others = o});
}

}  // namespace lunhui
