/*
 * Turns the combatants' current stats into label texts. The player's two texts pass through
 * write(), which remembers the last numbers and label and skips a rewrite when neither has
 * changed. While a CombatDisplayBatch is alive, the update methods only note the request, and
 * endBatch() carries it out when the depth returns to zero. The enemy's texts are written at once,
 * with no batching or comparison.
 */
#include "combat/combat_ui_system.h"

#include <charconv>
#include <cstring>
#include <utility>

#include "combat/enemy.h"
#include "combat/player.h"
#include "core/digital_conversion_tool.h"
#include "platform/float_chars.h"

namespace lunhui {

namespace {
std::string F(double value) { return DigitalConversionTool::FormatNumber(value); }

// The single-precision attack speed in the shortest general form (1, 1.5, 8).
std::string ShortestFloat(float value) {
  char buffer[32];
  auto [end, ec] = toChars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

std::string personalText(const std::array<double, 4>& n) {
  // Casting back to float keeps the speed short: 1.1f held as a double would otherwise print as
  // 1.100000023841858.
  return "生命值: " + F(n[0]) + "\n攻击: " + F(n[1]) + "\n防御: " + F(n[2]) +
         "\n攻速: " + ShortestFloat(static_cast<float>(n[3]));
}

std::string propertyText(const std::array<double, 4>& n) {
  return F(n[0]) + "\n" + F(n[1]) + "\n" + F(n[2]) + "\n" + F(n[3]);
}
}  // namespace

CombatUISystem::CombatUISystem() : personal_{.make = personalText}, property_{.make = propertyText} {}


void CombatUISystem::write(StatText& text, Label* label, const Numbers& numbers) {
  // The label is compared too, so the first write goes through even when all four numbers are zero
  // like the initial record. Comparing bytes lets a repeated NaN count as unchanged, which ==
  // would not.
  const bool shown = label == text.on && std::memcmp(numbers.data(), text.shown.data(), sizeof numbers) == 0;
  text.on = label;
  text.shown = numbers;
  if (!shown) label->setText(text.make(numbers));
}

void CombatUISystem::endBatch() {
  if (--batchDepth_ > 0) return;
  // The depth is already zero here, so these calls write instead of being noted again. exchange
  // clears each flag before its refresh runs.
  if (std::exchange(personalHeld_, false)) UpdatePersonalDetails();
  if (std::exchange(propertyHeld_, false)) {
    if (propertyHeldAs_) {
      UpdatePlayerProperty指定攻击和防御(propertyHeldAs_->first, propertyHeldAs_->second);
    } else {
      UpdatePlayerProperty();
    }
  }
}

// Inside a batch a refresh is noted and made once as the batch ends, from the stats as they are
// then (a shown attack and defence given by the caller are kept).
void CombatUISystem::UpdatePersonalDetails() {
  if (PersonalDetailsText == nullptr) return;
  if (batchDepth_ > 0) {
    personalHeld_ = true;
    return;
  }
  const double health = links_.player->Health(), attack = links_.player->Attack(), defense = links_.player->Defense();
  write(personal_, PersonalDetailsText, {health, attack, defense, links_.player->AttackSpeed()});
}

void CombatUISystem::UpdatePlayerProperty() {
  if (batchDepth_ > 0) {
    propertyHeld_ = true;
    // The latest request wins: this drops an attack and defence given earlier in the batch, and a
    // later call that gives them restores the fixed pair.
    propertyHeldAs_.reset();
    return;
  }
  UpdatePlayerProperty指定攻击和防御(links_.player->Attack(), links_.player->Defense());
}

void CombatUISystem::UpdatePlayerProperty指定攻击和防御(double attack, double defense) {
  if (PlayerProperty == nullptr) return;
  if (batchDepth_ > 0) {
    propertyHeld_ = true;
    propertyHeldAs_.emplace(attack, defense);
    return;
  }
  write(property_, PlayerProperty, {links_.player->Health(), attack, defense, links_.player->LifeLevel()});
}

void CombatUISystem::UpdateEnemyProperty() {
  if (EnemyProperty == nullptr) return;
  EnemyProperty->setText(F(links_.enemy->Health()) + "\n" + F(links_.enemy->Attack()) + "\n" + F(links_.enemy->Defense()) + "\n" +
                         F(links_.enemy->LifeLevel()));
}

void CombatUISystem::ChangeEnemyType(const std::string& text) {
  if (EnemyTypeText != nullptr) EnemyTypeText->setText(text);
}

void CombatUISystem::start() {
  UpdatePersonalDetails();
  UpdatePlayerProperty();
}

}  // namespace lunhui
