#include "prestige/recurrent_system.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "combat/character.h"
#include "combat/combat_ui_system.h"
#include "combat/player.h"
#include "core/digital_conversion_tool.h"
#include "platform/finite_number.h"

namespace lunhui {

namespace {

constexpr const char* kUpgradeCountKey = "UpgradeCount";
constexpr const char* kRecurrentNumberKey = "RecurrentNumber";
constexpr const char* kTotalFinalDamageAdditionKey = "TotalFinalDamageAddition";
constexpr const char* kTotalSoulRankGrouthKey = "TotalSoulRankGrouth";

// Labels are optional: a test or a trimmed screen may leave some of them unwired.
void show(Label* label, std::string text) {
  if (label != nullptr) label->setText(std::move(text));
}

std::string number(double value) { return DigitalConversionTool::FormatNumber(value); }

}  // namespace

// --- Properties ---

void RecurrentSystem::SetTotalFinalDamageAddition(double value) {
  totalFinalDamageAddition = finiteStep(totalFinalDamageAddition, value);
  store_.writeDouble(kTotalFinalDamageAdditionKey, totalFinalDamageAddition);
}

void RecurrentSystem::SetTotalSoulRankGrouth(double value) {
  totalSoulRankGrouth = finiteStep(totalSoulRankGrouth, value);
  store_.writeDouble(kTotalSoulRankGrouthKey, totalSoulRankGrouth);
}

void RecurrentSystem::SetUpgradeCount(std::int32_t value) {
  upgradeCount = value;
  RecountPrice();
  show(CurPriceText, number(curPrice));
  show(LVText, "LV" + std::to_string(upgradeCount));
  store_.writeInt(kUpgradeCountKey, upgradeCount);
}

void RecurrentSystem::SetRecurrentNumber(double value) {
  recurrentNumber = finiteStep(recurrentNumber, value);
  store_.writeDouble(kRecurrentNumberKey, recurrentNumber);
  show(RecurrentNumberText, "轮回点: " + number(recurrentNumber));
}

void RecurrentSystem::RecountPrice() {
  // The rate is a single-precision tunable; widening it before the power keeps the prices
  // identical on every platform (1.5f is exact, other rates are not).
  const double raw = UpgradeBasicPrice * std::pow(static_cast<double>(PriceGrouthRate), upgradeCount);
  curPrice = RoundHalfEven(raw, 1);
}

double RecurrentSystem::RecurrentPowerFactor() const {
  return links_.recurrentPower->IsUnlock() ? 1 + upgradeCount / 100.0 : 1.0;
}

// --- The upgrade shop ---

bool RecurrentSystem::CanBuyNextLevel() const {
  // Equal points buy nothing. The level cannot pass the largest 32-bit value (the stored type).
  return recurrentNumber > curPrice && upgradeCount < std::numeric_limits<std::int32_t>::max();
}

void RecurrentSystem::UpgradeRecurrentSystem() {
  if (!CanBuyNextLevel()) return;
  BuyOneLevel();
  ShowUpgradeEffects();
}

void RecurrentSystem::UpgradeMaxRecurrentSystem() {
  if (!CanBuyNextLevel()) return;
  while (CanBuyNextLevel()) BuyOneLevel();
  ShowUpgradeEffects();
}

void RecurrentSystem::BuyOneLevel() {
  SetRecurrentNumber(recurrentNumber - curPrice);
  SetUpgradeCount(upgradeCount + 1);
}

// With 轮回增幅 unlocked the level also amplifies the totals shown.
void RecurrentSystem::ShowUpgradeEffects() {
  UpdateRecurrentPowerCureffectText();
  UpdateCurEffectText();
  if (links_.recurrentPower->IsUnlock()) UpdateRecurrentUI();
}

// --- Reincarnation ---

void RecurrentSystem::ProcessRecurrent() {
  BeforeRecurrent.invoke();
  // The totals are written past their setters on purpose: a reincarnation refreshes only the
  // totals' own label, below.
  totalFinalDamageAddition = finiteStep(totalFinalDamageAddition, totalFinalDamageAddition + FinalDamageAdditionPerCount * upgradeCount);
  store_.writeDouble(kTotalFinalDamageAdditionKey, totalFinalDamageAddition);
  totalSoulRankGrouth = finiteStep(totalSoulRankGrouth, totalSoulRankGrouth + SoulRankGrouthPerCount * upgradeCount);
  store_.writeDouble(kTotalSoulRankGrouthKey, totalSoulRankGrouth);

  const double gain = RecurrentGain();
  if (gain > 0) SetRecurrentNumber(recurrentNumber + gain);

  UpdateRecurrentUI();
  OnRecurrent.invoke();
}

// Only the level climbed beyond the best earlier life (the soul rank) earns points.
double RecurrentSystem::RecurrentGain() const {
  const double gain = links_.player->Rank() - links_.player->SoulRank();
  return gain > 0 ? gain : 0.0;
}

// --- Labels ---

void RecurrentSystem::UpdateRecurrentPowerCureffectText() {
  const std::int32_t amplification = links_.recurrentPower->IsUnlock() ? upgradeCount : 0;
  show(RecurrentPowerCurEffectText, "已获得加成增幅" + std::to_string(amplification) + "%");
}

void RecurrentSystem::UpdateCurEffectText() {
  show(CurEffectText, "灵魂等级成长性+" + number(SoulRankGrouthPerCount * upgradeCount) + "%\n最终伤害结算+" +
                          number(FinalDamageAdditionPerCount * upgradeCount) + "%" + "\n   (每次轮回)");
}

void RecurrentSystem::UpdateRecurrentUI() {
  const double m = RecurrentPowerFactor();
  show(RecurrentedAdditionText, std::string("已获得加成:") + "\n灵魂等级 属性成长+" +
                                    number(totalSoulRankGrouth * m) + "%" + "\n最终伤害结算+" +
                                    number(totalFinalDamageAddition * m) + "%");
}

// --- Deeper resets ---

void RecurrentSystem::OnImmo() {
  totalFinalDamageAddition = 0;
  store_.writeDouble(kTotalFinalDamageAdditionKey, 0.0);
  totalSoulRankGrouth = 0;
  store_.writeDouble(kTotalSoulRankGrouthKey, 0.0);

  UpdateRecurrentUI();
  links_.combatUI->UpdatePersonalDetails();
  links_.combatUI->UpdatePlayerProperty();
  // The sacrifice grants its soul prototype only after this handler returns, so the
  // RecurrentPower ability's unlock state is read one fixed step later.
  after(loop().fixedStep(), Clock::Real, [this] { UpdateRecurrentPowerCureffectText(); });
  UpdateCurEffectText();
}

void RecurrentSystem::OnSublimation() {
  SetUpgradeCount(0);
  SetRecurrentNumber(0);
  UpdateRecurrentPowerCureffectText();
  UpdateCurEffectText();
  UpdateRecurrentUI();
}

// --- Lifecycle ---

void RecurrentSystem::create() {
  if (UpgradeBtn != nullptr) subscriptions_.push_back(UpgradeBtn->onClick().subscribe([this] { UpgradeRecurrentSystem(); }));
  subscriptions_.push_back(links_.immo->OnImmo.subscribe(ImmoPhase::Reset, [this] { OnImmo(); }));
  subscriptions_.push_back(links_.sublimation->OnSublimation.subscribe(SublimationPhase::Reset, [this] { OnSublimation(); }));
  recurrentNumber = 0;
  upgradeCount = 0;
  totalFinalDamageAddition = 0;
  totalSoulRankGrouth = 0;
}

void RecurrentSystem::activate() {
  // The level, the points and both totals only count up from 0.
  if (auto level = store_.readInt(kUpgradeCountKey, IntRange::nonNegative())) SetUpgradeCount(*level);
  if (auto points = store_.readDouble(kRecurrentNumberKey, DoubleRange::nonNegative())) SetRecurrentNumber(*points);
  // The stored totals are added to the fields (zero after the creation step), and the sum is
  // written back at once, so the store always holds what the fields hold.
  if (auto stored = store_.readDouble(kTotalFinalDamageAdditionKey, DoubleRange::nonNegative())) {
    totalFinalDamageAddition += *stored;
    store_.writeDouble(kTotalFinalDamageAdditionKey, totalFinalDamageAddition);
  }
  if (auto stored = store_.readDouble(kTotalSoulRankGrouthKey, DoubleRange::nonNegative())) {
    totalSoulRankGrouth += *stored;
    store_.writeDouble(kTotalSoulRankGrouthKey, totalSoulRankGrouth);
  }
  RecountPrice();
}

void RecurrentSystem::start() {
  show(CurPriceText, number(curPrice));
  UpdateRecurrentPowerCureffectText();
  UpdateCurEffectText();
  UpdateRecurrentUI();
}

void RecurrentSystem::showNumbers() {
  show(RecurrentNumberText, "轮回点: " + number(recurrentNumber));
  show(CurPriceText, number(curPrice));
  UpdateCurEffectText();
  UpdateRecurrentUI();
}

void RecurrentSystem::destroy() {
  subscriptions_.clear();
  loop().forget(this);  // the pending label refresh of a sacrifice must not outlive the screen
}

}  // namespace lunhui
