/*
 * Colours an ability's icon by its unlock state: a raised notification runs CheckUnlock, which
 * calls OnUnlock or Onlock each time, even when the state has not changed.
 */
#include "prestige/ability.h"

namespace lunhui {

Ability::~Ability() = default;

void Ability::CheckUnlock() {
  if (IsUnlock()) {
    OnUnlock();
  } else {
    Onlock();
  }
}

void Ability::OnUnlock() {
  if (image != nullptr) image->setColour(UnlockColor);
}

void Ability::Onlock() {
  if (image != nullptr) image->setColour(LockColor);
}

void Ability::ShowInf() {
  if (InfText != nullptr) InfText->setText(InfString);
}

void Ability::subscribeTo(Notification* change) {
  // Assigning replaces the earlier subscription; a null notification leaves an empty one, so no
  // re-check follows.
  change_ = change != nullptr ? change->subscribe([this] { CheckUnlock(); }) : Subscription{};
}

void Ability::destroy() { change_.reset(); }

namespace {

class LockedAbility final : public Ability {
 public:
  bool IsUnlock() const override { return false; }
  void create() override {}
};

}  // namespace

Ability& AbsentPeer<Ability>::instance() {
  thread_local LockedAbility none;
  return none;
}

}  // namespace lunhui
