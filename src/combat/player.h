#pragma once
// The player's combatant: its stats grow from its level plus its soul rank (the best level of
// all finished lives), scaled by the reincarnation, boss and sublimation bonuses, and gathered
// per stat in three CombatElement records that hold the equipment and stone contributions.
#include "core/peer.h"
#include <cstdint>

#include "combat/ability_links.h"
#include "combat/character.h"
#include "combat/combat_element.h"
#include "combat/equipment_data.h"
#include "platform/save_store.h"

namespace lunhui {

class BattleSystem;
class CombatUISystem;

class Player : public Character {
 public:
  static constexpr const char* SoulRankSaveUsed = "soulRank";
  // The level of the current life (the field rank), so that a restart goes on with the life.
  static constexpr const char* CurRankSaveUsed = "curRank";

  Player(FrameLoop& loop, SaveStore& store) : Character(loop), store_(store) {}

  // Every reference to another object, set in one call.
  struct Links {
    CombatantLinks combatant;
    Peer<BattleSystem> battleSystem;
    Peer<RecurrentLink> recurrentSystem;
    Peer<CombatUISystem> combatUI;
    Peer<SublimationLink> sublimation;
    Peer<const AbilityLink> recurrentPower, soulMove, autoSublimation;
  };
  void link(const Links& l) { links_ = l; }
  const CombatantLinks& combatant() const override { return links_.combatant; }

  // Tunables.
  float BOSSGetAttackSpeed = 0;
  double ExtraAttackSPeedAdd = 0;
  CombatElement HealthElement, AttackElement, DefenseElement;
  Label* ExtraAttackSpeedAddText = nullptr;
  double GrowthUpPercentage = 0;
  std::int32_t Lifetime = 30;
  Label* RankShow = nullptr;
  Label* LifetimeShow = nullptr;

  double SoulRank() const { return RoundHalfEven(soulRank, 1); }
  void SetSoulRank(double value);
  double RawSoulRank() const { return soulRank; }
  // Saturated: two levels at the largest double add up to it, not to an infinity.
  double TotalRank() const;

  double BasicHealth() const;
  double BasicAttack() const;
  double BasicDefense() const;
  double Health() const override;
  double Attack() const override { return AttackOf<double>(); }
  double Defense() const override { return DefenseOf<double>(); }
  // The stat formulas, as numbers (V = double) or with their factors (V = Term), in
  // player_stats.cpp.
  template <class V>
  V HealthOf() const;
  template <class V>
  V AttackOf() const;
  template <class V>
  V DefenseOf() const;
  // Attacks per second, capped at 8; reading it refreshes the overflow factor and its label.
  // (It hides the base's AttackSpeed field, which only the enemy uses.)
  float AttackSpeed();

  double LifeLevel() const override { return links_.combatant.immo->HasImmo() ? lifeLevel : 0; }
  // The stored life level, which counts in battle only once a sacrifice has been made.
  double RawLifeLevel() const { return lifeLevel; }
  void SetLifeLevel(double value);

  const Weapon* CurWeapon() const { return curWeapon; }
  void SetCurWeapon(const Weapon* weapon);
  const Armor* CurArmor() const { return curArmor; }
  void SetCurArmor(const Armor* armor);

  // The level of this life, stored at once: a purchase spends it, a victory raises it.
  void SetCharacterRank(double setRank) override;
  void UpdatePlayerProperty();
  void SettlementSoulRank();
  void RankIncrease(double increase);

  void create() override;
  void activate() override;
  void start() override { SetCurHealth(Health()); }
  void showNumbers() override;
  void destroy() override;
  void OnImmo();
  void OnSublimation();

 protected:
  Routine WaitToAttack() override;

 private:
  static Routine PlayerAttackLoop(Player* self);
  // G, S × m of the growth formulas.
  double GrowthFactor() const { return 1 + GrowthUpPercentage / 100; }
  double SoulGrowth() const;
  template <class V>
  V BasicHealthOf() const;
  template <class V>
  V BasicAttackOf() const;
  template <class V>
  V BasicDefenseOf() const;
  void EnableImmoButtonAt(double soul);
  // Level 1 again, stored.
  void StartNewLife();
  void RefreshCombatDisplay();

  SaveStore& store_;
  Links links_;
  double lifeLevel = 1;
  double soulRank = 0;
  const Weapon* curWeapon = nullptr;
  const Armor* curArmor = nullptr;
  Subscription onImmo_, onSublimation_;
};

}  // namespace lunhui
