#include "combat/combat_ui_system.h"

#include <charconv>
#include <cstring>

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
}  // namespace

bool CombatUISystem::ShownNumbers::showing(const Label* label, const std::array<double, 4>& now) {
  const bool same = label == on && std::memcmp(values.data(), now.data(), sizeof values) == 0;
  on = label;
  values = now;
  return same;
}

void CombatUISystem::UpdatePersonalDetails() {
  if (PersonalDetailsText == nullptr || player == nullptr) return;
  const double health = player->Health(), attack = player->Attack(), defense = player->Defense();
  const float speed = player->AttackSpeed();
  if (personalShown_.showing(PersonalDetailsText, {health, attack, defense, speed})) return;
  PersonalDetailsText->setText("生命值: " + F(health) + "\n攻击: " + F(attack) + "\n防御: " + F(defense) +
                               "\n攻速: " + ShortestFloat(speed));
}

void CombatUISystem::UpdatePlayerProperty() {
  if (player == nullptr) return;
  UpdatePlayerProperty指定攻击和防御(player->Attack(), player->Defense());
}

void CombatUISystem::UpdatePlayerProperty指定攻击和防御(double attack, double defense) {
  if (PlayerProperty == nullptr || player == nullptr) return;
  const double health = player->Health(), lifeLevel = player->LifeLevel();
  if (propertyShown_.showing(PlayerProperty, {health, attack, defense, lifeLevel})) return;
  PlayerProperty->setText(F(health) + "\n" + F(attack) + "\n" + F(defense) + "\n" + F(lifeLevel));
}

void CombatUISystem::UpdateEnemyProperty() {
  if (EnemyProperty == nullptr || enemy == nullptr) return;
  EnemyProperty->setText(F(enemy->Health()) + "\n" + F(enemy->Attack()) + "\n" + F(enemy->Defense()) + "\n" +
                         F(enemy->LifeLevel()));
}

void CombatUISystem::ChangeEnemyType(const std::string& text) {
  if (EnemyTypeText != nullptr) EnemyTypeText->setText(text);
}

void CombatUISystem::start() {
  UpdatePersonalDetails();
  UpdatePlayerProperty();
}

}  // namespace lunhui
