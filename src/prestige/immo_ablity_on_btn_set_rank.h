#pragma once
// The one-button battle rank: the highest rank that the player's fixed (non-random) combat
// power clears. The combat controller also uses the value as one of its two rank limits.
#include "combat/ability_links.h"
#include "core/peer.h"
#include "platform/frame_loop.h"
#include "prestige/immo_ability.h"

namespace lunhui {

class BattleSystem;
class Player;
class RecurrentSystem;

class ImmoAblity_OnBtnSetRank : public ImmoAbility, public OnBtnSetRankLink {
 public:
  explicit ImmoAblity_OnBtnSetRank(FrameLoop& loop) : loop_(loop) {}
  ~ImmoAblity_OnBtnSetRank() override;

  struct Links {
    Peer<ImmoLink> immo;
    Peer<BattleSystem> battleSystem;
    Peer<Player> player;
    Peer<RecurrentSystem> recurrentSystem;
  };
  void link(const Links& l) {
    ImmoAbility::link(l.immo);
    links_ = l;
  }

  Button* OnBtnSetRankBtn = nullptr;
  Panel* 未解锁提醒 = nullptr;
  Ticks lastPressTime{0};  // game clock of the last accepted press

  double ReturnBattleRank() const override;
  void SetBattleRank() override;

  void create() override;
  void destroy() override;

 private:
  Links links_;
  FrameLoop& loop_;
  Subscription click_;
};

}  // namespace lunhui
