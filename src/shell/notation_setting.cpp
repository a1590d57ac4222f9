/*
 * Keeps one notation choice in step across the store, the game's current notation and the button's
 * caption. Activation loads and applies it without notifying; a click also saves it and notifies
 * the listeners.
 */
#include "shell/notation_setting.h"

#include <optional>
#include <string>

namespace lunhui {

std::string_view notationCaption(Notation notation) {
  switch (notation) {
    case Notation::Myriad: return "万进";
    case Notation::Scientific: return "科学";
    case Notation::Engineering: return "工程";
  }
  return "万进";
}

void NotationSetting::create() {
  click_ = SwitchBtn.onClick().subscribe([this] { SwitchNotation(); });
}

void NotationSetting::activate() {
  constexpr IntRange known = IntRange::between(0, static_cast<std::int32_t>(kLastNotation));
  // With nothing stored, the Myriad default stays.
  if (std::optional<std::int32_t> saved = store_.readEnum(kSaveKey, known)) notation_ = static_cast<Notation>(*saved);
  apply();
}

void NotationSetting::destroy() { click_.reset(); }

void NotationSetting::SwitchNotation() {
  // Stepping by one needs consecutive enumerator values up to kLastNotation.
  notation_ = notation_ == kLastNotation ? Notation::Myriad
                                         : static_cast<Notation>(static_cast<std::int32_t>(notation_) + 1);
  store_.writeEnum(kSaveKey, static_cast<std::int32_t>(notation_));
  apply();
  // Raised last, so listeners that rewrite their numbers already find the new notation set.
  OnNotationChange.invoke();
}

void NotationSetting::apply() {
  setCurrentNotation(notation_);
  BtnText.setText("记数法:" + std::string(notationCaption(notation_)));
}

}  // namespace lunhui
