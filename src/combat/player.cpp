/*
 * Holds the player's level, soul rank, life level and equipped pieces, and paces the player's
 * attacks. The links must be set before create(), which gives the start values and subscribes to
 * both prestige resets; activate() then lays the saved values over them. Later level changes go
 * through SetCharacterRank(), which also stores them, and the end of a life can turn the level
 * into the soul rank.
 */
#include "combat/player.h"

#include <algorithm>

#include "combat/battle_system.h"
#include "combat/combat_ui_system.h"
#include "core/digital_conversion_tool.h"
#include "platform/finite_number.h"

namespace lunhui {

namespace {
constexpr double kImmoSoulRank = 1e12;  // the soul rank from which a sacrifice is possible
// Keeps the result that a float 0.01 gives; a double 0.01 would shift the last digits.
constexpr double kSingleCentAsDouble = 0.009999999776482582;  // 0.01f widened
}  // namespace

void Player::SetSoulRank(double value) {
  soulRank = value;
  EnableImmoButtonAt(value);
}

// Only ever switches the button on: below the threshold it leaves the button as it is.
void Player::EnableImmoButtonAt(double soul) {
  if (soul < kImmoSoulRank) return;
  if (Button* button = links_.combatant.immo->SacrificeButton()) button->setInteractable(true);
}

double Player::SoulGrowth() const {
  const double s = links_.recurrentSystem->TotalSoulRankGrouth();
  const double m = links_.recurrentSystem->RecurrentPowerFactor();
  return s * m;
}

double Player::BasicHealth() const { return BasicHealthOf<double>(); }

double Player::BasicAttack() const { return BasicAttackOf<double>(); }

double Player::BasicDefense() const { return BasicDefenseOf<double>(); }

double Player::Health() const { return HealthOf<double>(); }

float Player::AttackSpeed() {
  const double fromBosses = static_cast<double>(BOSSGetAttackSpeed + 1.0f);
  const double fromSoul = links_.soulMove->IsUnlock() ? links_.combatant.immo->SoulPrototype() * kSingleCentAsDouble : 0.0;
  // With a boss bonus of 1 and a soul prototype of 1000 while soulMove is unlocked, a is about 12:
  // the returned speed stops at 8 and the 4 above it become 0.5, shown as 50%.
  const double a = fromBosses + fromSoul;
  ExtraAttackSPeedAdd = a > 8 ? (a - 8) * 0.125 : 0;
  if (ExtraAttackSpeedAddText != nullptr)
    ExtraAttackSpeedAddText->setText("(上限8,溢出攻速对伤害x" +
                                     DigitalConversionTool::FormatNumberWithCombatRank(ExtraAttackSPeedAdd * 100) + "%)");
  return static_cast<float>(std::min(a, 8.0));
}

double Player::TotalRank() const { return saturated(Rank() + SoulRank()); }

void Player::SetLifeLevel(double value) {
  lifeLevel = finiteStep(lifeLevel, value);
  links_.battleSystem->Reset生命层次反减伤值();
  store_.writeDouble("LifeLevel", lifeLevel);
}

namespace {
// The equipped piece's flat and percentage bonus, fixed at the moment it is equipped.
void Equip(CombatElement& element, const Equipment* piece, double value, double percentage) {
  if (piece == nullptr) {
    element.a1装备额外属性值 = 0;
    element.c1装备基础属性百分比 = 0;
    return;
  }
  const double own = static_cast<double>(piece->Own);
  // Both bonuses grow with the copies owned: value 10, percentage 2, strengthening 0.5 and 4
  // copies give 60 flat and the fraction 0.12. A later change to the piece counts only once its
  // setter runs again.
  element.a1装备额外属性值 = value * (1 + piece->强化幅度) * own;
  element.c1装备基础属性百分比 = percentage * (1 + piece->强化幅度) * own / 100;
}
}  // namespace

void Player::SetCurWeapon(const Weapon* weapon) {
  curWeapon = weapon;
  Equip(AttackElement, weapon, weapon ? weapon->ATKValue : 0, weapon ? weapon->ATKPercentage : 0);
}

void Player::SetCurArmor(const Armor* armor) {
  curArmor = armor;
  Equip(DefenseElement, armor, armor ? armor->DefenseValue : 0, armor ? armor->DefensePercentage : 0);
}

void Player::UpdatePlayerProperty() {
  if (LifetimeShow != nullptr) LifetimeShow->setText("寿命:" + std::to_string(Lifetime));
  if (RankShow != nullptr)
    RankShow->setText("等级:" + DigitalConversionTool::FormatNumber(TotalRank()) + "(当前" +
                      DigitalConversionTool::FormatNumber(Rank()) + "+灵魂" +
                      DigitalConversionTool::FormatNumber(SoulRank()) + ")");
}

// The comparison must come before StartNewLife(), which overwrites the level with 1. A life ending
// at 500 against a soul rank of 300 makes it 500; one ending at 200 leaves 300.
void Player::SettlementSoulRank() {
  if (rank > soulRank) {
    soulRank = rank;
    EnableImmoButtonAt(soulRank);
    store_.writeDouble(SoulRankSaveUsed, soulRank);
  }
  StartNewLife();
}

void Player::SetCharacterRank(double setRank) {
  rank = finiteStep(rank, setRank);
  store_.writeDouble(CurRankSaveUsed, rank);
}

void Player::RankIncrease(double increase) { SetCharacterRank(rank + increase); }

void Player::StartNewLife() { SetCharacterRank(1); }

void Player::create() {
  rank = 1;
  lifeLevel = 1;
  curWeapon = nullptr;
  curArmor = nullptr;
  HealthElement = AttackElement = DefenseElement = CombatElement{};
  onImmo_ = links_.combatant.immo->OnImmo.subscribe(ImmoPhase::Reset, [this] { OnImmo(); });
  onSublimation_ = links_.sublimation->OnSublimation.subscribe(SublimationPhase::Reset, [this] { OnSublimation(); });
}

void Player::activate() {
  if (auto soul = store_.readDouble(SoulRankSaveUsed, DoubleRange::nonNegative())) {
    soulRank = *soul;
    EnableImmoButtonAt(soulRank);
  }
  // Goes through SetLifeLevel() so that the battle system's value is reset too; an empty read
  // keeps the 1 from create().
  if (auto life = store_.readDouble("LifeLevel", DoubleRange::nonNegative())) SetLifeLevel(*life);
  // A life starts at level 1 and only climbs.
  if (auto current = store_.readDouble(CurRankSaveUsed, DoubleRange::atLeast(1))) rank = *current;
  UpdatePlayerProperty();
}

void Player::destroy() {
  onImmo_.reset();
  onSublimation_.reset();
}

void Player::showNumbers() {
  UpdatePlayerProperty();
  AttackSpeed();  // writes the overflow text
}

void Player::RefreshCombatDisplay() {
  links_.combatUI->UpdatePersonalDetails();
  links_.combatUI->UpdatePlayerProperty();
}

void Player::OnImmo() {
  SetCurWeapon(nullptr);
  SetCurArmor(nullptr);
  soulRank = 1;
  store_.writeDouble(SoulRankSaveUsed, 1);
  StartNewLife();
  UpdatePlayerProperty();
  RefreshCombatDisplay();
}

void Player::OnSublimation() {
  SetLifeLevel(links_.autoSublimation->IsUnlock() ? 30000 : 1);
  UpdatePlayerProperty();
  RefreshCombatDisplay();
}

Routine Player::WaitToAttack() { return PlayerAttackLoop(this); }

Routine Player::PlayerAttackLoop(Player* self) {
  // Read once, so a speed gained during the loop waits for the next one, while CombatSpeed() is
  // read before each wait: 2 attacks per second at combat speed 2 wait 0.25 s.
  const float speed = self->AttackSpeed();
  self->CombatCtl = true;
  while (self->CombatCtl) {
    co_await RealSeconds{1.0f / speed / self->CombatSpeed()};
    // The flag may have been cleared during the wait.
    if (self->CombatCtl) self->combatant().attackEvent->Broadcast();
  }
}

}  // namespace lunhui
