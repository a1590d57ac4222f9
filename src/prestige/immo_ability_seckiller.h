#pragma once
// Instant kill: at each of the player's attacks in an ordinary battle the enemy dies at once
// with the chance SeckillRate. Unlocked by automatic sublimation, or by soul prototype once the
// second void boss has fallen.
#include <string>

#include "core/peer.h"
#include "combat/ability_links.h"
#include "combat/controller_links.h"
#include "combat/player.h"
#include "platform/frame_loop.h"
#include "prestige/immo_ability.h"

namespace lunhui {

// A Behaviour, so that the delayed boss check ends with the ability.
class ImmoAbilty_Seckiller : public ImmoAbility, public SeckillerLink, public Behaviour {
 public:
  explicit ImmoAbilty_Seckiller(FrameLoop& loop) : Behaviour(loop) {}

  struct Links {
    Peer<ImmoLink> immo;
    Peer<Player> player;
    Peer<LadderBossLink> ladderBoss;
    Peer<VoidBossLink> voidBoss;
    Peer<const Ability> autoSublimation;
  };
  void link(const Links& l) {
    ImmoAbility::link(l.immo);
    links_ = l;
  }

  bool IsUnlock() const override {
    return links_.autoSublimation->IsUnlock() || (ImmoAbility::IsUnlock() && !links_.voidBoss->BOSSLive(2));
  }
  void OnUnlock() override {
    ImmoAbility::OnUnlock();
    // The ladder's instant defeat of every living boss follows shortly after. The unlock is
    // confirmed at every change of soul prototype; one check pending covers them all, since the
    // ladder's bosses live again only at a sacrifice, which runs the check itself.
    if (loop().isPending(bossCheck_)) return;
    bossCheck_ = after(0.1, Clock::Real, [this] {
      bossCheck_ = {};
      links_.ladderBoss->CheckAllBOSS();
    });
  }
  double SeckillRate() const override { return links_.player->LifeLevel() / 10000; }

 protected:
  std::string LockedText() const override { return ImmoAbility::LockedText() + "\n且击败第2个虚空BOSS\n(或解锁自动升华)"; }

 private:
  Links links_;
  DelayedCall bossCheck_;
};

}  // namespace lunhui
