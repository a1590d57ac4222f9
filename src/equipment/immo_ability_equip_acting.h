#pragma once
// Equipment acting (持效): once its soul prototype requirement is met, every owned piece of one
// equipment adds its flat value and its percentage to the player's stats without being
// equipped, in a slot of its own chosen by the equipment's slot number. The equipped weapon and
// armour keep the first slot of each record; up to five weapons and five armours act beside them.
#include "combat/equipment_data.h"
#include "platform/notification.h"
#include "prestige/immo_ability.h"

namespace lunhui {

class Player;

class ImmoAbility_EquipActing : public ImmoAbility {
 public:
  explicit ImmoAbility_EquipActing(const Equipment& equipment) : equipment_(equipment) {}

  // Raised after each unlock reaction; the shop entry of the same equipment listens.
  Notification OnUnlockEvent;
  // Raised after each lock reaction, so that the shop entry drops its acting colour.
  Notification OnLockEvent;

  struct Links {
    Peer<Player> player;  // whose stats the pieces act on
  };
  using ImmoAbility::link;
  void link(const Links& l) { links_ = l; }

  // Writes the acting contribution of the equipment with ind 1, clears it with ind 0. It never
  // reads the unlock state: the callers decide. An equipment whose type or slot number is
  // outside the tables contributes nothing. Answers whether the player's stats changed.
  bool ResetEquipmentProperty(int ind);
  // The contribution as the unlock state wants it: written while unlocked, cleared while
  // locked. For callers that change the count or the strengthening of the equipment without
  // knowing the unlock state (soul strengthening), so that a locked piece never acts.
  bool RefreshEquipmentProperty() { return ResetEquipmentProperty(IsUnlock() ? 1 : 0); }

  void OnUnlock() override;
  void Onlock() override;

 private:
  const Equipment& equipment_;
  Links links_;
};

}  // namespace lunhui
