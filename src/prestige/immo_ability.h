#pragma once
// Base of the sacrifice abilities: unlocked exactly while the sacrifice controller's soul
// prototype is at least the requirement; locked while that controller is absent. Its icon is a
// button whose press shows the description; beside the icon's colour an optional label tells
// what the ability still needs, so that a player sees what comes next.
#include <string>

#include "combat/controller_links.h"
#include "prestige/ability.h"

namespace lunhui {

class ImmoAbility : public Ability {
 public:
  double needSoulPrototype = 1.0;
  Peer<ImmoLink> immoSystem;
  void link(Peer<ImmoLink> immo) { immoSystem = immo; }
  Button* Icon = nullptr;
  Label* NeedText = nullptr;

  bool IsUnlock() const override {
    return needSoulPrototype <= immoSystem->SoulPrototype();
  }
  void OnUnlock() override;
  void Onlock() override;
  void create() override;
  void destroy() override;

 protected:
  // What NeedText shows while the ability is locked; abilities with a rule of their own add
  // their further condition.
  virtual std::string LockedText() const;

 private:
  Subscription iconPress_;
};

}  // namespace lunhui
