#pragma once
// Where a headline number comes from. A small ⓘ beside the number opens one modal that lists the
// factors the game multiplies and adds to make it, each with its name and value, under the result:
// the player's stats (the player card), what a victory brings (the enemy card), the soul
// prototype of a sacrifice now and the crystals of a sublimation now. The factors come from the
// formulas the game counts its numbers with; they are counted only while the modal shows, ten
// times a second of real time.
#include <string>
#include <vector>

#include "combat/combat_module.h"
#include "core/breakdown.h"
#include "core/component.h"
#include "core/cue_refresh.h"
#include "core/peer.h"
#include "data/widget_builder.h"
#include "platform/subscription.h"
#include "platform/widgets.h"

namespace lunhui {

class BattleSystem;
class Player;
class ImmoSystem;
class SublimationSystem;

class BreakdownPanel : public Component {
 public:
  explicit BreakdownPanel(FrameLoop& loop) : refresh_(loop) {}

  struct Links {
    Peer<BattleSystem> battle;
    Peer<Player> player;
    Peer<ImmoSystem> immo;
    Peer<SublimationSystem> sublimation;
  };
  void link(const Links& l) { links_ = l; }

  // The modal (over every page) and the two ⓘ of the battle page's cards; the sacrifice and sublimation
  // pages build their own beside their numbers, and create() binds them.
  void build(WidgetBuilder& b, const Pages& pages, const CombatModule::BattlePage& battlePage);

  enum class Kind { Stats, Victory, Sacrifice, Sublimation };
  void Show(Kind kind);
  void Hide();
  // The breakdowns the modal lists for `kind`, counted now.
  std::vector<Term> TermsOf(Kind kind) const;

  Panel* PanelUI = nullptr;
  Label* Title = nullptr;
  Label* Names = nullptr;
  Label* Values = nullptr;
  Button* StatsBtn = nullptr;
  Button* VictoryBtn = nullptr;

  void create() override;
  void destroy() override;

 private:
  void Refresh(Kind kind);
  void bind(Button* button, Kind kind);

  Links links_;
  Button* close_ = nullptr;
  CueRefresh refresh_;
  std::vector<Subscription> clicks_;
};

}  // namespace lunhui
