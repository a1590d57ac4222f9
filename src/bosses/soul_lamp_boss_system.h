#pragma once
// The soul lamp boss (魂灯): a ladder of floors of one boss, the wandering soul (游荡灵魂). Each won
// floor raises the floor by one; a lost one costs nothing, and neither a reincarnation, a
// sacrifice nor a sublimation moves the floor. The boss's combat effect and life level grow by
// 1.1 per floor, and it fights under its own rule (离散灵魂): its hits take a share of the
// player's health and ignore defence, and the damage it takes per hit is capped by how far the
// player's life level exceeds its own.
//
// The floor is the ladder's currency: from floor 50 every 10 floors open a step of the soul lamp,
// the soul prayer's level limit grows with it, a soul strengthening entry's limit counts it, and
// above LastGameLevel (200) the final sublimation raises the rank-gain exponent of every victory.
//
// The ladder ends at floor 5000 (kTopFloor): from there on no battle starts, whichever switch
// tries to make the button clickable. A floor whose boss is too strong to be computed (its
// health, attack, defence or life level not finite) is refused with a notice.
#include <string>

#include "bosses/boss_controller.h"
#include "data/boss_date.h"
#include "combat/controller_links.h"
#include "core/peer.h"
#include "platform/save_store.h"
#include "platform/widgets.h"
#include "prestige/ability.h"

namespace lunhui {

class SoulLampAbility;

class SoulLampBOSSSystem : public BossController<SoulLampBossLink> {
 public:
  enum class BOSSType { P1 = 0 };
  static constexpr const char* CurBattleLevelSave = "SoulLampCurBattleLevel";
  // The last floor: reached by winning the one below it, never fought.
  static constexpr double kTopFloor = 5000;
  static constexpr double kFloorGrowth = 1.1;

  explicit SoulLampBOSSSystem(SaveStore& store) : BossController(store) {}

  struct Links {
    BossFightLinks fight;
    Peer<SoulLampAbility> soulLampAbility;
    Peer<Ability> soulMoveAbility, seckillerAbility;
    Peer<SoulStrengtheningLink> soulStrengtheningItem2;
  };
  void link(const Links& l) { links_ = l; }

  // --- tunables -----------------------------------------------------------------------------
  double LastGameLevel = 200;  // floor above which the final sublimation is unlocked
  BOSSDate BOSS01Date;

  // --- widgets ------------------------------------------------------------------------------
  Label* DetailText = nullptr;
  Label* BOSS01NameText = nullptr;
  Panel* Tip = nullptr;  // the notice of a refused battle
  Label* TipText = nullptr;
  Button* TipClose = nullptr;

  // --- state --------------------------------------------------------------------------------
  BOSSType CurSelectBOSS = BOSSType::P1;
  bool BOSS01Live = true;  // the ladder never changes it
  BOSSType CombatingBOSS() const { return combatingBOSS; }

  double CurLevel() const override { return curLevel; }
  // Stores the floor (without writing the save), locks the button at the last floor and
  // rewrites the labels that show it.
  void SetCurLevel(double value);
  bool IsLastGame() const override { return LastGameLevel < curLevel; }
  // No battle starts from the last floor on.
  bool LadderEnded() const { return curLevel >= kTopFloor; }

  // The wandering soul at the current floor as it would fight.
  struct Strength {
    double rank, combatEffRange, health, attack, defense, lifeLevel;
    bool Computable() const;
  };
  Strength CurStrength() const;

  // --- SoulLampBossLink ---------------------------------------------------------------------
  void BattleVictory() override;
  void SetBattleBtnInteractable(bool enable) override;

  // --- operations ---------------------------------------------------------------------------
  void BattleStartEvent();
  void CountDamage() override;
  BOSSDate* GetCurDate() { return &BOSS01Date; }
  void SetCurDate战胜次数();
  void LocalLoad战胜次数();
  void ChangeDetailText();
  void SetBOSSName();

  // --- lifecycle ----------------------------------------------------------------------------
  void create() override;
  void activate() override;
  void start() override;

 private:
  Links links_;
  const BossFightLinks& fight() const override { return links_.fight; }
  double FloorScale() const;  // 1.1^(floor − 1)
  void SetUpFight() override;
  void ShowFloorChange();  // the name label and the strengthening limit that counts floors
  void CheckFloorRewards();
  void Refuse(const std::string& notice);

  BOSSType combatingBOSS = BOSSType::P1;
  double curLevel = 1;
};

}  // namespace lunhui
