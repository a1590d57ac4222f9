#pragma once
// The combat controller, hub of the game: the battle state, the two combatants, the battle
// rank and its limits, the settlement of every battle, the attribute stones and the automation
// toggles. Split by concern over battle_round.cpp, battle_settlement.cpp, battle_stones.cpp,
// battle_controls.cpp, battle_reincarnation.cpp and battle_offline.cpp.
#include "core/peer.h"
#include "core/component.h"
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/ability_links.h"
#include "combat/battle_area_date.h"
#include "combat/battle_states.h"
#include "combat/combat_element.h"
#include "combat/controller_links.h"
#include "core/event_channel.h"
#include "core/press_gate.h"
#include "platform/app.h"
#include "platform/frame_loop.h"
#include "platform/random.h"
#include "platform/save_store.h"
#include "platform/widgets.h"


namespace lunhui {

class Player;
class Enemy;
class CombatUISystem;
class ButtonLongShortPress;

class BattleSystem : public Behaviour, public Component {
 public:
  static constexpr const char* BattleRankSaveUsed = "battleRank";
  // The battles of this life whose outcome is decided (a running one is not in the save yet).
  static constexpr const char* BattleCountSaveUsed = "battleCount";

  // Offline combat (battle_offline.cpp).
  static constexpr const char* IsOfflineKey = "IsOffline";
  static constexpr const char* OfflineTime = "OfflineTime";
  static constexpr const char* CombatCountPerMin = "CombatCountPerMin";
  static constexpr const char* OfflineStonePerCb = "OfflineStonePerCb";
  static constexpr const char* OfflineStonePerCbPro = "OfflineStonePerCbPro";
  static constexpr std::int32_t MaxOfflineMinutes = 5040;  // 3.5 days

  BattleSystem(FrameLoop& loop, SaveStore& store, Random& random, App& app);
  ~BattleSystem() override;

  // The abilities the combat controller consults; an absent one reads as locked.
  struct Abilities {
    Peer<const AbilityLink> autoBugEquipment, autoUpgradeRecurrent;
    Peer<StoneEffectPlus1Link> stoneEffectPlus1;
    Peer<const AbilityLink> autoUseStone;
    Peer<SeckillerLink> seckiller;
    Peer<OnBtnSetRankLink> onBtnSetRank;
    Peer<const AbilityLink> autoSetBattleRank, autoImmo;
    Peer<BloodLockLink> bloodLock;
    Peer<const AbilityLink> perCombo50, countUpLimitWithBloodLock;
    Peer<StoneEffectMultLink> stoneEffectMult;
    Peer<const AbilityLink> aheadRecurrent, awardEnemyUp, autoSetRankLimit, autoSublimation;
  };
  // The references to the objects of other modules; absent contract peers read as neutral.
  struct Others {
    Peer<RecurrentLink> recurrent;
    Peer<ImmoLink> immo;
    Peer<SublimationLink> sublimation;
    Peer<AdsLink> ads;
    Peer<LadderBossLink> ladderBoss;
    Peer<VoidBossLink> voidBoss;
    Peer<SoulLampBossLink> soulLampBoss;
    Peer<EquipmentShopLink> equipmentShop;
    // The press-and-hold rank buttons, from −100 to +100.
    Peer<ButtonLongShortPress> minusThree, minusTwo, minusOne, plusOne, plusTwo, plusThree;
    Abilities abilities;
  };
  // Every reference to another object, set in one call: those of the combat module, and the others.
  struct Links {
    Peer<VoidEventChannel> playerAttackEvent, enemyAttackEvent;
    Peer<Player> player;
    Peer<Enemy> enemy;
    Peer<CombatUISystem> combatUI;
    Others others;
  };
  void link(const Links& l) { links_ = l; }

  // --- tunables ---------------------------------------------------------------------------
  double j = 50000;
  float ShowTime = 3;

  // Widgets.
  Button* Battle = nullptr;
  Button* Button轮回 = nullptr;
  Button* ResetCurCombatBtn = nullptr;
  Panel* ResetCurCombatBtnCanvas = nullptr;
  Panel* SettleUI = nullptr;
  Label* SettleUITitle = nullptr;
  Label* SettleUIInf = nullptr;
  Label* BattleStateText = nullptr;
  Label* BattleCountText = nullptr;
  Label* BattleRankText = nullptr;
  Label* 秒杀文本 = nullptr;
  FeedbackEffect* HitEffect = nullptr;
  std::string PlayerFigureId, EnemyFigureId;  // what a hit shakes
  Button* HealthStoneBtn = nullptr;
  Button* AttackStoneBtn = nullptr;
  Button* DefenseStoneBtn = nullptr;
  Label* HealthStoneCountText = nullptr;
  Label* AttackStoneCountText = nullptr;
  Label* DefenseStoneCountText = nullptr;
  Label* TotalAdditionText = nullptr;
  Button* AutoCombat = nullptr;
  Button* AutoRecurrent = nullptr;
  Button* AutoSetBattleRank = nullptr;
  Button* AutoImmo = nullptr;
  Button* OpenSettleUIBtn = nullptr;
  Button* SelectRankLimitBtn = nullptr;
  Button* AutoSublimationBtn = nullptr;
  Button* CloseAutoCombat = nullptr;
  Label* AutoCombatBtnText = nullptr;
  Label* AutoRecurrentBtnText = nullptr;
  Label* AutoSetBattleRankBtnText = nullptr;
  Label* AutoImmoBtnText = nullptr;
  Label* OpenSettleUIBtnText = nullptr;
  Label* SelectRankLimitBtnText = nullptr;
  Label* AutoSublimationBtnText = nullptr;
  Button* OfflineBtn = nullptr;
  Panel* OfflineInfCanvas = nullptr;
  Button* ConfiremOfflineBtn = nullptr;
  Button* CancelOfflineBtn = nullptr;
  Label* OfflineCombatCountText = nullptr;
  Label* OfflineCombatRewardText = nullptr;
  Panel* OfflineRewardCanvas = nullptr;
  Label* OfflineRewardText = nullptr;

  // --- state --------------------------------------------------------------------------------
  bool IsAutoCombating = false;
  bool IsAutoSublimation = false;
  BattleStates SystemState = BattleStates::StopState;
  BattlePlayerData battlePlayerData;
  std::unique_ptr<BattleAreaDate> battleAreaDate;
  double PlayerDamage = 0;
  double EnemyDamage = 0;
  double PlayerMaxDamage = 0;
  // A confirmed offline period waits for its settlement.
  bool IsOffline = false;

  // Raised once each battle's outcome is decided (an ordinary or a boss battle), and after each
  // won boss battle of any kind, once the boss controller has counted it.
  Notification OnBattleDecided;
  Notification OnBossVictory;

  // --- lifecycle ----------------------------------------------------------------------------
  void create() override;
  void activate() override;
  void start() override;
  void destroy() override;
  // The stone counts, the battle rank and an open settlement (the offline panel keeps its form).
  void showNumbers() override;

  // --- battle round -------------------------------------------------------------------------
  void BothStartAttack();
  void BothRefillHealth();
  void BothStopAttack();
  void CountResetBtn();
  void BattleStartEvent();
  void ResetCurCombat();
  std::int32_t BattleCount() const { return battleCount; }
  // Sets, shows and stores the count.
  void SetBattleCount(std::int32_t value);
  int CurEnemyType() const { return curEnemyType; }

  // --- settlement and battle rank -----------------------------------------------------------
  double BattleRank() const { return battleRank; }
  void SetBattleRank(double value);
  void Reset生命层次反减伤值();
  double SetLifeLevelMaxBattleRank();
  void SetLifeLevelMaxBattleRank2();
  void ReCountBattleRankS上限();
  // The start's stored battle rank, set again under the limits counted with the stored equipped
  // pieces on.
  void RestoreStoredRank(double stored);
  double 非随机战力最高挑战等级 = 0;
  double 秒杀因素最高挑战等级 = 0;
  double 生命层次反减伤值 = 0;
  bool 正在结算中 = false;
  const std::map<double, double>& RankPowDic() const { return rankPowDic; }
  // What a victory over the current enemy brings, as numbers (V = double) or with their factors
  // (V = Term), in battle_breakdowns.cpp: the level gain for the enemy's power, the top of a
  // stone kind's draw, and a stone kind's drop for its draw.
  template <class V>
  V LevelGain(double power) const;
  template <class V>
  V StoneDrawTop() const;
  template <class V>
  V StoneDrop(V draw) const;
  // The same for a victory now, for the breakdown panel: the power from the cache or counted as
  // the settlement would count it (nothing is cached), and the most stones of each kind.
  Term LevelGainBreakdown() const;
  Term StoneDropBreakdown() const;

  // --- stones -------------------------------------------------------------------------------
  double HealthStone() const { return healthStone; }
  double AttackStone() const { return attackStone; }
  double DefenseStone() const { return defenseStone; }
  double HealthStoneEffect() const { return healthStoneEffect; }
  double AttackStoneEffect() const { return attackStoneEffect; }
  double DefenseStoneEffect() const { return defenseStoneEffect; }
  double HealthStoneUsed() const { return healthStoneUsed; }
  double AttackStoneUsed() const { return attackStoneUsed; }
  double DefenseStoneUsed() const { return defenseStoneUsed; }
  void UsedHealthStone();
  void UsedAttackStone();
  void UsedDefenseStone();
  void ShowAdditionChanged();

  // --- controls and automation --------------------------------------------------------------
  void AutoCombatEvent();
  void AutoRecurrentEvent();
  void AutoSetBattleRankEvent();
  void AutoImmoEvent();
  void OpenSettleUIEvent();
  void SelectRankLimitEvent();
  void AutoSublimationEvent();
  bool IsAutoRecurrent() const { return isAutoRecurrent; }
  bool IsAutoSetBattleRank() const { return isAutoSetBattleRank; }
  bool IsAutoImmo() const { return isAutoImmo; }
  bool IsOpenSettleUI() const { return isOpenSettleUI; }
  bool IsSelectRankLimit() const { return isSelectRankLimit; }
  void SetBOSSBattleBtnInteractable(bool enable);
  // The sacrifice's reset of the rank, the battle count and the stones.
  void OnImmo();
  // After every layer's reset: the caps from the power the player has now, the next rank and
  // the first battle of the new life.
  void ChooseRankAfterImmo();
  void OnSublimation();
  double RankStep(double rank) const;
  void StepRankDown(double r);
  void StepRankUp(double r);
  double K() const { return k; }

  // --- offline combat -----------------------------------------------------------------------
  void OfflineCombat();
  void ConfirmOfflineCombat();
  void CancelOfflineCombat();
  std::int32_t OfflineCombatCount() const { return offlineCombatCount; }

  // --- reincarnation ------------------------------------------------------------------------
  void 进行轮回();
  // The player's press of Button轮回 passes here (a confirmation may hold it); the automatic
  // reincarnation at the end of a life calls 进行轮回 directly.
  PressGate ReincarnationPress;
  void CheckDicCapity();

 private:
  Links links_;

  // The three stone effects in health, attack, defence order, with their keys.
  struct StoneEffect {
    double& value;
    const char* key;
  };
  std::array<StoneEffect, 3> StoneEffects();
  // The ladder, void and soul lamp boss controllers, in the order their hooks are called.
  std::array<BossLink*, 3> Bosses() const {
    return {links_.others.ladderBoss.get(), links_.others.voidBoss.get(), links_.others.soulLampBoss.get()};
  }

  struct Settlement {
    double addRank = 0, addHealthStn = 0, addAttackStn = 0, addDefenseStn = 0;
  };

  // Round.
  void CountDamage();
  void PlayerAttackEnemy();
  void EnemyAttackPlayer();
  void CheckAttackAgain(double EnemyHealth);
  double PlayerHitValue() const;
  void SetEnemyTypeUI(int enemyType);
  static Routine ShowResetCombatBtnCor(BattleSystem* self);
  void RestartResetCountdown();
  // From the start of the attacks until the first death check that finds a combatant down.
  bool BattleRuns() const { return SystemState != BattleStates::StopState && !正在结算中; }
  // The reset button's press: a battle already decided is not given back.
  void OnResetCurCombatBtn();
  float CombatSpeed() const { return links_.others.ads->CombatSpeed(); }
  void SetState(const char* text) const;
  void ShowBattleCount(std::int32_t value);
  void PlayHit(const std::string& target);

  // Settlement.
  void CheckBothForDeath();
  void SettleVictory();
  double PowerOf(double enemyRank);
  double PowerExponent() const;
  void ShowSettlement();
  void ShowBattleRank();
  void EndStep();
  void CompletionStep();
  // The automatic rank choice when its toggle and ability allow it.
  void AutoChooseRank();
  // The rank limit or the one-button rank, as the automatic rank choice picks them.
  void ChooseRankAutomatically();
  void CallBossBattleEnd();
  std::string SettlementText() const;

  // Stones.
  // Both keep the value finite and store it.
  void SetStoneCount(double& field, const char* key, double value);
  void SetStoneEffect(const StoneEffect& e, double value);
  void SetHealthStone(double value);
  void SetAttackStone(double value);
  void SetDefenseStone(double value);
  void SetHealthStoneUsed(double value);
  void SetAttackStoneUsed(double value);
  void SetDefenseStoneUsed(double value);
  void GrowStoneEffects();
  void AutoUseStones();
  void LoadStones();
  void ResetStonesForImmo();
  // The three count labels, which also show the effect of one stone.
  void ShowStoneCounts();

  // Offline combat.
  // The battle's length plus a margin, offered while the offline panel is open: a shorter one
  // measures the rate of battles and the stones a battle drops.
  void SetMinCombatTime(float seconds);
  std::string OfflineOfferText(double perLifeGrowth, double perLifeDamage, const std::string& stones) const;
  void SettleOffline();
  void ShowOfflineReward(std::int32_t battles, double growth, double damage, double stones, std::int32_t effectSteps);
  void BindOffline();

  // Controls.
  void BindRankButtons();
  void BindToggles();
  void Toggle(bool& flag, const char* key, Label* label, const char* text);
  void RestoreToggles();

  SaveStore& store_;
  Random& random_;
  App& app_;
  std::int32_t offlineCombatCount = 0;
  float minCombatTime = 999;
  std::int32_t battleCount = 0;
  int curEnemyType = 0;
  float combatStartTime = 0;
  RoutineHandle ShowResetCombatBtn;
  float ShowTimer = 3;
  Ticks showLeft_{0};  // the exact remainder behind ShowTimer
  // The pending calls of the battle under way: its attacks' delayed start and the two steps of
  // its settlement. A reset cancels all three.
  DelayedCall pendingAttackStart_, pendingDisplay_, pendingEnd_;
  double battleRank = 1;
  std::map<double, double> rankPowDic;
  Settlement settlement_;
  double k = 1;
  bool isAutoRecurrent = false, isAutoSetBattleRank = false, isAutoImmo = false, isOpenSettleUI = true,
       isSelectRankLimit = false;
  double healthStone = 0, attackStone = 0, defenseStone = 0;
  double healthStoneEffect = 1, attackStoneEffect = 1, defenseStoneEffect = 1;
  double healthStoneUsed = 0, attackStoneUsed = 0, defenseStoneUsed = 0;
  std::vector<Subscription> subscriptions_;  // the channels and notifications it listens to
};

}  // namespace lunhui
