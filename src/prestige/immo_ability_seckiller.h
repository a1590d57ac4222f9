#pragma once
// Instant kill: at each of the player's attacks in an ordinary battle the enemy dies at once
// with the chance SeckillRate. Unlocked by automatic sublimation, or by soul prototype once the
// second void boss has fallen.
#include <string>

#include "combat/controller_links.h"
#include "combat/player.h"
#include "platform/frame_loop.h"
#include "prestige/immo_ability.h"

namespace lunhui {

class ImmoAbilty_Seckiller : public ImmoAbility {
 public:
  explicit ImmoAbilty_Seckiller(FrameLoop& loop) : loop_(loop) {}
  ~ImmoAbilty_Seckiller() override { loop_.forget(this); }

  Player* player = nullptr;
  LadderBossLink* bOSSSystem = nullptr;
  VoidBossLink* voidBOSSSystem = nullptr;
  const Ability* autoSublimationAbility = nullptr;

  bool IsUnlock() const override {
    return Unlocked(autoSublimationAbility) || (ImmoAbility::IsUnlock() && !BOSSLiveOf(voidBOSSSystem, 2));
  }
  void OnUnlock() override {
    ImmoAbility::OnUnlock();
    // The ladder's instant defeat of every living boss follows shortly after.
    loop_.after(0.1, Clock::Real, [this] {
      if (bOSSSystem != nullptr) bOSSSystem->CheckAllBOSS();
    }, this);
  }
  double SeckillRate() const { return player != nullptr ? player->LifeLevel() / 10000 : 0.0; }

 protected:
  std::string LockedText() const override { return ImmoAbility::LockedText() + "\n且击败第2个虚空BOSS\n(或解锁自动升华)"; }

 private:
  FrameLoop& loop_;
};

}  // namespace lunhui
