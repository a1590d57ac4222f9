/*
 * Fills the stat popups at the moment of a press and keeps the rank tip in step with sacrifices.
 */
#include "shell/stat_panels.h"

#include "combat/enemy.h"
#include "combat/player.h"
#include "core/digital_conversion_tool.h"

namespace lunhui {

namespace {
std::string F(double value) { return DigitalConversionTool::FormatNumber(value); }
}  // namespace

void EnemyPropertyShow::PressDown() {
  // The text is a snapshot: it is composed once per press and does not follow the stats while the
  // figure is held.
  DetailText->setText("生命值: " + F(enemy->Health()) + "\n攻击: " + F(enemy->Attack()) + "\n防御: " +
                      F(enemy->Defense()) + "\n攻速: " + F(static_cast<double>(enemy->AttackSpeed)));
  PropertyUI->setVisible(true);
}

void PlayerPorpertyShow::PressDown() {
  DetailText->setText(F(player->Health()) + "\n" + F(player->Attack()) + "\n" + F(player->Defense()));
  PropertyUI->setVisible(true);
}

void RankTipsText::create() {
  // Listens in the Show phase of OnImmo, and Refresh asks HasImmo again instead of assuming the
  // answer.
  onImmo_ = immoSystem->OnImmo.subscribe(ImmoPhase::Show, [this] { Refresh(); });
}

void RankTipsText::destroy() {
  onImmo_.reset();
}

}  // namespace lunhui
