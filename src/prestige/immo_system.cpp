#include "prestige/immo_system.h"

#include <cmath>
#include <string>

#include "combat/combat_ui_system.h"
#include "core/digital_conversion_tool.h"
#include "platform/finite_number.h"

namespace lunhui {

void ImmoSystem::SetHasImmo(bool value) {
  hasImmo = value;
  store_.writeBool(HasImmoSaveName, hasImmo);
}

void ImmoSystem::SetSoulPrototype(double value) {
  soulPrototype = finiteStep(soulPrototype, value);
  store_.writeDouble(SoulPrototypeSaveName, soulPrototype);
  ShowSoulPrototype();
  const CombatDisplayBatch batch(*links_.combatUI);
  OnSoulPrototypeChange.invoke();
}

double ImmoSystem::TotalExpBonus() const {
  return ExpBonusActive() ? FixedExpBonus + soulPrototype * SoulPrototypeExpBonus : 1.0;
}

void ImmoSystem::ShowSoulPrototype() {
  if (SoulPrototypeCountText == nullptr) return;
  const double efficiency = ExpBonusActive() ? (FixedExpBonus + soulPrototype * SoulPrototypeExpBonus) * 100 : 100;
  SoulPrototypeCountText->setText("灵魂原型: " + DigitalConversionTool::FormatNumberWithEquip(soulPrototype) +
                                  "\n当前效果:等级获取效率X" + DigitalConversionTool::FormatNumberWithEquip(efficiency) +
                                  "%");
}

double ImmoSystem::SacrificeGain() const { return SacrificeGainOf<double>(); }

void ImmoSystem::BeginSacrifice() {
  SetHasImmo(true);
  if (ImmoBtn != nullptr) ImmoBtn->setInteractable(false);
}

void ImmoSystem::ExecuteImmo() {
  const CombatDisplayBatch batch(*links_.combatUI);
  BeginSacrifice();
  OnImmo.invoke();
  // The gain is counted after the resets, from what soul strengthening holds by then.
  SetSoulPrototype(soulPrototype + SacrificeGain());
}

void ImmoSystem::ExecuteRetroImmo() {
  const CombatDisplayBatch batch(*links_.combatUI);
  BeginSacrifice();
  SetSoulPrototype(0);
  OnImmo.invoke();
}

void ImmoSystem::CanImmo() {
  if (ImmoBtn != nullptr) ImmoBtn->setInteractable(true);
}

void ImmoSystem::create() {
  hasImmo = false;
  if (ImmoBtn != nullptr) click_ = ImmoBtn->onClick().subscribe([this] { ImmoPress.press([this] { ExecuteImmo(); }); });
}

void ImmoSystem::activate() {
  if (auto stored = store_.readBool(HasImmoSaveName)) SetHasImmo(*stored);
  // A save text can be edited by hand before it is imported. A soul prototype that is not a
  // finite count would turn every later level gain into nonsense for good, so it is refused.
  if (auto stored = store_.readDouble(SoulPrototypeSaveName, DoubleRange::nonNegative())) SetSoulPrototype(*stored);
}

void ImmoSystem::start() {
  ShowSoulPrototype();
  OnSoulPrototypeChange.invoke();
}

void ImmoSystem::destroy() {
  click_.reset();
}

}  // namespace lunhui
