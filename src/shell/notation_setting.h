#pragma once
// The notation row of the settings page: one button that cycles how numbers are written through
// 万进 (the myriad units), 科学 (scientific) and 工程 (engineering). The choice is saved under
// "Notation" and made the game's notation (core/number_notation.h); a change raises
// OnNotationChange, on which the screen has every text that shows a number written anew.
//
// It is the first object of the screen order: its activation step applies the stored choice
// before any other object writes a text.
#include <string_view>

#include "core/component.h"
#include "core/number_notation.h"
#include "platform/notification.h"
#include "platform/save_store.h"
#include "platform/subscription.h"
#include "platform/widgets.h"

namespace lunhui {

class NotationSetting : public Component {
 public:
  static constexpr std::string_view kSaveKey = "Notation";

  NotationSetting(SaveStore& store, Button& SwitchBtn, Label& BtnText)
      : store_(store), SwitchBtn(SwitchBtn), BtnText(BtnText) {}
  NotationSetting(const NotationSetting&) = delete;
  NotationSetting& operator=(const NotationSetting&) = delete;

  Notification OnNotationChange;

  // Listens to the button's click.
  void create() override;
  // Loads the stored choice, applies it and shows it.
  void activate() override;
  void destroy() override;

  Notation notation() const { return notation_; }
  // Cycles 万进 → 科学 → 工程 → 万进: stores, applies, shows, raises OnNotationChange.
  void SwitchNotation();

 private:
  void apply();

  SaveStore& store_;
  Button& SwitchBtn;
  Label& BtnText;
  Notation notation_ = Notation::Myriad;
  Subscription click_;
};

// The caption's word for a notation: "万进", "科学", "工程".
std::string_view notationCaption(Notation notation);

}  // namespace lunhui
