#pragma once
// An ability whose unlock also makes a toggle button clickable, and whose lock makes it
// unclickable again.
#include "platform/widgets.h"

namespace lunhui {

template <class Base>
class ToggleButtonAbility : public Base {
 public:
  Button* button = nullptr;
  void OnUnlock() override {
    Base::OnUnlock();
    if (button != nullptr) button->setInteractable(true);
  }
  void Onlock() override {
    Base::Onlock();
    if (button != nullptr) button->setInteractable(false);
  }
};

}  // namespace lunhui
