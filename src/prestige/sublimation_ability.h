#pragma once
// Base of the sublimation abilities: unlocked exactly while the soul crystals are at least the
// requirement; locked while the sublimation controller is absent. Its icon is a button whose
// press shows the description; beside the icon's colour an optional label tells what the
// ability still needs, so that a player sees what comes next.
#include <string>

#include "combat/controller_links.h"
#include "prestige/ability.h"

namespace lunhui {

class SublimationAbility : public Ability {
 public:
  SublimationAbility() { UnlockColor = Colour{0.55f, 0.8f, 1.0f, 1}; }

  double NeedSoulSPAR = 1.0;
  Peer<SublimationLink> sublimationSystem;
  Button* Icon = nullptr;
  Label* NeedText = nullptr;
  void link(Peer<SublimationLink> sublimation) { sublimationSystem = sublimation; }

  bool IsUnlock() const override {
    return NeedSoulSPAR <= sublimationSystem->SoulSPAR();
  }
  void OnUnlock() override;
  void Onlock() override;
  void create() override;
  void destroy() override;

 protected:
  // What NeedText shows while the ability is locked.
  std::string LockedText() const;

 private:
  Subscription iconPress_;
};

}  // namespace lunhui
