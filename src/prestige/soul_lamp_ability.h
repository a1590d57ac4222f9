#pragma once
// The soul lamp (魂灯): a stepped upgrade bought with soul crystals and gated by the soul lamp
// boss's floor. From floor 50 every 10 floors open one more step; the k-th step needs floor
// 40 + 10k and 500 + 100k crystals in hand (a reserve of 100 stays), spends 400 + 100k and adds
// k to the effect, which multiplies the crystals of every sublimation by (effect + 1). Neither a
// sacrifice nor a sublimation resets it.
#include <cstdint>
#include <vector>

#include "combat/controller_links.h"
#include "core/component.h"
#include "core/peer.h"
#include "platform/save_store.h"
#include "platform/subscription.h"
#include "platform/widgets.h"

namespace lunhui {

class SoulLampAbility : public SoulTrackLink, public Component {
 public:
  static constexpr const char* HasUnlockCountSave = "SoulLampAbilityHasUnlockCount";
  static constexpr const char* CurEffectSave = "SoulLampAbilityCurEffect";
  // The floor mark before any step: the first step opens at this + 10.
  static constexpr std::int32_t kFirstMark = 40;
  // The last mark a step can reach: the soul lamp boss's floors end at 5000.
  static constexpr std::int32_t kLastMark = 5000;

  explicit SoulLampAbility(SaveStore& store) : store_(store) {}

  struct Links {
    Peer<SublimationLink> sublimation;
    Peer<SoulLampBossLink> soulLampBoss;
  };
  // Without the sublimation there are no crystals to spend, without the boss no floor opens a
  // step (it stands at floor 1).
  void link(const Links& l) { links_ = l; }

  // Widgets.
  Panel* consumeCanvas = nullptr;  // shown when the crystals do not suffice
  Button* consumeCanvasClose = nullptr;
  Button* UpgradeBtn = nullptr;
  Label* CurEffectText = nullptr;
  Label* ConsumeText = nullptr;

  std::int32_t HasUnlockCount() const { return hasUnlockCount; }
  double CurEffect() const override { return curEffect; }
  void SetCurEffect(double value);
  // The crystals the next step needs in hand: its cost plus the reserve of 100.
  double NextStepNeed() const { return 10.0 * hasUnlockCount + 200; }

  // Makes the button clickable once the floor opens the next step (never unclickable).
  void CheckUnlock(double curCount);
  // Buys one step.
  void UpgradeEvent();

  void create() override;
  void activate() override;
  void destroy() override;

 private:
  Links links_;
  void SetHasUnlockCount(std::int32_t value);
  void ShowCost();
  void ShowEffect();
  bool OpensNextStep(double floor) const;
  bool FloorOpensNextStep() const;  // at the soul lamp boss's floor
  static bool IsFloorMark(std::int32_t value);

  SaveStore& store_;
  std::int32_t hasUnlockCount = kFirstMark;
  double curEffect = 0;
  std::vector<Subscription> subscriptions_;
};

}  // namespace lunhui
