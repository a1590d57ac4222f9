#pragma once
// An ability whose unlock also makes a toggle button clickable, and whose lock makes it
// unclickable again. Each ability names its button as its own field; ToggleButton() returns it.
#include "platform/widgets.h"

namespace lunhui {

template <class Base>
class ToggleButtonAbility : public Base {
 public:
  void OnUnlock() override {
    Base::OnUnlock();
    SetToggleClickable(true);
  }
  void Onlock() override {
    Base::Onlock();
    SetToggleClickable(false);
  }

 protected:
  virtual Button* ToggleButton() const = 0;

 private:
  void SetToggleClickable(bool clickable) {
    if (Button* button = ToggleButton()) button->setInteractable(clickable);
  }
};

}  // namespace lunhui
