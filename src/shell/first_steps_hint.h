#pragma once
// The hint of a player's first minute, under the battle state: first how to start a battle, then,
// once the first victories came, that raising the battle rank levels faster. It reads the state
// it speaks of every frame and goes for good once the player has raised the rank; a save past
// that point (a rank above 1, a sacrifice made) never shows it. It stores nothing.
#include "combat/battle_system.h"
#include "combat/controller_links.h"
#include "combat/player.h"
#include "core/component.h"
#include "core/cue_refresh.h"
#include "core/peer.h"
#include "platform/frame_loop.h"
#include "platform/widgets.h"

namespace lunhui {

class FirstStepsHint : public Component {
 public:
  explicit FirstStepsHint(FrameLoop& loop) : refresh_(loop) {}

  struct Links {
    Peer<BattleSystem> battle;
    Peer<Player> player;
    Peer<ImmoLink> immo;
  };
  void link(const Links& l) { links_ = l; }

  Label* Hint = nullptr;

  void start() override;
  void destroy() override;

  static constexpr const char* kStartText = "第一步：点下方「开始战斗」开始战斗";
  static constexpr const char* kRaiseRankText = "胜利来得容易时，用 +1 / +10 提高挑战等级，升级更快";

 private:
  void Refresh();

  Links links_;
  bool done_ = false;
  const char* shownText_ = nullptr;
  CueRefresh refresh_;
};

}  // namespace lunhui
