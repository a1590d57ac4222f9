#pragma once
// The void bosses (虚空): five bosses far stronger than the ladder, whose records carry powers of
// ten. They survive sacrifices and come back only at a sublimation. A defeat adds battles per
// life, doubles the life level of the ladder boss of the same number, opens sacrifice abilities
// (bosses 1 and 2) and soul strengthening (3 and 4, through OnAfterVictory); the fifth opens the
// sublimation, and with automatic sublimation sublimates at once. With automatic sublimation on,
// manual battles are refused and the bosses fall one per rank recount instead (CheckAllBOSS).
//
// Beside the five stands the hammer-stone boss (锤石): every hit on it does 1, every hit of it
// takes the whole health, and losing to it switches on the soul-prototype protection that soul
// strengthening reads. Its battle leaves the selection on the panel as it was.
//
// Battles run in the combat state VoidBOSSState over the combat controller's combatants, hit
// handlers and settlement, which call the hooks below.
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


class VoidBOSSSystem : public BossController<VoidBossLink> {
 public:
  enum class BOSSType { P1 = 0, P2 = 1, P3 = 2, P4 = 3, P5 = 4, P6 = 5 };  // P6: the hammer-stone boss
  static constexpr int kBossCount = BossRoster::kBossCount;

  // The stored keys of the five: VoidBOSS01Live, VoidBOSS01战胜次数 … BOSS05.
  static constexpr const char* kKeyPrefix = "Void";
  static constexpr const char* 已开启原型保护Save = "已开启原型保护Enabled";

  static constexpr const char* KilledMark = BossRoster::KilledMark;

  // One void boss with what belongs to it: select button, name label, record (a tunable) and
  // Live flag.
  using VoidBoss = RosterBoss;

  explicit VoidBOSSSystem(SaveStore& store);

  struct Links {
    BossFightLinks fight;
    Peer<SublimationLink> sublimation;
    Peer<const Ability> autoSublimation;  // SublimationAbility_AutoSublimation
    Peer<Ability> soulMove, seckiller;    // re-checked after each victory
  };
  // Besides the fight's references, every contract link may be absent and reads as neutral
  // (locked, no sublimation). The battle buttons of the other two boss controllers are switched
  // through the combat controller's SetBOSSBattleBtnInteractable.
  void link(const Links& l) { links_ = l; }

  // --- tunables -----------------------------------------------------------------------------
  // The life length a sublimation sets: the combatant's configured starting value, as the
  // ladder's sacrifice reaction uses.
  std::int32_t BaseLifetime = 5;
  BossRoster Bosses;
  BOSSDate 锤石Date;

  // --- widgets ------------------------------------------------------------------------------
  Panel* Tip已死亡 = nullptr;
  Button* Tip已死亡Close = nullptr;
  Label* DetailText = nullptr;
  Panel* 坚持暴打 = nullptr;  // holds the hammer-stone battle button
  Button* 坚持暴打Close = nullptr;
  Panel* 嘲讽UI = nullptr;  // the taunt after a loss to the hammer-stone boss
  Button* 嘲讽UIClose = nullptr;
  Button* 暴打锤石 = nullptr;
  Button* Check锤石Btn = nullptr;
  Label* 已开启原型保护 = nullptr;  // its visibility is the protection switch

  // --- state --------------------------------------------------------------------------------
  BOSSType CurSelectBOSS = BOSSType::P1;
  BOSSType CombatingBOSS() const { return combatingBOSS; }
  float ExpAddition = 0;  // kept with the record of every boss controller; nothing reads it here
  VoidBoss& Boss(BOSSType type) { return Bosses[static_cast<std::size_t>(type)]; }
  const VoidBoss& Boss(BOSSType type) const { return Bosses[static_cast<std::size_t>(type)]; }

  // --- VoidBossLink -------------------------------------------------------------------------
  void BattleVictory() override;
  // BattleBtn and 暴打锤石 together, so that the hammer-stone button comes back wherever the
  // combat controller gives the boss buttons back (a reset battle, a reincarnation).
  void SetBattleBtnInteractable(bool interactable) override;
  void BattleFail() override;
  void CheckAllBOSS(double 非随机因素等级) override;
  bool BOSSLive(int number) const override;
  void OnImmo() override;
  bool PrototypeProtectionEnabled() const override;

  // --- operations ---------------------------------------------------------------------------
  void SelectBOSS(BOSSType type);
  void BattleStartEvent();
  void Battle锤石();
  void Check锤石();
  void CountDamage() override;
  void ResetWhenRecurrent() {}  // a reincarnation leaves the void bosses as they are
  // The record of the selection (锤石Date for P6); nullptr outside P1 to P6.
  BOSSDate* GetCurDate();
  bool BOSSSelectedIsLive() const;
  void SetCurDate战胜次数();
  void LocalLoad战胜次数();
  void Execute奖励(const std::string& saveName, const BOSSDate& bOSSDate);
  void Execute本地加成(const BOSSDate& bOSSDate);
  void ChangeDetailText();
  void OnSublimation();

  // --- lifecycle ----------------------------------------------------------------------------
  void create() override;
  void activate() override;
  void start() override;

  static std::string LiveKey(BOSSType type) { return BossRoster::LiveKey(kKeyPrefix, static_cast<int>(type)); }
  static std::string CountKey(BOSSType type) { return BossRoster::CountKey(kKeyPrefix, static_cast<int>(type)); }
  // A record's rank and life level with their powers of ten.
  static double RankOf(const BOSSDate& d);
  static double LifeLevelOf(const BOSSDate& d);

 private:
  Links links_;
  const BossFightLinks& fight() const override { return links_.fight; }
  static bool IsVoidBoss(BOSSType type);
  // Automatic sublimation on and unlocked: manual battles are refused, defeats are automatic.
  bool AutoSublimationActive() const;
  // The battle start with its refusals; false when no battle started.
  bool TryStartBattle();
  void SetUpFight() override;
  void RestoreHammerStoneSelection();
  void OpenSublimation();
  void RecheckAbilities();

  BOSSType combatingBOSS = BOSSType::P1;
  // Selection and fought boss saved during CheckAllBOSS, and when the hammer-stone battle starts.
  BOSSType 缓存Select1 = BOSSType::P1, m缓存Select1 = BOSSType::P1;
  BOSSType 缓存Select = BOSSType::P1, m缓存Select = BOSSType::P1;
  bool checkingAll_ = false;
};

}  // namespace lunhui
