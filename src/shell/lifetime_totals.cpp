#include "shell/lifetime_totals.h"

#include <string>

#include "ads/rewarded_ad_tool.h"
#include "combat/battle_system.h"
#include "core/digital_conversion_tool.h"
#include "prestige/recurrent_system.h"
#include "shell/stats_recorder.h"

namespace lunhui {

namespace {
std::string count(std::int64_t n) { return DigitalConversionTool::FormatNumberWithEquip(static_cast<double>(n)); }
}  // namespace

std::int64_t LifetimeTotals::Lives() const { return recorder != nullptr ? recorder->RecurrentCount() : 0; }

void LifetimeTotals::create() {
  auto listen = [this](Notification& n, auto fn) { subscriptions_.push_back(n.subscribe(std::move(fn))); };
  if (battleSystem != nullptr) {
    listen(battleSystem->OnBattleDecided, [this] { Count(battles_); });
    listen(battleSystem->OnBossVictory, [this] { Count(bossVictories_); });
  }
  // The recorder counts the lives on the same notification; it is earlier in the screen order.
  if (recurrentSystem != nullptr) listen(recurrentSystem->OnRecurrent, [this] { Show(); });
  if (immoSystem != nullptr)
    listen(immoSystem->OnImmo, [this] {
      if (!inSublimation_) Count(immo_);
    });
  if (sublimationSystem != nullptr) {
    listen(sublimationSystem->BeforeSublimation, [this] { inSublimation_ = true; });
    listen(sublimationSystem->OnSublimation, [this] {
      inSublimation_ = false;
      Count(sublimations_);
    });
  }
  if (rewardedAdTool != nullptr) listen(rewardedAdTool->OnReward, [this] { Count(videos_); });
}

void LifetimeTotals::activate() {
  for (Total* total : {&battles_, &immo_, &sublimations_, &bossVictories_, &videos_})
    if (auto stored = store_.readLong(total->key, LongRange::nonNegative())) total->count = *stored;
}

void LifetimeTotals::Count(Total& total) {
  ++total.count;
  store_.writeLong(total.key, total.count);
  Show();
}

void LifetimeTotals::Show() {
  if (TotalsText == nullptr) return;
  TotalsText->setText("累计战斗 " + count(Battles()) + " 场\n累计轮回 " + count(Lives()) + " 次\n累计献祭 " +
                      count(Immo()) + " 次\n累计升华 " + count(Sublimations()) + " 次\n累计击败BOSS " +
                      count(BossVictories()) + " 次\n累计观看视频 " + count(Videos()) + " 次");
}

}  // namespace lunhui
