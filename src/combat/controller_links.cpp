/*
 * Supplies the do-nothing objects that AbsentPeer<...>::instance() returns for each kind of
 * controller. Queries answer with fixed neutral values, commands and setters have no effect, and
 * button getters return null, so a caller must test a button before using it. The classes hold no
 * data of their own, which lets one object per thread serve every user on that thread.
 */
#include "combat/controller_links.h"

#include "combat/ability_links.h"

namespace lunhui {

namespace {

class NoImmo final : public ImmoLink {
 public:
  // With false here, the base Character::LifeLevel() gives 0 whatever LifeIncrement holds.
  bool HasImmo() const override { return false; }
  double SoulPrototype() const override { return 0; }
  double TotalExpBonus() const override { return 1; }
  Button* SacrificeButton() override { return nullptr; }
  void ExecuteImmo() override {}
  void ExecuteRetroImmo() override {}
  // The value is dropped: after SetSoulPrototype(5), SoulPrototype() still returns 0.
  void SetSoulPrototype(double) override {}
};

class NoSublimation final : public SublimationLink {
 public:
  double SoulSPAR() const override { return 0; }
  bool HasSublimation() const override { return false; }
  Button* SublimationButton() override { return nullptr; }
  void ExecuteSublimation() override {}
  void SetSoulSPAR(double) override {}
};

class NoAds final : public AdsLink {
 public:
  std::int32_t ExtraRankPerVictory() const override { return 0; }
  double ExpAddition() const override { return 1; }
  double StoneDropRate() const override { return 1; }
  // Must not be 0, because the attack loop divides by it. At an attack speed of 2 the wait is 1 /
  // 2 / 1 = 0.5 seconds, the plain rhythm.
  float CombatSpeed() const override { return 1; }
  std::int32_t AdditionDuration() const override { return 0; }
  void SetAdditionDuration(std::int32_t) override {}
};

// The battle hooks of an absent boss controller, which has no button.
template <class Link>
class NoBoss : public Link {
 public:
  // Link is the base class, so these overrides compile only for a link type that declares all four
  // as virtual. The classes below add what their own link needs.
  void OtherBattleStart() override {}
  void OtherBattleEnd() override {}
  void BattleVictory() override {}
  Button* BattleBtn() override { return nullptr; }
};

class NoLadderBoss final : public NoBoss<LadderBossLink> {
 public:
  // Neutral is 0 here but 1 in NoAds for the method of the same name, so the two values are not
  // interchangeable.
  float ExpAddition() const override { return 0; }
  double LifeLevelAddition() const override { return 0; }
  void SetLifeLevelAddition(double) override {}
  void ResetWhenRecurrent() override {}
  void CheckAllBOSS() override {}
};

// No void boss stands in the way: each reads as alive.
class NoVoidBoss final : public NoBoss<VoidBossLink> {
 public:
  void BattleFail() override {}
  void CheckAllBOSS(double) override {}
  // The index is ignored, so an out-of-range one also reads as alive.
  bool BOSSLive(int) const override { return true; }
  void OnImmo() override {}
  bool PrototypeProtectionEnabled() const override { return false; }
};

// It stands at its first floor.
class NoSoulLampBoss final : public NoBoss<SoulLampBossLink> {
 public:
  bool IsLastGame() const override { return false; }
  double CurLevel() const override { return 1; }
};

class NoSoulStrengthening final : public SoulStrengtheningLink {
 public:
  double P花费灵魂数() const override { return 0; }
  void CheckUnlock() override {}
  void Reset强化上限Text() override {}
};

class NoEquipmentShop final : public EquipmentShopLink {
 public:
  void AutoBugEquipment() override {}
};

// An absent track adds nothing to the gain.
class NoSoulTrack final : public SoulTrackLink {
 public:
  double CurEffect() const override { return 0; }
};

// An absent ability is locked.
class LockedAbility final : public AbilityLink {
 public:
  bool IsUnlock() const override { return false; }
};

}  // namespace

// One of each per thread: their notifications are never raised, but games on other threads may
// subscribe to them.
ImmoLink& AbsentPeer<ImmoLink>::instance() {
  // Built on the thread's first call and destroyed when that thread ends, so the returned
  // reference must not be kept beyond it. The accessors below follow the same pattern.
  thread_local NoImmo none;
  return none;
}
SublimationLink& AbsentPeer<SublimationLink>::instance() {
  thread_local NoSublimation none;
  return none;
}
AdsLink& AbsentPeer<AdsLink>::instance() {
  thread_local NoAds none;
  return none;
}
LadderBossLink& AbsentPeer<LadderBossLink>::instance() {
  thread_local NoLadderBoss none;
  return none;
}
VoidBossLink& AbsentPeer<VoidBossLink>::instance() {
  thread_local NoVoidBoss none;
  return none;
}
SoulLampBossLink& AbsentPeer<SoulLampBossLink>::instance() {
  thread_local NoSoulLampBoss none;
  return none;
}
SoulStrengtheningLink& AbsentPeer<SoulStrengtheningLink>::instance() {
  thread_local NoSoulStrengthening none;
  return none;
}
EquipmentShopLink& AbsentPeer<EquipmentShopLink>::instance() {
  thread_local NoEquipmentShop none;
  return none;
}
SoulTrackLink& AbsentPeer<SoulTrackLink>::instance() {
  thread_local NoSoulTrack none;
  return none;
}
AbilityLink& AbsentPeer<AbilityLink>::instance() {
  // All absent abilities on a thread share this one object, so its address cannot tell one ability
  // from another.
  thread_local LockedAbility none;
  return none;
}

}  // namespace lunhui
