#include "prestige/immo_ability.h"

#include "core/digital_conversion_tool.h"

namespace lunhui {

std::string ImmoAbility::LockedText() const {
  return "需灵魂原型" + DigitalConversionTool::FormatNumberWithEquip(needSoulPrototype);
}

void ImmoAbility::OnUnlock() {
  Ability::OnUnlock();
  if (NeedText != nullptr) NeedText->setText("已解锁");
}

void ImmoAbility::Onlock() {
  Ability::Onlock();
  if (NeedText != nullptr) NeedText->setText(LockedText());
}

void ImmoAbility::create() {
  subscribeTo(immoSystem != nullptr ? &immoSystem->OnSoulPrototypeChange : nullptr);
  if (Icon != nullptr) iconPress_ = Icon->onClick().add([this] { ShowInf(); });
}

void ImmoAbility::destroy() {
  Ability::destroy();
  if (Icon != nullptr && iconPress_ != 0) Icon->onClick().remove(iconPress_);
  iconPress_ = 0;
}

}  // namespace lunhui
