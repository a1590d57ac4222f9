#include "prestige/soul_lamp_ability.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "core/plain_number.h"
#include "platform/finite_number.h"
#include "platform/log.h"

namespace lunhui {

void SoulLampAbility::SetHasUnlockCount(std::int32_t value) {
  hasUnlockCount = value;
  ShowCost();
  store_.writeInt(HasUnlockCountSave, hasUnlockCount);
}

void SoulLampAbility::SetCurEffect(double value) {
  curEffect = finiteStep(curEffect, value);
  ShowEffect();
  store_.writeDouble(CurEffectSave, curEffect);
}

void SoulLampAbility::ShowCost() {
  if (ConsumeText != nullptr) ConsumeText->setText("本次升级需消耗灵魂结晶数:" + std::to_string(10 * hasUnlockCount + 100));
}

void SoulLampAbility::ShowEffect() {
  if (CurEffectText != nullptr) CurEffectText->setText("当前总增益:" + PlainNumber(curEffect));
}

bool SoulLampAbility::OpensNextStep(double floor) const { return hasUnlockCount + 10 <= floor; }

bool SoulLampAbility::FloorOpensNextStep() const {
  return OpensNextStep(links_.soulLampBoss->CurLevel());
}

void SoulLampAbility::CheckUnlock(double curCount) {
  if (OpensNextStep(curCount) && UpgradeBtn != nullptr) UpgradeBtn->setInteractable(true);
}

void SoulLampAbility::UpgradeEvent() {
  // The button is the floor gate; a call past it is held to the same rule.
  if (!FloorOpensNextStep()) return;
  if (links_.sublimation->SoulSPAR() < NextStepNeed()) {
    if (consumeCanvas != nullptr) consumeCanvas->setVisible(true);
    return;
  }
  SetHasUnlockCount(hasUnlockCount + 10);
  SetCurEffect(curEffect + ((hasUnlockCount - 50) / 10 + 1));
  links_.sublimation->SetSoulSPAR(links_.sublimation->SoulSPAR() - 10.0 * hasUnlockCount);
  if (UpgradeBtn != nullptr) UpgradeBtn->setInteractable(FloorOpensNextStep());
}

void SoulLampAbility::create() {
  hasUnlockCount = kFirstMark;
  curEffect = 0;
  ShowCost();
  ShowEffect();
  if (UpgradeBtn != nullptr) {
    subscriptions_.push_back(UpgradeBtn->onClick().subscribe([this] { UpgradeEvent(); }));
    UpgradeBtn->setInteractable(false);
  }
  if (consumeCanvasClose != nullptr) {
    subscriptions_.push_back(consumeCanvasClose->onClick().subscribe([this] {
      if (consumeCanvas != nullptr) consumeCanvas->setVisible(false);
    }));
  }
}

bool SoulLampAbility::IsFloorMark(std::int32_t value) {
  return value >= kFirstMark && value <= kLastMark && (value - kFirstMark) % 10 == 0;
}

void SoulLampAbility::activate() {
  // A mark below 40 would make every step cost less than nothing; one off the 10-floor grid or
  // past the last floor is no mark the lamp ever had.
  // The effect was bought with the steps: a refused mark takes it along, and both start again
  // in the save too, so that steps bought later do not come on top of it.
  const std::optional<std::int32_t> mark = store_.readInt(HasUnlockCountSave, IntRange::nonNegative());
  if (mark && IsFloorMark(*mark)) {
    SetHasUnlockCount(*mark);
    if (auto stored = store_.readDouble(CurEffectSave, DoubleRange::nonNegative())) SetCurEffect(*stored);
  } else if (store_.exists(HasUnlockCountSave)) {
    log::info(fmt::format("魂灯存档无效({}),从未升级开始,总增益归0", mark ? std::to_string(*mark) : "无法读取"));
    SetHasUnlockCount(kFirstMark);
    SetCurEffect(0);
  } else if (auto stored = store_.readDouble(CurEffectSave, DoubleRange::nonNegative())) {
    SetCurEffect(*stored);
  }
}

void SoulLampAbility::destroy() { subscriptions_.clear(); }

}  // namespace lunhui
