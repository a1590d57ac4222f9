// The combat controller's lifecycle, the battle-rank step buttons, the automation toggles and
// the reactions to sacrifice and sublimation.
#include <cmath>

#include "combat/battle_system.h"
#include "combat/combat_ui_system.h"
#include "combat/enemy.h"
#include "combat/equipment_data.h"
#include "combat/player.h"
#include "core/button_long_short_press.h"

namespace lunhui {

BattleSystem::BattleSystem(FrameLoop& loop, SaveStore& store, Random& random, App& app)
    : Behaviour(loop), store_(store), random_(random), app_(app) {}

BattleSystem::~BattleSystem() = default;

// --- lifecycle ------------------------------------------------------------------------------

void BattleSystem::create() {
  ShowBattleCount(0);
  Button轮回->setInteractable(false);
  正在结算中 = false;
  battlePlayerData = BattlePlayerData{};
  // The table keeps this ability peer from its construction, so the links must be set before
  // create runs.
  battleAreaDate = std::make_unique<BattleAreaDate>(links_.others.abilities.awardEnemyUp);
  subscriptions_.push_back(Battle->onClick().subscribe([this] { BattleStartEvent(); }));
  BindRankButtons();
  Button轮回->onClick().add([this] { ReincarnationPress.press([this] { 进行轮回(); }); });
  BindToggles();
  BindOffline();
  HealthStoneBtn->onClick().add([this] { UsedHealthStone(); });
  AttackStoneBtn->onClick().add([this] { UsedAttackStone(); });
  DefenseStoneBtn->onClick().add([this] { UsedDefenseStone(); });
  ResetCurCombatBtn->onClick().add([this] { OnResetCurCombatBtn(); });
  ResetCurCombatBtnCanvas->setVisible(false);
  // These handles are kept in subscriptions_, and destroy drops them so that no event calls into a
  // controller that is gone.
  subscriptions_.push_back(links_.playerAttackEvent->subscribe(this, &BattleSystem::PlayerAttackEnemy));
  subscriptions_.push_back(links_.enemyAttackEvent->subscribe(this, &BattleSystem::EnemyAttackPlayer));
  subscriptions_.push_back(links_.others.immo->OnImmo.subscribe(ImmoPhase::Reset, [this] { OnImmo(); }));
  // This has to run after OnImmo: that one sets the rank to 1 and the count to 0, and would wipe
  // out a rank chosen earlier.
  subscriptions_.push_back(links_.others.immo->OnImmo.subscribe(ImmoPhase::Choose, [this] { ChooseRankAfterImmo(); }));
  subscriptions_.push_back(
      links_.others.sublimation->OnSublimation.subscribe(SublimationPhase::Reset, [this] { OnSublimation(); }));
}

// Brings back the stored state without settling anything. The offline settlement in start adds to
// the stones and stone effects held by then, so loading must be finished first.
void BattleSystem::activate() {
  RestoreToggles();
  LoadStones();
  // The life goes on where it was: a count above the life's length just means it is spent.
  if (auto count = store_.readInt(BattleCountSaveUsed, IntRange::nonNegative())) ShowBattleCount(*count);
  SystemState = BattleStates::StopState;
  SetState("开始战斗");
}

void BattleSystem::start() {
  // k multiplies every step of the rank buttons: 1 before the first sacrifice, 10 after it. OnImmo
  // sets the same 10 during play, so a restart changes nothing.
  k = links_.others.immo->HasImmo() ? 10 : 1;
  SettleOffline();
  ReCountBattleRankS上限();
  // A missing or non-positive stored rank is skipped, and the rank stays as it was.
  if (auto stored = store_.readDouble(BattleRankSaveUsed, DoubleRange::positive())) {
    SetBattleRank(*stored);
    // The limits counted now lack the stored equipped pieces, which are put on again a moment
    // later: a rank the player chose with them on would be cut by a restart. Once they are on,
    // the stored rank is set again under the limits of the whole combatant.
    if (battleRank < *stored) after(kEquipAgainAfterLoad, Clock::Real, [this, rank = *stored] { RestoreStoredRank(rank); });
  }
}

void BattleSystem::showNumbers() {
  ShowStoneCounts();
  ShowBattleRank();
  if (isOpenSettleUI && SettleUI != nullptr && SettleUI->visible() && SettleUIInf != nullptr)
    SettleUIInf->setText(SettlementText());
}

void BattleSystem::RestoreStoredRank(double stored) {
  // The player may have raised the rank during the delay; a rank already at or above the stored
  // one is kept.
  if (battleRank >= stored) return;
  ReCountBattleRankS上限();
  SetBattleRank(stored);
}

void BattleSystem::destroy() {
  subscriptions_.clear();  // the battle button's and the rank buttons' listeners among them
  rankPowDic.clear();
}

// --- battle-rank steps ----------------------------------------------------------------------

double BattleSystem::RankStep(double rank) const {
  // An overflowed (or undefined) rank has no power of ten above it: the search would never
  // end. The smallest step leaves such a rank as it is.
  if (!std::isfinite(rank)) return 5;
  if (rank < j) return 5;
  // Finds the smallest power of ten p, from 10 up, with rank < j * p. A rank of 25 * j fails at 10
  // and stops at 100, so its step is 500. The step thus grows with the rank, and the buttons stay
  // useful at very large ranks.
  double p = 10;
  while (!(rank < j * p)) p *= 10;
  return 5 * p;
}

// The step size comes from the rank before the press, so one press never mixes two sizes, even
// when it crosses into a lower range.
void BattleSystem::StepRankDown(double r) {
  const double R = battleRank;
  const double next = (R <= 0 || R == 1) ? 1 : R - RankStep(R) * k * r;
  SetBattleRank(next);
  // A long step can overshoot: from rank 20 with a step of 5, k = 1 and r = 10 the result is 20 -
  // 50 = -30, and the rank becomes 1.
  if (battleRank <= 0) SetBattleRank(1);
}

void BattleSystem::StepRankUp(double r) {
  const double R = battleRank;
  // Rank 1 is replaced rather than added to, which keeps the ranks on multiples of five: with k =
  // 1 and r = 1 the presses give 1, 5, 10 instead of 1, 6, 11. The result still passes through
  // SetBattleRank.
  SetBattleRank(R == 1 ? k * 5 * r : R + RankStep(R) * k * r);
}

void BattleSystem::BindRankButtons() {
  struct Step {
    Peer<ButtonLongShortPress> button;
    double r;
    bool up;
  };
  const Others& o = links_.others;
  const Step minus[] = {{o.minusOne, 1, false}, {o.minusTwo, 10, false}, {o.minusThree, 100, false}};
  const Step plus[] = {{o.plusOne, 1, true}, {o.plusTwo, 10, true}, {o.plusThree, 100, true}};
  // The inner lambda copies its Step, because the arrays above are locals that are gone by the
  // time a button is pressed. Capturing s by reference would dangle.
  auto handler = [this](const Step& s) {
    return [this, s] { s.up ? StepRankUp(s.r) : StepRankDown(s.r); };
  };
  // Long and short presses run the same handler; only r and the direction tell the buttons apart.
  for (const Step& s : minus) subscriptions_.push_back(s.button->OnLongPress.subscribe(handler(s)));
  for (const Step& s : minus) subscriptions_.push_back(s.button->OnShortPress.subscribe(handler(s)));
  for (const Step& s : plus) {
    subscriptions_.push_back(s.button->OnLongPress.subscribe(handler(s)));
    subscriptions_.push_back(s.button->OnShortPress.subscribe(handler(s)));
  }
}

// --- automation toggles ---------------------------------------------------------------------

void BattleSystem::Toggle(bool& flag, const char* key, Label* label, const char* text) {
  // Flips rather than sets, so each caller must know the present value. The new value is stored at
  // once, and a missing label skips only the text.
  flag = !flag;
  store_.writeBool(key, flag);
  if (label != nullptr) label->setText(std::string(text) + (flag ? "开" : "关"));
}

void BattleSystem::AutoCombatEvent() { Toggle(IsAutoCombating, "IsAutoCombating", AutoCombatBtnText, "自动战斗:"); }
void BattleSystem::AutoRecurrentEvent() { Toggle(isAutoRecurrent, "IsAutoRecurrent", AutoRecurrentBtnText, "自动轮回:"); }
void BattleSystem::AutoSetBattleRankEvent() {
  Toggle(isAutoSetBattleRank, "IsAutoSetBattleRank", AutoSetBattleRankBtnText, "自动选关:");
}
void BattleSystem::AutoImmoEvent() { Toggle(isAutoImmo, "IsAutoImmo", AutoImmoBtnText, "自动献祭:"); }
void BattleSystem::OpenSettleUIEvent() { Toggle(isOpenSettleUI, "IsOpenSettleUI", OpenSettleUIBtnText, "结算界面:"); }
void BattleSystem::SelectRankLimitEvent() {
  Toggle(isSelectRankLimit, "IsSelectRankLimit", SelectRankLimitBtnText, "选择上限:");
}
void BattleSystem::AutoSublimationEvent() {
  Toggle(IsAutoSublimation, "IsAutoSublimation", AutoSublimationBtnText, "自动升华:");
}

void BattleSystem::BindToggles() {
  AutoCombat->onClick().add([this] { AutoCombatEvent(); });
  AutoRecurrent->onClick().add([this] { AutoRecurrentEvent(); });
  AutoSetBattleRank->onClick().add([this] { AutoSetBattleRankEvent(); });
  AutoImmo->onClick().add([this] { AutoImmoEvent(); });
  OpenSettleUIBtn->onClick().add([this] { OpenSettleUIEvent(); });
  SelectRankLimitBtn->onClick().add([this] { SelectRankLimitEvent(); });
  AutoSublimationBtn->onClick().add([this] { AutoSublimationEvent(); });
  CloseAutoCombat->onClick().add([this] {
    // Submitting the toggle's own button sends this through the same click handler. The check
    // matters: with automatic combat already off, the flip would switch it on.
    if (IsAutoCombating) AutoCombat->submit();
  });
}

// Restores by pressing: each event flips its flag, so it is called only where the stored value
// differs from the value the flag is built with. A second call would flip the restored flags back.
// Each press also rewrites the same value to the store and sets the label.
void BattleSystem::RestoreToggles() {
  auto storedTrue = [this](const char* key) { return store_.readBool(key).value_or(false); };
  if (storedTrue("IsAutoRecurrent")) AutoRecurrentEvent();
  if (storedTrue("IsAutoCombating")) AutoCombatEvent();
  if (storedTrue("IsAutoSetBattleRank")) AutoSetBattleRankEvent();
  if (storedTrue("IsAutoImmo")) AutoImmoEvent();
  // This toggle is pressed on a stored false instead of a stored true. A missing value is an empty
  // optional, which does not equal false, so the flag then keeps its built-in value.
  if (store_.readBool("IsOpenSettleUI") == false) OpenSettleUIEvent();
  if (storedTrue("IsSelectRankLimit")) SelectRankLimitEvent();
  if (storedTrue("IsAutoSublimation")) AutoSublimationEvent();
}

void BattleSystem::SetBOSSBattleBtnInteractable(bool enable) {
  for (BossLink* boss : Bosses())
    if (boss != nullptr) boss->SetBattleBtnInteractable(enable);
}

// --- sacrifice and sublimation --------------------------------------------------------------

void BattleSystem::OnImmo() {
  k = 10;
  SetBattleRank(1);
  SetBattleCount(0);
  // Written after SetBattleRank, so the store receives the rank the controller really holds.
  // Without it a restart would bring back the rank from before the sacrifice.
  store_.writeDouble(BattleRankSaveUsed, battleRank);
  ResetStonesForImmo();
  links_.combatUI->UpdatePersonalDetails();
  links_.combatUI->UpdatePlayerProperty();
}

void BattleSystem::ChooseRankAfterImmo() {
  if (IsAutoCombating) {
    // The limits are recounted before the choice because the sacrifice has just changed what they
    // were counted from.
    ReCountBattleRankS上限();
    if (links_.others.abilities.autoSetBattleRank->IsUnlock()) ChooseRankAutomatically();  // whatever the toggle says
  }
  ResetCurCombat();
  SetBattleCount(battleCount + 1);
}

void BattleSystem::OnSublimation() {
  for (const StoneEffect& e : StoneEffects()) {
    // The element is const but its value refers to the controller's own field, so this assignment
    // changes the live effect. The store is written beside it to keep both equal after a restart.
    e.value = 1;
    store_.writeDouble(e.key, 1);
  }
  // The count labels would otherwise show the old effect until the next drop.
  ShowStoneCounts();
}

}  // namespace lunhui
