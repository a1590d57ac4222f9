#include "combat/combat_ui_system.h"

#include <charconv>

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

void CombatUISystem::UpdatePersonalDetails() {
  if (PersonalDetailsText == nullptr || player == nullptr) return;
  PersonalDetailsText->setText("生命值: " + F(player->Health()) + "\n攻击: " + F(player->Attack()) +
                               "\n防御: " + F(player->Defense()) + "\n攻速: " + ShortestFloat(player->AttackSpeed()));
}

void CombatUISystem::UpdatePlayerProperty() {
  if (player == nullptr) return;
  UpdatePlayerProperty指定攻击和防御(player->Attack(), player->Defense());
}

void CombatUISystem::UpdatePlayerProperty指定攻击和防御(double attack, double defense) {
  if (PlayerProperty == nullptr || player == nullptr) return;
  PlayerProperty->setText(F(player->Health()) + "\n" + F(attack) + "\n" + F(defense) + "\n" + F(player->LifeLevel()));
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
