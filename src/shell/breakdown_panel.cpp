#include "shell/breakdown_panel.h"

#include "combat/battle_system.h"
#include "combat/player.h"
#include "prestige/immo_system.h"
#include "prestige/sublimation_system.h"

namespace lunhui {

namespace {
const char* titleOf(BreakdownPanel::Kind kind) {
  switch (kind) {
    case BreakdownPanel::Kind::Stats: return "属性来源";
    case BreakdownPanel::Kind::Victory: return "胜利收益";
    case BreakdownPanel::Kind::Sacrifice: return "献祭收益";
    case BreakdownPanel::Kind::Sublimation: return "升华收益";
  }
  return "";
}
}  // namespace

void BreakdownPanel::link(const Links& l) {
  battle_ = l.battle;
  player_ = l.player;
  immo_ = l.immo;
  sublimation_ = l.sublimation;
}

void BreakdownPanel::build(WidgetBuilder& b, const Pages& pages, const CombatModule::BattlePage& battlePage) {
  StatsBtn = &b.button("BreakdownPanel.StatsBtn", &battlePage.playerCard, "ⓘ 属性来源", Role::Info);
  VictoryBtn = &b.button("BreakdownPanel.VictoryBtn", &battlePage.enemyCard, "ⓘ 胜利收益", Role::Info);
  PanelUI = &b.modal("BreakdownPanel.PanelUI", &pages.top);
  Title = &b.heading("BreakdownPanel.Title", PanelUI);
  Panel& lines = b.panel("BreakdownPanel.Lines", PanelUI, Role::ListItem);
  Names = &b.label("BreakdownPanel.Names", &lines, "", Role::StatNames);
  Values = &b.label("BreakdownPanel.Values", &lines, "", Role::StatValues);
  close_ = &b.button("BreakdownPanel.Close", PanelUI, "关闭", Role::Dismiss);
}

void BreakdownPanel::bind(Button* button, Kind kind) {
  if (button != nullptr) clicks_.push_back(button->onClick().subscribe([this, kind] { Show(kind); }));
}

void BreakdownPanel::create() {
  bind(StatsBtn, Kind::Stats);
  bind(VictoryBtn, Kind::Victory);
  if (immo_ != nullptr) bind(immo_->GainBreakdownBtn, Kind::Sacrifice);
  if (sublimation_ != nullptr) bind(sublimation_->GainBreakdownBtn, Kind::Sublimation);
  if (close_ != nullptr) clicks_.push_back(close_->onClick().subscribe([this] { Hide(); }));
}

void BreakdownPanel::destroy() {
  refresh_.stop();
  clicks_.clear();
}

void BreakdownPanel::Show(Kind kind) {
  Title->setText(titleOf(kind));
  PanelUI->setVisible(true);
  refresh_.start([this, kind] { Refresh(kind); });
}

void BreakdownPanel::Hide() {
  refresh_.stop();
  PanelUI->setVisible(false);
}

std::vector<Term> BreakdownPanel::TermsOf(Kind kind) const {
  switch (kind) {
    case Kind::Stats: return {player_->HealthOf<Term>(), player_->AttackOf<Term>(), player_->DefenseOf<Term>()};
    case Kind::Victory: return {battle_->LevelGainBreakdown(), battle_->StoneDropBreakdown()};
    case Kind::Sacrifice: return {immo_->SacrificeGainBreakdown()};
    case Kind::Sublimation: return {sublimation_->SublimationGainBreakdown()};
  }
  return {};
}

// One column of names and one of values; the breakdowns apart by an empty line.
void BreakdownPanel::Refresh(Kind kind) {
  std::string names, values;
  for (const Term& term : TermsOf(kind)) {
    const BreakdownLines lines = linesOf(term);
    if (!names.empty()) {
      names += "\n\n";
      values += "\n\n";
    }
    names += lines.names;
    values += lines.values;
  }
  Names->setText(names);
  Values->setText(values);
}

}  // namespace lunhui
