#pragma once
// The lifetime totals of the 统计 page: battles fought, lives (reincarnations), sacrifices,
// sublimations, bosses defeated (the ladder, the void bosses and the soul lamp's floors
// together) and videos watched, over the whole save. No reset touches them: each is counted
// from the notification of the change it counts and stored by that change, under its own key.
//
// A sacrifice counts when the player (or the automatic sacrifice) makes one; the sacrifice a
// sublimation performs counts as the sublimation alone. The lives are the stats recorder's
// count of reincarnations, which the charts draw. A save from before the totals starts them
// at 0.
#include <cstdint>
#include <string_view>
#include <vector>

#include "combat/controller_links.h"
#include "core/component.h"
#include "core/peer.h"
#include "platform/save_store.h"
#include "platform/subscription.h"
#include "platform/widgets.h"

namespace lunhui {

class BattleSystem;
class RecurrentSystem;
class RewardedAdTool;
class StatsRecorder;

class LifetimeTotals : public Component {
 public:
  static constexpr std::string_view BattlesSaveUsed = "TotalBattles";
  static constexpr std::string_view ImmoSaveUsed = "TotalImmo";
  static constexpr std::string_view SublimationsSaveUsed = "TotalSublimations";
  static constexpr std::string_view BossVictoriesSaveUsed = "TotalBossVictories";
  static constexpr std::string_view VideosSaveUsed = "TotalVideos";

  explicit LifetimeTotals(SaveStore& store) : store_(store) {}

  struct Links {
    Peer<BattleSystem> battleSystem;
    Peer<RecurrentSystem> recurrent;
    Peer<ImmoLink> immo;
    Peer<SublimationLink> sublimation;
    Peer<RewardedAdTool> rewardedAdTool;
    Peer<StatsRecorder> recorder;
  };
  void link(const Links& l) { links_ = l; }

  Label* TotalsText = nullptr;

  std::int64_t Battles() const { return battles_.count; }
  std::int64_t Lives() const;
  std::int64_t Immo() const { return immo_.count; }
  std::int64_t Sublimations() const { return sublimations_.count; }
  std::int64_t BossVictories() const { return bossVictories_.count; }
  std::int64_t Videos() const { return videos_.count; }

  // Subscribes to the notifications of the changes it counts.
  void create() override;
  // Loads the stored totals.
  void activate() override;
  void start() override { Show(); }
  void destroy() override { subscriptions_.clear(); }
  void showNumbers() override { Show(); }

 private:
  struct Total {
    std::string_view key;
    std::int64_t count = 0;
  };
  void Count(Total& total);
  void Show();

  SaveStore& store_;
  Links links_;
  Total battles_{BattlesSaveUsed}, immo_{ImmoSaveUsed}, sublimations_{SublimationsSaveUsed},
      bossVictories_{BossVictoriesSaveUsed}, videos_{VideosSaveUsed};
  bool inSublimation_ = false;  // the sacrifice a sublimation performs is not one of the player's
  std::vector<Subscription> subscriptions_;
};

}  // namespace lunhui
