#pragma once
// The sound toggle of the settings page: one button that cycles the sound effects through
// buttons and battle, buttons only, battle only, and off. The setting is saved under "SFXState"
// and applied as the volumes of two feedback effects: the sound of button presses and the
// sound of hits in battle.
#include <cstdint>
#include <string_view>

#include "platform/save_store.h"
#include "platform/widgets.h"

namespace lunhui {

class SFXControlBtn {
 public:
  // Stored as its number.
  enum class States : std::int32_t { m按键战斗 = 0, m按键 = 1, m战斗 = 2, m关 = 3 };
  static constexpr std::string_view kSaveKey = "SFXState";

  // An absent effect (its subsystem not built yet) is simply not adjusted.
  SFXControlBtn(SaveStore& store, Button& SwithcBtn, Label& BtnText, FeedbackEffect* ButtonSfxPlayer,
                FeedbackEffect* BattleSfxPlayer);
  SFXControlBtn(const SFXControlBtn&) = delete;
  SFXControlBtn& operator=(const SFXControlBtn&) = delete;

  // Tunables, set with the screen: the volume of each sound while it is on.
  float ButtonSfxMaxVolume = 1;
  float BattleSfxMaxVolume = 1;

  // Creation step: listens to the button's click.
  void create();
  // Activation step: loads the saved setting, then shows it and applies it.
  void activate();
  // Destruction step: stops listening to the button's click.
  void destroy();

  // The setting as stored; a saved number outside 0 to 3 is kept as it is.
  std::int32_t curState() const { return curState_; }

 private:
  void SwitchState();
  void updateCaption();
  void updateVolumes();

  SaveStore& store_;
  Button& SwithcBtn;
  Label& BtnText;
  FeedbackEffect* ButtonSfx;
  FeedbackEffect* BattleSfx;
  std::int32_t curState_ = static_cast<std::int32_t>(States::m按键战斗);
  Subscription click_;
};

}  // namespace lunhui
