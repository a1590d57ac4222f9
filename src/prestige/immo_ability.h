#pragma once
// Base of the sacrifice abilities: unlocked exactly while the sacrifice controller's soul
// prototype is at least the requirement; locked while that controller is absent.
#include "combat/controller_links.h"
#include "prestige/ability.h"

namespace lunhui {

class ImmoAbility : public Ability {
 public:
  double needSoulPrototype = 1.0;
  ImmoLink* immoSystem = nullptr;
  void link(ImmoLink* immo) { immoSystem = immo; }

  bool IsUnlock() const override {
    return immoSystem != nullptr && needSoulPrototype <= immoSystem->SoulPrototype();
  }
  void create() override { subscribeTo(immoSystem != nullptr ? &immoSystem->OnSoulPrototypeChange : nullptr); }
};

}  // namespace lunhui
