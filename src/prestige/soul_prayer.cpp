#include "prestige/soul_prayer.h"

#include <cmath>
#include <optional>
#include <fmt/format.h>

#include "core/digital_conversion_tool.h"
#include "platform/finite_number.h"
#include "platform/log.h"

namespace lunhui {

namespace {

// What the load-time correction leaves of a save whose prayer level outgrew its limit.
constexpr double kCorrectedLifeLevelAddition = 1500;
constexpr double kCorrectedSoulSPAR = 150;
// Prayer levels from which each sublimation raises the limit, and from which it raises it more.
constexpr double kSublimationLimitLevel = 40000;
constexpr double kSublimationLimitLevel2 = 75000;

}  // namespace

double SublimationAbility_SoulPrayer::LevelLimit() const {
  const double c = Floor();
  return std::trunc(c * (c + 1) * 0.5) + 100 * c + UpLimitForSublimate;
}

void SublimationAbility_SoulPrayer::SetCurLv(double value) {
  curLv = finiteStep(curLv, value);
  ShowLevel();
  store_.writeDouble(CurLvSave, curLv);
}

void SublimationAbility_SoulPrayer::ShowLevel() {
  if (AbiliatyLvText != nullptr) AbiliatyLvText->setText("灵魂祈求\nLV" + DigitalConversionTool::FormatNumberWithCombatRank(curLv));
  if (UseEffectText != nullptr)
    UseEffectText->setText("祈求效果\n升华收益+" + DigitalConversionTool::FormatNumberWithEquip(UseEffect()) + "倍");
  if (ConsumeText != nullptr)
    ConsumeText->setText("祈求\n消耗:" + DigitalConversionTool::FormatNumberWithEquip(ConsumeCount()) + "灵魂结晶");
}

void SublimationAbility_SoulPrayer::SetCurEffect(double value) {
  curEffect = finiteStep(curEffect, value);
  ShowEffect();
  store_.writeDouble(CurEffectSave, curEffect);
}

void SublimationAbility_SoulPrayer::ShowEffect() {
  if (TotalEffectText != nullptr)
    TotalEffectText->setText("总增益:\n+" + DigitalConversionTool::FormatNumberWithEquip(curEffect) + "倍");
}

bool SublimationAbility_SoulPrayer::CanPray() const {
  return links_.sublimation->SoulSPAR() >= ConsumeCount() + kReserve && curLv < LevelLimit();
}

std::string SublimationAbility_SoulPrayer::WhyNotPray() const {
  if (!(curLv < LevelLimit())) return "祈求已到当前等级上限";
  return "灵魂结晶不足：需要" + DigitalConversionTool::FormatNumber(ConsumeCount() + kReserve) + "(含保留" +
         DigitalConversionTool::FormatNumber(kReserve) + ")，现有" +
         DigitalConversionTool::FormatNumber(links_.sublimation->SoulSPAR());
}

void SublimationAbility_SoulPrayer::UpgradeBtnEvent() {
  curLevelLimit = LevelLimit();
  double soulSPAR = links_.sublimation->SoulSPAR();
  if (CanPray()) {
    if (curLv > kJumpAbove) {
      // The sum of the effects of every skipped level, without crystals.
      const double d = curLevelLimit - curLv;
      curEffect += d * (d + 1) * 0.5 + curLv * d;
      curLv = curLevelLimit;
    } else {
      upCount = 0;
      Upgrade(soulSPAR);
    }
  }
  // Labels, keys and the crystal count are written once per press, whatever it bought.
  SetCurLv(curLv);
  SetCurEffect(curEffect);
  links_.sublimation->SetSoulSPAR(soulSPAR);
}

void SublimationAbility_SoulPrayer::Upgrade(double& soulSPAR) {
  for (;;) {
    const double next = curLv + 1;
    curEffect += next;
    soulSPAR -= Cost(curLv);
    curLv = next;
    ++upCount;
    if (upCount >= kLevelsPerPress || next >= curLevelLimit) return;
    if (soulSPAR < Cost(next) + kReserve) return;
  }
}

void SublimationAbility_SoulPrayer::OnSublimation() {
  if (curLv < kSublimationLimitLevel) return;
  const double floor = Floor();
  const double m = curLv >= kSublimationLimitLevel2 ? floor / 100 + 1 : 1;
  UpLimitForSublimate = finiteStep(UpLimitForSublimate, UpLimitForSublimate + std::trunc(m * floor / 10));
  store_.writeDouble(UpLimitForSublimateSave, UpLimitForSublimate);
}

void SublimationAbility_SoulPrayer::CorrectLoadedLevel() {
  if (!(curLv > curLevelLimit && curLv > CorrectionToleranceLevel)) return;
  log::info(fmt::format("灵魂祈求等级{}超出上限{},已修正", curLv, curLevelLimit));
  SetCurLv(curLevelLimit);
  SetCurEffect(curLv + curLevelLimit * (curLevelLimit + 1) * 0.5);
  links_.ladderBoss->SetLifeLevelAddition(kCorrectedLifeLevelAddition);
  links_.sublimation->SetSoulSPAR(kCorrectedSoulSPAR);
}

void SublimationAbility_SoulPrayer::create() {
  curLv = 0;
  curEffect = 0;
  ShowLevel();
  ShowEffect();
  if (UpgradeBtn != nullptr) click_ = UpgradeBtn->onClick().subscribe([this] { UpgradeBtnEvent(); });
  sublimation_ = links_.sublimation->OnSublimation.subscribe(SublimationPhase::Grow, [this] { OnSublimation(); });
}

void SublimationAbility_SoulPrayer::activate() {
  // A level below 0, not whole or not finite would make the costs negative or the loop endless.
  // The effect was bought with the levels: a refused level takes it along, and both start
  // again from 0 in the save too, so that levels bought later do not come on top of it.
  const std::optional<double> level = store_.readDouble(CurLvSave, DoubleRange::nonNegative());
  if (level && std::trunc(*level) == *level) {
    SetCurLv(*level);
    if (auto stored = store_.readDouble(CurEffectSave, DoubleRange::nonNegative())) SetCurEffect(*stored);
  } else if (store_.exists(CurLvSave)) {
    log::info(fmt::format("灵魂祈求等级存档无效({}),等级与总增益从0开始", level ? fmt::format("{}", *level) : "无法读取"));
    SetCurLv(0);
    SetCurEffect(0);
  } else if (auto stored = store_.readDouble(CurEffectSave, DoubleRange::nonNegative())) {
    SetCurEffect(*stored);
  }
  if (auto stored = store_.readDouble(UpLimitForSublimateSave, DoubleRange::nonNegative())) UpLimitForSublimate = *stored;
  // Reads the soul lamp boss's floor: the boss has loaded it in its own activation step, which
  // comes earlier in the screen order.
  curLevelLimit = LevelLimit();
  CorrectLoadedLevel();
}

void SublimationAbility_SoulPrayer::destroy() {
  click_.reset();
  sublimation_.reset();
}

}  // namespace lunhui
