#pragma once
// What the sacrifice and the sublimation abilities share: an icon whose colour shows whether
// the ability is unlocked, a description shown on press, and a re-check on every change of the
// currency that unlocks it. An ability stores nothing. Its readers below the prestige layers see
// it through the contracts of combat/ability_links.h.
#include "combat/ability_links.h"
#include "core/component.h"
#include "core/peer.h"
#include <string>

#include "platform/notification.h"
#include "platform/widgets.h"

namespace lunhui {

class Ability : public Component, public virtual AbilityLink {
 public:
  virtual ~Ability();

  Label* InfText = nullptr;
  std::string InfString;
  Colour LockColor{0.35f, 0.35f, 0.4f, 1};
  Colour UnlockColor{0.95f, 0.75f, 0.3f, 1};
  Image* image = nullptr;

  bool IsUnlock() const override = 0;
  virtual void CheckUnlock();
  virtual void OnUnlock();
  virtual void Onlock();
  void ShowInf();

  void create() override = 0;
  void destroy() override;

 protected:
  // Re-checks the unlock state whenever `change` is raised (absent: never).
  void subscribeTo(Notification* change);

 private:
  Subscription change_;
};

// An absent ability is a locked one, with no icon (ability.cpp).
template <>
struct AbsentPeer<Ability> {
  static Ability& instance();
};

}  // namespace lunhui
