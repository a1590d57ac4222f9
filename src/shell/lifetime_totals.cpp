/*
 * Counts events from the notifications of other systems and shows the totals as one text. create()
 * subscribes, activate() loads the stored counts, and after that Count() raises, stores and
 * redraws in one step. Loading must precede the first counted event, or Count() would store 1 over
 * the saved total.
 */
#include "shell/lifetime_totals.h"

#include <string>

#include "ads/rewarded_ad_tool.h"
#include "combat/battle_system.h"
#include "core/digital_conversion_tool.h"
#include "prestige/recurrent_system.h"
#include "shell/stats_recorder.h"

namespace lunhui {

namespace {
// The conversion to double is exact up to 2^53.
std::string count(std::int64_t n) { return DigitalConversionTool::FormatNumberWithEquip(static_cast<double>(n)); }
}  // namespace

std::int64_t LifetimeTotals::Lives() const { return links_.recorder->RecurrentCount(); }

void LifetimeTotals::create() {
  auto listen = [this](auto& n, auto fn) { subscriptions_.push_back(n.subscribe(std::move(fn))); };
  listen(links_.battleSystem->OnBattleDecided, [this] { Count(battles_); });
  listen(links_.battleSystem->OnBossVictory, [this] { Count(bossVictories_); });
  // The recorder counts the lives on the same notification; it is earlier in the screen order.
  listen(links_.recurrent->OnRecurrent, [this] { Show(); });
  listen(links_.immo->OnImmo, [this] {
    if (!inSublimation_) Count(immo_);
  });
  // The flag spans the sublimation, so an OnImmo raised inside it is skipped: 5 sacrifices and 2
  // sublimations become 5 and 3.
  listen(links_.sublimation->BeforeSublimation, [this] { inSublimation_ = true; });
  listen(links_.sublimation->OnSublimation, [this] {
    inSublimation_ = false;
    Count(sublimations_);
  });
  listen(links_.rewardedAdTool->OnReward, [this] { Count(videos_); });
}

void LifetimeTotals::activate() {
  // A total for which the store returns nothing keeps its 0.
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
