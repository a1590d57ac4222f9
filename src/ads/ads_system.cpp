#include "ads/ads_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ads/rewarded_ad_tool.h"
#include "core/plain_number.h"
#include "core/view_count_cap.h"
#include "platform/finite_number.h"
#include "platform/log.h"
#include "prestige/ability.h"

namespace lunhui {

namespace {
constexpr double kExpBase = 1.2000000476837158;  // 1.2 in single precision
constexpr int kTicksPerSave = 5;                  // the countdown saves every fifth second
constexpr int kVideosInARow = 3;                  // the fourth press grants the reward directly
constexpr std::int32_t kSkipThreshold = 45;       // the skip chance stops here; the shown rate at 50
constexpr double kMaxViewCount = 2147483647;      // ExtraRankPerVictory is a 32-bit int

std::string ClockText(std::int32_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}
}  // namespace

AdsSystem::AdsSystem(FrameLoop& loop, SaveStore& store, App& app, Random& random)
    : Behaviour(loop), store_(store), app_(app), random_(random) {}


// --- boost values -------------------------------------------------------------------------

float AdsSystem::CombatSpeed() const {
  if (!IsEnabling) return 1;
  return links_.fourCombatSpeed->IsUnlock() ? 4 : 2;
}

double AdsSystem::ExpAddition() const { return IsEnabling ? adsViewCount * 5 / 100 + kExpBase : 1; }

double AdsSystem::StoneDropRate() const { return IsEnabling ? adsViewCount * 5 / 100 + 2 : 1; }

std::int32_t AdsSystem::ExtraRankPerVictory() const { return static_cast<std::int32_t>(adsViewCount); }

std::int32_t AdsSystem::SkipAdsRate() const {
  return static_cast<std::int32_t>(std::min<std::int64_t>(2 * static_cast<std::int64_t>(ExtraRankPerVictory()), 50));
}

void AdsSystem::SetAdditionDuration(std::int32_t seconds) { additionDuration = std::clamp(seconds, 0, MaxDuration); }

void AdsSystem::SetAdsViewCount(double value) {
  adsViewCount = finiteStep(adsViewCount, value);
  store_.writeDouble(AdsViewCountKey, adsViewCount);
}

bool AdsSystem::CountdownRunning() const {
  return AdditionDurationCountCor && loop().isRunning(AdditionDurationCountCor);
}

// --- lifecycle ------------------------------------------------------------------------------

void AdsSystem::create() {
  subscriptions_.push_back(ViewBtn->onClick().subscribe([this] { AdsSDKInvoke(); }));
  nextIsAD = true;
  subscriptions_.push_back(app_.onBackKey().subscribe([this] { 退出界面->setVisible(!退出界面->visible()); }));
  for (Notification* n : {&app_.onFocusLost(), &app_.onFocusGained(), &app_.onQuit()})
    subscriptions_.push_back(n->subscribe([this] { SaveDuration(); }));
}

void AdsSystem::activate() {
  // A count is a number of views: a negative one (written by an old clock correction) is no
  // count at all and reads as absent, and so does one beyond the 32-bit ranks per victory it
  // gives (no clock allows that many hours).
  if (auto count = store_.readDouble(AdsViewCountKey, DoubleRange::between(0, kMaxViewCount)))
    SetAdsViewCount(std::floor(*count));
  if (auto duration = store_.readInt(AdditionDurationKey, IntRange::nonNegative())) SetAdditionDuration(*duration);
  StartCountdownIfIdle();
  UpdateDurationText();
  UpdateExplainText();
}

void AdsSystem::start() {
  CheckAdditionDuration();
  if (!免广告) subscriptions_.push_back(links_.rewardedAdTool->OnReward.subscribe([this] { OnVideoReward(); }));
}

void AdsSystem::destroy() {
  subscriptions_.clear();
}

void AdsSystem::SaveDuration() { store_.writeInt(AdditionDurationKey, additionDuration); }

void AdsSystem::Quit() {
  SaveDuration();
  app_.quit();
}

void AdsSystem::Test_CloseAddition() {
  if (AdditionDurationCountCor) loop().stop(AdditionDurationCountCor);
  AdditionDurationCountCor = {};
  IsEnabling = false;
  additionDuration = 0;
  UpdateDurationText();
  UpdateExplainText();
}

// The cap on the permanent count: one view per hour since 24 September 2023 (the reference
// less 720 hours). A clock set before that gives a cap below 0, which would store a negative
// count that no later start repairs; the correction waits for a clock that makes sense.
void AdsSystem::CheckAdditionDuration() {
  const double cap = ViewCountCap(app_.now());
  if (cap < 0) {
    log::info("看广告次数上限小于0,设备时间有误,不作修正");
    return;
  }
  if (adsViewCount > cap) {
    SetAdsViewCount(cap);
    UpdateExplainText();
  }
}

// --- the countdown --------------------------------------------------------------------------

void AdsSystem::StartCountdownIfIdle() {
  if (!CountdownRunning()) AdditionDurationCountCor = startRoutine(AdditionDurationCount(this));
}

Routine AdsSystem::AdditionDurationCount(AdsSystem* self) {
  int ticksToSave = kTicksPerSave;
  self->IsEnabling = true;
  while (self->additionDuration > 0) {
    self->UpdateDurationText();
    co_await RealSeconds{1.0};
    // Through the clamp: the offline settlement may have spent the boost during the wait.
    self->SetAdditionDuration(self->additionDuration - 1);
    if (--ticksToSave == 0) {
      ticksToSave = kTicksPerSave;
      self->SaveDuration();
    }
  }
  self->IsEnabling = false;
  self->AdditionDurationCountCor = {};
  self->UpdateDurationText();
}

// --- the watch button -----------------------------------------------------------------------

void AdsSystem::AdsSDKInvoke() {
  if (additionDuration > WarnAboveDuration) {
    增益时长超过警告->setVisible(true);
    return;
  }
  if (!app_.networkReachable()) {
    联网警告->setVisible(true);
    return;
  }
  CheckADShow();
}

void AdsSystem::CheckADShow() {
  if (nextIsAD && viewCount < kVideosInARow) {
    log::info("看广告");
    if (免广告) {
      OnVideoReward();
      return;
    }
    if (links_.rewardedAdTool->IsReady()) {
      links_.rewardedAdTool->showAutoAd();  // the reward, if the video runs to its end, comes by OnReward
      return;
    }
    无广告重试提醒->setVisible(true);
    return;
  }
  viewCount = 0;
  GetReward();
  跳过广告->setVisible(true);
}

void AdsSystem::OnVideoReward() {
  viewCount += 1;
  GetReward();
}

void AdsSystem::GetReward() {
  SetAdsViewCount(adsViewCount + 1);
  additionDuration = std::min(additionDuration + RewardDuration, MaxDuration);
  SaveDuration();
  StartCountdownIfIdle();
  UpdateDurationText();
  UpdateExplainText();
  log::info("给予奖励");
  const float r = random_.range(0, 100);
  const std::int32_t threshold = std::min(SkipAdsRate(), kSkipThreshold);
  nextIsAD = !(r < static_cast<float>(threshold));
  if (!nextIsAD) log::info("下次跳过广告");
}

// --- texts ----------------------------------------------------------------------------------

void AdsSystem::UpdateDurationText() {
  AddDurationText->setText("( " + std::to_string(additionDuration) + " ):");
  if (TopDurationText == nullptr) return;
  const bool running = IsEnabling && additionDuration > 0;
  TopDurationText->setVisible(running);
  if (running) TopDurationText->setText("增益 " + ClockText(additionDuration));
}

void AdsSystem::UpdateExplainText() {
  const std::string V = PlainNumber(adsViewCount * 5);
  const std::string N = std::to_string(ExtraRankPerVictory());
  const std::string S = std::to_string(SkipAdsRate());
  ExplainText->setText("即时增益\n1.战斗速度X200%" "\n2.等级获取效率120%(+" + V + "%)" + "\n3.属性石掉落倍率200%(+" + V +
                       "%)" + "\n永久增益(可积累):" + "\n1.每次胜利等级额外增加" + N +
                       "(每次观看+1,受等级获取效率的增幅)" + "\n2.即时增益的等级获取效率+" + V + "%(每次观看+5%)" +
                       "\n3.属性石掉落倍率+" + V + "%(每次观看+5%)" + "\n4.跳过广告几率+" + S +
                       "%(每次观看+2%,最高50%)");
}

}  // namespace lunhui
