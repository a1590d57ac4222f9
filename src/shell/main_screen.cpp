#include "shell/main_screen.h"

#include "combat/battle_system.h"
#include "combat/combat_ui_system.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "core/event_channel.h"
#include "prestige/immo_ablity_on_btn_set_rank.h"
#include "prestige/recurrent_system.h"
#include "shell/button_long_short_press.h"
#include "shell/navigation.h"  // navigation block
#include "shell/stat_panels.h"

namespace lunhui {

// Everything the main screen owns besides its widgets. Controllers that later builds bring are
// added here, made in makeControllers(), wired in wire() and listed in the screen order.
struct MainScreen::Objects {
  // The game data's channels: each shared by the combatant that broadcasts and the listener.
  VoidEventChannel playerAttackEvent, enemyAttackEvent;

  std::unique_ptr<ButtonLongShortPress> minusOne, minusTwo, minusThree, plusOne, plusTwo, plusThree;
  std::unique_ptr<Player> player;
  std::unique_ptr<Enemy> enemy;
  std::unique_ptr<CombatUISystem> combatUI;
  std::unique_ptr<RecurrentSystem> recurrentSystem;
  std::unique_ptr<ImmoAblity_OnBtnSetRank> onBtnSetRank;
  std::unique_ptr<BattleSystem> battleSystem;
  EnemyPropertyShow enemyPropertyShow;
  PlayerPorpertyShow playerPorpertyShow;
  RankTipsText rankTipsText;
  // --- Navigation block (bottom row, soul tabs, settings page with the sound toggle) ---
  std::unique_ptr<Navigation> navigation;
};

namespace {

// Builds widgets under a parent in drawing order.
class Builder {
 public:
  Builder(WidgetTree& tree, const GameData& data) : tree_(tree), data_(data) {}

  Panel& panel(const std::string& id, Widget* parent) { return tree_.add<Panel>(id, parent); }
  Label& label(const std::string& id, Widget* parent, std::string_view text = "") {
    Label& l = tree_.add<Label>(id, parent);
    l.setText(data_.text(id, text));
    return l;
  }
  Button& button(const std::string& id, Widget* parent, std::string_view caption = "") {
    Button& b = tree_.add<Button>(id, parent);
    b.setCaption(data_.text(id, caption));
    return b;
  }
  ProgressBar& bar(const std::string& id, Widget* parent) { return tree_.add<ProgressBar>(id, parent); }
  FeedbackEffect& effect(const std::string& id) { return tree_.add<FeedbackEffect>(id); }

 private:
  WidgetTree& tree_;
  const GameData& data_;
};

template <class W>
W& get(WidgetTree& tree, const char* id) {
  W* w = tree.findAs<W>(id);
  if (w == nullptr) throw std::logic_error(std::string("the main screen has no widget ") + id);
  return *w;
}

}  // namespace

MainScreen::MainScreen(Platform& platform, const GameData& data)
    : platform_(platform), data_(data), objects_(std::make_unique<Objects>()) {
  makeWidgets();
  makeControllers();
  wire();
}

MainScreen::~MainScreen() {
  if (!built_) return;
  for (auto it = screenOrder_.rbegin(); it != screenOrder_.rend(); ++it)
    if (it->destroy) it->destroy();
}

void MainScreen::makeWidgets() {
  Builder b(widgets_, data_);

  // Always on top: level, life and the battles of this life.
  Panel& top = b.panel("Screen.TopBar", nullptr);
  top.setRole(Role::Header);
  b.label("Player.RankShow", &top, "等级:1.0(当前1.0+灵魂0.0)");
  b.label("Player.LifetimeShow", &top);
  b.label("Screen.BattleCountCaption", &top, "本世战斗");
  b.label("BattleSystem.BattleCountText", &top, "0");

  // The battle page.
  Panel& battle = b.panel("Screen.BattlePage", nullptr);
  Panel& enemyCard = b.panel("Screen.EnemyCard", &battle);
  enemyCard.setRole(Role::Card);
  b.label("CombatUISystem.EnemyTypeText", &enemyCard, "普通怪");
  b.button("Enemy.Figure", &enemyCard).setRole(Role::Figure);
  b.bar("Enemy.HealthBar", &enemyCard);
  b.label("Screen.EnemyPropertyCaption", &enemyCard, "生命\n攻击\n防御\n生命层次");
  b.label("CombatUISystem.EnemyProperty", &enemyCard, "-\n-\n-\n-");  // until the first enemy appears
  Panel& enemyPanel = b.panel("EnemyPropertyShow.PropertyUI", &enemyCard);
  enemyPanel.setRole(Role::Popup);
  b.label("EnemyPropertyShow.DetailText", &enemyPanel);

  Panel& playerCard = b.panel("Screen.PlayerCard", &battle);
  playerCard.setRole(Role::Card);
  b.label("Screen.PlayerName", &playerCard, "你");
  b.button("Player.Figure", &playerCard).setRole(Role::Figure);
  b.bar("Player.HealthBar", &playerCard);
  b.label("Screen.PlayerPropertyCaption", &playerCard, "生命\n攻击\n防御\n生命层次");
  b.label("CombatUISystem.PlayerProperty", &playerCard);
  b.label("CombatUISystem.PersonalDetailsText", &playerCard);
  b.label("Player.ExtraAttackSpeedAddText", &playerCard);
  Panel& playerPanel = b.panel("PlayerPorpertyShow.PropertyUI", &playerCard);
  playerPanel.setRole(Role::Popup);
  b.label("Screen.PlayerPanelCaption", &playerPanel, "生命\n攻击\n防御");
  b.label("PlayerPorpertyShow.DetailText", &playerPanel);

  Panel& status = b.panel("Screen.StatusRow", &battle);
  b.label("BattleSystem.BattleStateText", &status, "开始战斗");
  b.label("BattleSystem.秒杀文本", &status, "秒杀!").setVisible(false);  // shown by an instant kill
  b.label("RankTipsText.RankTips", &status, "献祭后每次调整的关卡步长×10");

  Panel& rank = b.panel("Screen.RankRow", &battle);
  rank.setRole(Role::Grid);
  b.label("Screen.BattleRankCaption", &rank, "挑战等级");
  b.button("BattleSystem.MinusThreeButton", &rank, "-100");
  b.button("BattleSystem.MinusTwoButton", &rank, "-10");
  b.button("BattleSystem.MinusOneButton", &rank, "-1");
  b.label("BattleSystem.BattleRankText", &rank, "1");
  b.button("BattleSystem.PlusOneButton", &rank, "+1");
  b.button("BattleSystem.PlusTwoButton", &rank, "+10");
  b.button("BattleSystem.PlusThreeButton", &rank, "+100");
  b.button("ImmoAblity_OnBtnSetRank.OnBtnSetRankBtn", &rank, "一键选关");

  Panel& actions = b.panel("Screen.ActionRow", &battle);
  actions.setRole(Role::Grid);
  b.button("BattleSystem.Battle", &actions, "开始战斗").setRole(Role::PrimaryAction);
  b.button("BattleSystem.Button轮回", &actions, "轮回");
  Panel& resetCanvas = b.panel("BattleSystem.ResetCurCombatBtnCanvas", &actions);
  b.button("BattleSystem.ResetCurCombatBtn", &resetCanvas, "重置战斗");

  Panel& stones = b.panel("Screen.StoneRow", &battle);
  stones.setRole(Role::Grid);
  Button& health = b.button("BattleSystem.HealthStoneBtn", &stones);
  b.label("BattleSystem.HealthStoneCountText", &health, "使用\n血石:0\n使用效果:生命+1");
  Button& attack = b.button("BattleSystem.AttackStoneBtn", &stones);
  b.label("BattleSystem.AttackStoneCountText", &attack, "使用\n攻石:0\n使用效果:攻击+1");
  Button& defense = b.button("BattleSystem.DefenseStoneBtn", &stones);
  b.label("BattleSystem.DefenseStoneCountText", &defense, "使用\n防石:0\n使用效果:防御+1");
  b.label("BattleSystem.TotalAdditionText", &stones, "已获得增益:\n生命值+0.0\n攻击+0.0\n防御+0.0");

  Panel& toggles = b.panel("Screen.ToggleGrid", &battle);
  toggles.setRole(Role::Grid);
  struct Toggle {
    const char* button;
    const char* label;
    const char* text;
  };
  for (Toggle t : {Toggle{"BattleSystem.AutoCombat", "BattleSystem.AutoCombatBtnText", "自动战斗:关"},
                   Toggle{"BattleSystem.AutoRecurrent", "BattleSystem.AutoRecurrentBtnText", "自动轮回:关"},
                   Toggle{"BattleSystem.AutoSetBattleRank", "BattleSystem.AutoSetBattleRankBtnText", "自动选关:关"},
                   Toggle{"BattleSystem.AutoImmo", "BattleSystem.AutoImmoBtnText", "自动献祭:关"},
                   Toggle{"BattleSystem.OpenSettleUIBtn", "BattleSystem.OpenSettleUIBtnText", "结算界面:开"},
                   Toggle{"BattleSystem.SelectRankLimitBtn", "BattleSystem.SelectRankLimitBtnText", "选择上限:关"},
                   Toggle{"BattleSystem.AutoSublimationBtn", "BattleSystem.AutoSublimationBtnText", "自动升华:关"}}) {
    Button& toggle = b.button(t.button, &toggles);
    toggle.setRole(Role::Switch);
    b.label(t.label, &toggle, t.text);
  }
  b.button("BattleSystem.CloseAutoCombat", &toggles, "停止自动战斗");

  // Modals of the battle page.
  Panel& settle = b.panel("BattleSystem.SettleUI", &battle);
  settle.setRole(Role::Modal);
  b.label("BattleSystem.SettleUITitle", &settle).setRole(Role::Heading);
  b.label("BattleSystem.SettleUIInf", &settle);
  settle.setVisible(false);
  Panel& reminder = b.panel("ImmoAblity_OnBtnSetRank.未解锁提醒", &battle);
  reminder.setRole(Role::Modal);
  b.label("Screen.未解锁提醒Text", &reminder, "一键选关尚未解锁:\n献祭获得足够的灵魂原型后开启");
  b.button("Screen.未解锁提醒Close", &reminder, "知道了");
  reminder.setVisible(false);

  // The soul page and its reincarnation shop.
  Panel& soul = b.panel("Screen.SoulPage", nullptr);
  Panel& recurrent = b.panel("Screen.RecurrentPage", &soul);
  b.label("Screen.RecurrentTitle", &recurrent, "轮回强化").setRole(Role::Heading);
  b.label("RecurrentSystem.RecurrentNumberText", &recurrent, "轮回点: 0.0");
  b.label("RecurrentSystem.LVText", &recurrent, "LV0");
  b.label("Screen.CurPriceCaption", &recurrent, "升级价格");
  b.label("RecurrentSystem.CurPriceText", &recurrent);
  b.button("RecurrentSystem.UpgradeBtn", &recurrent, "升级");
  b.label("RecurrentSystem.CurEffectText", &recurrent);
  b.label("RecurrentSystem.RecurrentedAdditionText", &recurrent);
  b.label("RecurrentSystem.RecurrentPowerCurEffectText", &recurrent);

  // The settings page.
  b.panel("Screen.SettingsPage", nullptr);

  b.effect("BattleSystem.HitEffect");

  // --- Navigation block: after every other widget, so that it sees what each page holds ---
  objects_->navigation = std::make_unique<Navigation>(widgets_, platform_, data_);
  objects_->navigation->makeWidgets(widgets_.findAs<FeedbackEffect>("BattleSystem.HitEffect"));
}

void MainScreen::makeControllers() {
  Objects& o = *objects_;
  FrameLoop& loop = platform_.loop;
  for (auto* button : {&o.minusOne, &o.minusTwo, &o.minusThree, &o.plusOne, &o.plusTwo, &o.plusThree})
    *button = std::make_unique<ButtonLongShortPress>(loop);
  o.player = std::make_unique<Player>(loop, platform_.store);
  o.enemy = std::make_unique<Enemy>(loop);
  o.combatUI = std::make_unique<CombatUISystem>();
  o.recurrentSystem = std::make_unique<RecurrentSystem>(loop, platform_.store);
  o.onBtnSetRank = std::make_unique<ImmoAblity_OnBtnSetRank>(loop);
  o.battleSystem = std::make_unique<BattleSystem>(loop, platform_.store, platform_.random);
}

void MainScreen::wire() {
  Objects& o = *objects_;
  WidgetTree& w = widgets_;

  // Tunables.
  o.player->Lifetime = data_.player.lifetime;
  o.player->BOSSGetAttackSpeed = data_.player.bossGetAttackSpeed;
  o.player->GrowthUpPercentage = data_.player.growthUpPercentage;
  o.battleSystem->j = data_.battle.j;
  o.battleSystem->ShowTime = data_.battle.showTime;
  RecurrentSystem& rs = *o.recurrentSystem;
  rs.FinalDamageAdditionPerCount = data_.recurrent.finalDamageAdditionPerCount;
  rs.SoulRankGrouthPerCount = data_.recurrent.soulRankGrouthPerCount;
  rs.UpgradeBasicPrice = data_.recurrent.upgradeBasicPrice;
  rs.PriceGrouthRate = data_.recurrent.priceGrouthRate;
  const AbilityData& oneButton = data_.ability("ImmoAblity_OnBtnSetRank");
  o.onBtnSetRank->needSoulPrototype = oneButton.need;
  o.onBtnSetRank->InfString = oneButton.info;
  o.onBtnSetRank->LockColor = oneButton.lockColour;
  o.onBtnSetRank->UnlockColor = oneButton.unlockColour;

  // Press-and-hold rank buttons.
  struct Hold {
    std::unique_ptr<ButtonLongShortPress>& component;
    const char* id;
  };
  for (Hold h : {Hold{o.minusOne, "BattleSystem.MinusOneButton"}, Hold{o.minusTwo, "BattleSystem.MinusTwoButton"},
                 Hold{o.minusThree, "BattleSystem.MinusThreeButton"}, Hold{o.plusOne, "BattleSystem.PlusOneButton"},
                 Hold{o.plusTwo, "BattleSystem.PlusTwoButton"}, Hold{o.plusThree, "BattleSystem.PlusThreeButton"}}) {
    ButtonLongShortPress& c = *h.component;
    c.KeyDurationThreshold = data_.pressAndHold.keyDurationThreshold;
    c.ContinuousOneSwitchTwoThreshold = data_.pressAndHold.continuousOneSwitchTwoThreshold;
    c.ContinuousInterval = data_.pressAndHold.continuousInterval;
    c.ContinuousInterval2 = data_.pressAndHold.continuousInterval2;
    c.bind(get<Button>(w, h.id));
  }

  // The combatants.
  Player& p = *o.player;
  p.AttackEvent = &o.playerAttackEvent;
  p.HealthBar = &get<ProgressBar>(w, "Player.HealthBar");
  p.battleSystem = o.battleSystem.get();
  p.ExtraAttackSpeedAddText = &get<Label>(w, "Player.ExtraAttackSpeedAddText");
  p.recurrentSystem = o.recurrentSystem.get();
  p.RankShow = &get<Label>(w, "Player.RankShow");
  p.LifetimeShow = &get<Label>(w, "Player.LifetimeShow");
  p.combatUI = o.combatUI.get();
  Enemy& e = *o.enemy;
  e.AttackEvent = &o.enemyAttackEvent;
  e.HealthBar = &get<ProgressBar>(w, "Enemy.HealthBar");

  CombatUISystem& ui = *o.combatUI;
  ui.player = o.player.get();
  ui.enemy = o.enemy.get();
  ui.EnemyTypeText = &get<Label>(w, "CombatUISystem.EnemyTypeText");
  ui.PersonalDetailsText = &get<Label>(w, "CombatUISystem.PersonalDetailsText");
  ui.PlayerProperty = &get<Label>(w, "CombatUISystem.PlayerProperty");
  ui.EnemyProperty = &get<Label>(w, "CombatUISystem.EnemyProperty");

  rs.player = o.player.get();
  rs.combatUI = o.combatUI.get();
  rs.RecurrentNumberText = &get<Label>(w, "RecurrentSystem.RecurrentNumberText");
  rs.RecurrentedAdditionText = &get<Label>(w, "RecurrentSystem.RecurrentedAdditionText");
  rs.CurPriceText = &get<Label>(w, "RecurrentSystem.CurPriceText");
  rs.CurEffectText = &get<Label>(w, "RecurrentSystem.CurEffectText");
  rs.RecurrentPowerCurEffectText = &get<Label>(w, "RecurrentSystem.RecurrentPowerCurEffectText");
  rs.LVText = &get<Label>(w, "RecurrentSystem.LVText");
  rs.UpgradeBtn = &get<Button>(w, "RecurrentSystem.UpgradeBtn");

  ImmoAblity_OnBtnSetRank& oneBtn = *o.onBtnSetRank;
  oneBtn.battleSystem = o.battleSystem.get();
  oneBtn.player = o.player.get();
  oneBtn.recurrentSystem = o.recurrentSystem.get();
  oneBtn.OnBtnSetRankBtn = &get<Button>(w, "ImmoAblity_OnBtnSetRank.OnBtnSetRankBtn");
  oneBtn.未解锁提醒 = &get<Panel>(w, "ImmoAblity_OnBtnSetRank.未解锁提醒");
  Panel* reminder = oneBtn.未解锁提醒;
  get<Button>(w, "Screen.未解锁提醒Close").onClick().add([reminder] { reminder->setVisible(false); });

  BattleSystem& bs = *o.battleSystem;
  bs.PlayerAttackEvent = &o.playerAttackEvent;
  bs.EnemyAttackEvent = &o.enemyAttackEvent;
  bs.player = o.player.get();
  bs.enemy = o.enemy.get();
  bs.combatUI = o.combatUI.get();
  bs.recurrentSystem = o.recurrentSystem.get();
  bs.OnBtnSetRankAbility = o.onBtnSetRank.get();
  bs.Battle = &get<Button>(w, "BattleSystem.Battle");
  bs.Button轮回 = &get<Button>(w, "BattleSystem.Button轮回");
  bs.ResetCurCombatBtn = &get<Button>(w, "BattleSystem.ResetCurCombatBtn");
  bs.ResetCurCombatBtnCanvas = &get<Panel>(w, "BattleSystem.ResetCurCombatBtnCanvas");
  bs.SettleUI = &get<Panel>(w, "BattleSystem.SettleUI");
  bs.SettleUITitle = &get<Label>(w, "BattleSystem.SettleUITitle");
  bs.SettleUIInf = &get<Label>(w, "BattleSystem.SettleUIInf");
  bs.BattleStateText = &get<Label>(w, "BattleSystem.BattleStateText");
  bs.BattleCountText = &get<Label>(w, "BattleSystem.BattleCountText");
  bs.BattleRankText = &get<Label>(w, "BattleSystem.BattleRankText");
  bs.秒杀文本 = &get<Label>(w, "BattleSystem.秒杀文本");
  bs.HitEffect = &get<FeedbackEffect>(w, "BattleSystem.HitEffect");
  bs.PlayerFigureId = "Player.Figure";
  bs.EnemyFigureId = "Enemy.Figure";
  bs.HealthStoneBtn = &get<Button>(w, "BattleSystem.HealthStoneBtn");
  bs.AttackStoneBtn = &get<Button>(w, "BattleSystem.AttackStoneBtn");
  bs.DefenseStoneBtn = &get<Button>(w, "BattleSystem.DefenseStoneBtn");
  bs.HealthStoneCountText = &get<Label>(w, "BattleSystem.HealthStoneCountText");
  bs.AttackStoneCountText = &get<Label>(w, "BattleSystem.AttackStoneCountText");
  bs.DefenseStoneCountText = &get<Label>(w, "BattleSystem.DefenseStoneCountText");
  bs.TotalAdditionText = &get<Label>(w, "BattleSystem.TotalAdditionText");
  bs.MinusOneButton = o.minusOne.get();
  bs.MinusTwoButton = o.minusTwo.get();
  bs.MinusThreeButton = o.minusThree.get();
  bs.PlusOneButton = o.plusOne.get();
  bs.PlusTwoButton = o.plusTwo.get();
  bs.PlusThreeButton = o.plusThree.get();
  bs.AutoCombat = &get<Button>(w, "BattleSystem.AutoCombat");
  bs.AutoRecurrent = &get<Button>(w, "BattleSystem.AutoRecurrent");
  bs.AutoSetBattleRank = &get<Button>(w, "BattleSystem.AutoSetBattleRank");
  bs.AutoImmo = &get<Button>(w, "BattleSystem.AutoImmo");
  bs.OpenSettleUIBtn = &get<Button>(w, "BattleSystem.OpenSettleUIBtn");
  bs.SelectRankLimitBtn = &get<Button>(w, "BattleSystem.SelectRankLimitBtn");
  bs.AutoSublimationBtn = &get<Button>(w, "BattleSystem.AutoSublimationBtn");
  bs.CloseAutoCombat = &get<Button>(w, "BattleSystem.CloseAutoCombat");
  bs.AutoCombatBtnText = &get<Label>(w, "BattleSystem.AutoCombatBtnText");
  bs.AutoRecurrentBtnText = &get<Label>(w, "BattleSystem.AutoRecurrentBtnText");
  bs.AutoSetBattleRankBtnText = &get<Label>(w, "BattleSystem.AutoSetBattleRankBtnText");
  bs.AutoImmoBtnText = &get<Label>(w, "BattleSystem.AutoImmoBtnText");
  bs.OpenSettleUIBtnText = &get<Label>(w, "BattleSystem.OpenSettleUIBtnText");
  bs.SelectRankLimitBtnText = &get<Label>(w, "BattleSystem.SelectRankLimitBtnText");
  bs.AutoSublimationBtnText = &get<Label>(w, "BattleSystem.AutoSublimationBtnText");
  // Toggles whose ability is not on the screen stay unclickable, as a locked ability leaves them.
  for (const char* id : {"BattleSystem.AutoSetBattleRank", "BattleSystem.AutoImmo", "BattleSystem.SelectRankLimitBtn",
                         "BattleSystem.AutoSublimationBtn"})
    get<Button>(w, id).setInteractable(false);

  // Stat panels and the rank tip.
  o.enemyPropertyShow.enemy = o.enemy.get();
  o.enemyPropertyShow.PropertyUI = &get<Panel>(w, "EnemyPropertyShow.PropertyUI");
  o.enemyPropertyShow.DetailText = &get<Label>(w, "EnemyPropertyShow.DetailText");
  o.playerPorpertyShow.player = o.player.get();
  o.playerPorpertyShow.PropertyUI = &get<Panel>(w, "PlayerPorpertyShow.PropertyUI");
  o.playerPorpertyShow.DetailText = &get<Label>(w, "PlayerPorpertyShow.DetailText");
  o.rankTipsText.RankTips = &get<Label>(w, "RankTipsText.RankTips");
  Button& enemyFigure = get<Button>(w, "Enemy.Figure");
  enemyFigure.onPointerDown().add([&o] { o.enemyPropertyShow.PressDown(); });
  enemyFigure.onPointerUp().add([&o] { o.enemyPropertyShow.PressUp(); });
  Button& playerFigure = get<Button>(w, "Player.Figure");
  playerFigure.onPointerDown().add([&o] { o.playerPorpertyShow.PressDown(); });
  playerFigure.onPointerUp().add([&o] { o.playerPorpertyShow.PressUp(); });

  // The screen order: creation and activation of each object, then every start step.
  for (auto* c : {o.minusOne.get(), o.minusTwo.get(), o.minusThree.get(), o.plusOne.get(), o.plusTwo.get(),
                  o.plusThree.get()})
    screenOrder_.push_back({"ButtonLongShortPress", [c] { c->create(); }, {}, {}, {}});
  screenOrder_.push_back({"Player", [&p] { p.create(); }, [&p] { p.activate(); }, [&p] { p.start(); },
                          [&p] { p.destroy(); }});
  screenOrder_.push_back({"Enemy", [&e] { e.create(); }, {}, [&e] { e.start(); }, {}});
  screenOrder_.push_back({"CombatUISystem", [&ui] { ui.create(); }, {}, [&ui] { ui.start(); }, {}});
  screenOrder_.push_back({"RecurrentSystem", [&rs] { rs.create(); }, [&rs] { rs.activate(); }, [&rs] { rs.start(); },
                          [&rs] { rs.destroy(); }});
  screenOrder_.push_back({"ImmoAblity_OnBtnSetRank", [&oneBtn] { oneBtn.create(); }, {}, {},
                          [&oneBtn] { oneBtn.destroy(); }});
  screenOrder_.push_back({"BattleSystem", [&bs] { bs.create(); }, [&bs] { bs.activate(); }, [&bs] { bs.start(); },
                          [&bs] { bs.destroy(); }});
  screenOrder_.push_back({"EnemyPropertyShow", [&o] { o.enemyPropertyShow.create(); }, {}, {}, {}});
  screenOrder_.push_back({"PlayerPorpertyShow", [&o] { o.playerPorpertyShow.create(); }, {}, {}, {}});
  screenOrder_.push_back({"RankTipsText", [&o] { o.rankTipsText.create(); }, {}, [&o] { o.rankTipsText.start(); },
                          [&o] { o.rankTipsText.destroy(); }});
  // --- Navigation block: keep it last in the screen order; its creation step hides every page
  // but the battle page, and a component that submits a button on another page needs it shown.
  Navigation& nav = *o.navigation;
  screenOrder_.push_back({"Navigation", [&nav] { nav.create(); }, [&nav] { nav.activate(); }, {},
                          [&nav] { nav.destroy(); }});
}

BattleSystem& MainScreen::battleSystem() { return *objects_->battleSystem; }
Player& MainScreen::player() { return *objects_->player; }
Enemy& MainScreen::enemy() { return *objects_->enemy; }
RecurrentSystem& MainScreen::recurrentSystem() { return *objects_->recurrentSystem; }

void MainScreen::build() {
  for (Step& step : screenOrder_) {
    if (step.create) step.create();
    if (step.activate) step.activate();
  }
  for (Step& step : screenOrder_)
    if (step.start) step.start();
  built_ = true;
}

}  // namespace lunhui
