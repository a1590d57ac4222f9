/*
 * Turns one stored number into a caption and two volumes. curState_ is the only state: infoOf
 * translates it for display and sound, and nextState moves it on at each click. Loading and
 * clicking both end in updateCaption and updateVolumes, so the label and the effects follow the
 * same number. create hooks up the click and activate reads the save.
 */
#include "shell/sfx_control_btn.h"

#include <optional>
#include <string>

namespace lunhui {

namespace {

using States = SFXControlBtn::States;

struct StateInfo {
  std::string_view suffix;
  bool buttonSound;
  bool battleSound;
};

// The caption suffix and the two sounds of a setting; nothing for a number that names none,
// which leaves the caption and the volumes as they are.
std::optional<StateInfo> infoOf(std::int32_t state) {
  // The enum has a fixed underlying type, so casting any stored number is well defined; one
  // without a case falls through to the empty result.
  switch (static_cast<States>(state)) {
    case States::m按键战斗: return StateInfo{"按键,战斗", true, true};
    case States::m按键: return StateInfo{"按键", true, false};
    case States::m战斗: return StateInfo{"战斗", false, true};
    case States::m关: return StateInfo{"关", false, false};
  }
  return std::nullopt;
}

// 0 → 1 → 2 → 3 → 0; a number outside the cycle stays where it is.
std::int32_t nextState(std::int32_t state) {
  switch (static_cast<States>(state)) {
    case States::m按键战斗: return static_cast<std::int32_t>(States::m按键);
    case States::m按键: return static_cast<std::int32_t>(States::m战斗);
    case States::m战斗: return static_cast<std::int32_t>(States::m关);
    case States::m关: return static_cast<std::int32_t>(States::m按键战斗);
  }
  return state;
}

void applyVolume(FeedbackEffect* effect, bool on, float maxVolume) {
  if (effect == nullptr) return;
  const float volume = on ? maxVolume : 0.0f;
  effect->setVolume(volume, volume);
}

}  // namespace

SFXControlBtn::SFXControlBtn(SaveStore& store, Button& switchBtn, Label& btnText, FeedbackEffect* buttonSfxPlayer,
                             FeedbackEffect* battleSfxPlayer)
    : store_(store), SwithcBtn(switchBtn), BtnText(btnText), ButtonSfx(buttonSfxPlayer), BattleSfx(battleSfxPlayer) {}

void SFXControlBtn::create() {
  click_ = SwithcBtn.onClick().subscribe([this] { SwitchState(); });
}

void SFXControlBtn::activate() {
  constexpr IntRange known = IntRange::between(static_cast<std::int32_t>(States::m按键战斗), static_cast<std::int32_t>(States::m关));
  // If nothing is read, curState_ keeps its value, which is 0 (both sounds on) in a new object.
  if (std::optional<std::int32_t> saved = store_.readEnum(kSaveKey, known)) curState_ = *saved;
  updateCaption();
  updateVolumes();
}

void SFXControlBtn::destroy() { click_.reset(); }

void SFXControlBtn::SwitchState() {
  // From 3 this goes to 0 and both sounds return. A number such as 7 comes back as 7, so it is
  // saved again and neither caption nor volumes change.
  curState_ = nextState(curState_);
  store_.writeEnum(kSaveKey, curState_);
  updateCaption();
  updateVolumes();
}

void SFXControlBtn::updateCaption() {
  if (std::optional<StateInfo> info = infoOf(curState_)) BtnText.setText("音效:" + std::string(info->suffix));
}

void SFXControlBtn::updateVolumes() {
  std::optional<StateInfo> info = infoOf(curState_);
  if (!info) return;
  // With state 2 and both maxima at 1, the button effect gets volume 0 and the battle effect gets
  // 1.
  applyVolume(ButtonSfx, info->buttonSound, ButtonSfxMaxVolume);
  applyVolume(BattleSfx, info->battleSound, BattleSfxMaxVolume);
}

}  // namespace lunhui
