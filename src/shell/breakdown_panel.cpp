/*
 * Builds the breakdown modal and keeps its two text columns current while it shows. A click bound
 * in create() calls Show(), which sets the title and starts the refresh; each refresh gets its
 * terms from TermsOf() and writes them as names and values. Hide() and destroy() both stop that
 * refresh. build() and link() must come before create(), which reads the built buttons and follows
 * the links to the sacrifice and sublimation systems for theirs.
 */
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

// A null button is skipped, so its breakdown simply has no link. The handler outlives this call,
// so it captures the kind by value; clicks_ holds the subscription until destroy().
void BreakdownPanel::bind(Button* button, Kind kind) {
  if (button != nullptr) clicks_.push_back(button->onClick().subscribe([this, kind] { Show(kind); }));
}

void BreakdownPanel::create() {
  bind(StatsBtn, Kind::Stats);
  bind(VictoryBtn, Kind::Victory);
  bind(links_.immo->GainBreakdownBtn, Kind::Sacrifice);
  bind(links_.sublimation->GainBreakdownBtn, Kind::Sublimation);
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

// The order of the terms is their order in the modal, for example health, attack, defense.
std::vector<Term> BreakdownPanel::TermsOf(Kind kind) const {
  switch (kind) {
    case Kind::Stats: {
      const Player& player = *links_.player;
      return {player.HealthOf<Term>(), player.AttackOf<Term>(), player.DefenseOf<Term>()};
    }
    case Kind::Victory: return {links_.battle->LevelGainBreakdown(), links_.battle->StoneDropBreakdown()};
    case Kind::Sacrifice: return {links_.immo->SacrificeGainBreakdown()};
    case Kind::Sublimation: return {links_.sublimation->SublimationGainBreakdown()};
  }
  return {};
}

// One column of names and one of values; the breakdowns apart by an empty line.
void BreakdownPanel::Refresh(Kind kind) {
  std::string names, values;
  for (const Term& term : TermsOf(kind)) {
    const BreakdownLines lines = linesOf(term);
    // Both columns get the same separator, so it shifts names and values equally. With two terms
    // it is added once, before the second, because names is still empty at the first.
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
