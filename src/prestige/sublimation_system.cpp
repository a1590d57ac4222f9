#include "prestige/sublimation_system.h"

#include <cmath>
#include <string>

#include "combat/battle_system.h"
#include "combat/combat_ui_system.h"
#include "core/digital_conversion_tool.h"
#include "platform/finite_number.h"
#include "platform/log.h"

namespace lunhui {

void SublimationSystem::SetSoulSPAR(double value) {
  soulSPAR = finiteStep(soulSPAR, value);
  store_.writeDouble(SoulSPARSaveName, soulSPAR);
  OnSoulSPARChange.invoke();
  ShowAdditionDetails();
}

double SublimationSystem::SublimationGain() const { return SublimationGainOf<double>(); }

void SublimationSystem::ExecuteSublimation() {
  const CombatDisplayBatch batch(*links_.combatUI);
  BeforeSublimation.invoke();
  hasSublimation = true;
  store_.writeBool(HasSublimationSaveName, true);
  // The sacrifice runs before the crystals grow: its resets and the sacrifice abilities see
  // 0 soul prototype and the old crystal count.
  links_.immo->ExecuteRetroImmo();
  if (SublimationBtn != nullptr) SublimationBtn->setInteractable(false);
  SetSoulSPAR(soulSPAR + SublimationGain());
  OnSublimation.invoke();
  // A subscriber may have grown the life-level addition.
  ShowAdditionDetails();
}

void SublimationSystem::ShowAdditionDetails() {
  if (AdditionDetails == nullptr) return;
  auto format = DigitalConversionTool::FormatNumberWithCombatRank;
  const std::string percent = format((soulSPAR + 1) * 100) + "%";
  AdditionDetails->setText("灵魂结晶: " + format(soulSPAR) + "\n当前血量增益:" + percent + "\n当前灵魂原型获取效率:" +
                           percent + "\n生命层次获取效率:" + format((links_.ladderBoss->LifeLevelAddition() + 1) * 100) + "%");
}

void SublimationSystem::create() {
  hasSublimation = false;
  if (SublimationBtn != nullptr)
    click_ = SublimationBtn->onClick().subscribe([this] { SublimationPress.press([this] { ExecuteSublimation(); }); });
}

void SublimationSystem::activate() {
  if (auto stored = store_.readBool(HasSublimationSaveName)) hasSublimation = *stored;
  // The crystals are loaded here already, without a notification: the combatant's health, the
  // combat controller's offline settlement and rank recount and the instant-kill unlock read
  // them in start steps that may run before this controller's.
  crystalsStored_ = false;
  if (auto stored = store_.readDouble(SoulSPARSaveName, DoubleRange::nonNegative())) {
    soulSPAR = *stored;
    crystalsStored_ = true;
  }
  links_.soulStrengtheningItem1->CheckUnlock();
  links_.soulStrengtheningItem2->CheckUnlock();
}

void SublimationSystem::start() {
  // The stored crystals, read once in the activation step, go through the setter now.
  if (crystalsStored_) SetSoulSPAR(soulSPAR);
  ShowAdditionDetails();
  // Every sublimation ability shows its state, even when nothing was stored.
  OnSoulSPARChange.invoke();
  // Several rank limits depend on sublimation abilities.
  links_.battleSystem->ReCountBattleRankS上限();
}

void SublimationSystem::destroy() { click_.reset(); }

}  // namespace lunhui
