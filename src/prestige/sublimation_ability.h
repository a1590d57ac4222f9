#pragma once
// Base of the sublimation abilities: unlocked exactly while the soul crystals are at least the
// requirement; locked while the sublimation controller is absent.
#include "combat/controller_links.h"
#include "prestige/ability.h"

namespace lunhui {

class SublimationAbility : public Ability {
 public:
  SublimationAbility() { UnlockColor = Colour{0.55f, 0.8f, 1.0f, 1}; }

  double NeedSoulSPAR = 1.0;
  SublimationLink* sublimationSystem = nullptr;
  void link(SublimationLink* sublimation) { sublimationSystem = sublimation; }

  bool IsUnlock() const override {
    return sublimationSystem != nullptr && NeedSoulSPAR <= sublimationSystem->SoulSPAR();
  }
  void create() override { subscribeTo(sublimationSystem != nullptr ? &sublimationSystem->OnSoulSPARChange : nullptr); }
};

}  // namespace lunhui
