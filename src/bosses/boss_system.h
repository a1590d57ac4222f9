#pragma once
// The boss ladder (凡间): five bosses the player may challenge between ordinary battles. Each
// falls once per sacrifice cycle; its defeat grants rewards that last until the next sacrifice
// (battles per life, attack speed, per-level growth, rank-gain efficiency) and, with the
// BOSSGetLifeLevel ability, life level, which stays. A boss fights as the ordinary enemy set up
// from its record, under the ladder's own damage rule, in the combat state BOSSBattleState; the
// combat controller's hit handlers and settlement do the rest and call the hooks below.
//
// The ladder also keeps the life-level addition that sublimation raises and that multiplies the
// life level a defeat grants.
#include <cstdint>
#include <string>

#include "bosses/boss_controller.h"
#include "data/boss_date.h"
#include "bosses/boss_roster.h"
#include "combat/controller_links.h"
#include "core/peer.h"
#include "platform/save_store.h"
#include "platform/widgets.h"
#include "prestige/ability.h"

namespace lunhui {


class BOSSSystem : public BossController<LadderBossLink> {
 public:
  enum class BOSSType { P1 = 0, P2 = 1, P3 = 2, P4 = 3, P5 = 4 };
  static constexpr int kBossCount = BossRoster::kBossCount;

  // The stored keys of the five: BOSS01Live, BOSS01战胜次数 … BOSS05.
  static constexpr const char* kKeyPrefix = "";
  static constexpr const char* LifeLevelAdditionSave = "LifeLevelAddition";

  static constexpr const char* KilledMark = BossRoster::KilledMark;

  // One boss of the ladder with what belongs to it: its select button (BOSS01 … BOSS05), its
  // name label (BOSS01NameText …), its record (BOSS01Date …, a tunable) and its Live flag.
  using LadderBoss = RosterBoss;

  explicit BOSSSystem(SaveStore& store);

  struct Links {
    BossFightLinks fight;
    Peer<ImmoLink> immo;
    Peer<SublimationLink> sublimation;
    Peer<VoidBossLink> voidBoss;
    Peer<const Ability> bossGetLifeLevel, secKillBOSS, lifeLevelAddition;
  };
  // Besides the fight's references, every contract link or ability may be absent and then reads
  // as neutral (locked, alive, no addition). The battle buttons of all three boss controllers are
  // switched through the combat controller's SetBOSSBattleBtnInteractable, so the ladder needs no
  // link to the soul lamp.
  void link(const Links& l) { links_ = l; }

  // --- tunables ----------------------------------------------------------------------------
  // The ladder's rewards on the combatant are taken back at a sacrifice: these are the values
  // the combatant returns to. The screen sets them to the combatant's configured starting
  // values, so that a sacrifice and a restart give the same life length.
  std::int32_t BaseLifetime = 5;
  float BaseBOSSGetAttackSpeed = 0;
  double BaseGrowthUpPercentage = 0;
  BossRoster Bosses;

  // --- widgets -----------------------------------------------------------------------------
  Panel* Tip已死亡 = nullptr;    // shown when the selected boss is already defeated
  Button* Tip已死亡Close = nullptr;
  Label* DetailText = nullptr;

  // --- state -------------------------------------------------------------------------------
  BOSSType CurSelectBOSS = BOSSType::P1;
  BOSSType CombatingBOSS() const { return combatingBOSS; }
  LadderBoss& Boss(BOSSType type) { return Bosses[static_cast<std::size_t>(type)]; }
  const LadderBoss& Boss(BOSSType type) const { return Bosses[static_cast<std::size_t>(type)]; }

  double LifeLevelAddition() const override { return lifeLevelAddition; }
  void SetLifeLevelAddition(double value) override;

  // --- LadderBossLink ----------------------------------------------------------------------
  float ExpAddition() const override { return expAddition; }
  void BattleVictory() override;
  void ResetWhenRecurrent() override {}  // a reincarnation leaves the ladder as it is
  void CheckAllBOSS() override;

  // --- operations --------------------------------------------------------------------------
  void SelectBOSS(BOSSType type);
  void BattleStartEvent();
  void CountDamage() override;
  // The record of the selected boss; nullptr for a value outside P1 to P5.
  BOSSDate* GetCurDate();
  bool BOSSSelectedIsLive() const;
  bool IsVoidBOSSDead(int bOSSDate序号) const;
  void SetCurDate战胜次数();
  void LocalLoad战胜次数();
  void Execute奖励(const std::string& saveName, const BOSSDate& bOSSDate);
  void Execute本地加成(const BOSSDate& bOSSDate);
  void ChangeDetailText();
  void OnImmo();
  void OnSublimation();

  // --- lifecycle ---------------------------------------------------------------------------
  void create() override;
  void activate() override;

  static std::string LiveKey(BOSSType type) { return BossRoster::LiveKey(kKeyPrefix, static_cast<int>(type)); }
  static std::string CountKey(BOSSType type) { return BossRoster::CountKey(kKeyPrefix, static_cast<int>(type)); }

 private:
  Links links_;
  const BossFightLinks& fight() const override { return links_.fight; }
  static bool IsLadderBoss(BOSSType type);
  // The four lasting rewards of a defeat on the combatant and the ladder's efficiency.
  void AddLastingRewards(const BOSSDate& d);
  // The life level a defeat of d adds: 0 unless the BOSSGetLifeLevel ability is unlocked.
  double LifeLevelReward(const BOSSDate& d) const;
  void SetUpFight() override;

  BOSSType combatingBOSS = BOSSType::P1;
  float expAddition = 0;
  double lifeLevelAddition = 0;
};

}  // namespace lunhui
