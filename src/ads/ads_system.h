#pragma once
// The ad boost (增益): each rewarded video adds an hour of instant boost (faster combat, more
// rank gain, more stone drops) to a countdown capped at 24 hours, and raises the permanent view
// count, which strengthens the instant boost and adds battle ranks to every victory. The
// controller keeps both, counts the boost down in real time, explains it, gates the watch
// button and asks the video wrapper for a video. It also owns the quit panel that the back key
// toggles.
#include <cstdint>
#include <vector>

#include "combat/controller_links.h"
#include "core/component.h"
#include "core/peer.h"
#include "platform/app.h"
#include "platform/frame_loop.h"
#include "platform/random.h"
#include "platform/save_store.h"
#include "platform/widgets.h"
#include "prestige/ability.h"

namespace lunhui {

class RewardedAdTool;

class AdsSystem : public Behaviour, public Component, public AdsLink {
 public:
  static constexpr const char* AdsViewCountKey = "AdsViewCount";
  static constexpr const char* AdditionDurationKey = "AdditionDuration";
  static constexpr std::int32_t MaxDuration = 86400;     // 24 hours
  static constexpr std::int32_t WarnAboveDuration = 82800;  // 23 hours
  static constexpr std::int32_t RewardDuration = 3600;

  AdsSystem(FrameLoop& loop, SaveStore& store, App& app, Random& random);

  struct Links {
    Peer<const Ability> fourCombatSpeed;  // ImmoAbility_FourCombatSpeed
    Peer<RewardedAdTool> rewardedAdTool;
  };
  void link(const Links& l) { links_ = l; }

  // --- tunables and widgets -----------------------------------------------------------------
  bool 免广告 = false;  // no video ever: a press that would show one grants the reward at once
  Button* ViewBtn = nullptr;
  Label* AddDurationText = nullptr;
  Label* ExplainText = nullptr;
  Label* ViewBtnText = nullptr;
  Label* TopDurationText = nullptr;  // the countdown on the top bar, shown while the boost runs
  Panel* 退出界面 = nullptr;
  Panel* 跳过广告 = nullptr;
  Panel* 增益时长超过警告 = nullptr;
  Panel* 联网警告 = nullptr;
  Panel* 无广告重试提醒 = nullptr;

  bool IsEnabling = false;

  // --- boost values, computed on every read ---------------------------------------------------
  float CombatSpeed() const override;
  double ExpAddition() const override;
  double StoneDropRate() const override;
  std::int32_t ExtraRankPerVictory() const override;
  std::int32_t AdditionDuration() const override { return additionDuration; }
  // Stores min(seconds, 86400) (and never below 0); it does not persist.
  void SetAdditionDuration(std::int32_t seconds) override;

  double AdsViewCount() const { return adsViewCount; }
  // Stores and writes the count.
  void SetAdsViewCount(double value);
  bool NextIsAD() const { return nextIsAD; }
  std::int32_t ViewCount() const { return viewCount; }
  bool CountdownRunning() const;

  void Quit();
  // Developer action: ends the boost now (the save keeps the old time until the next write).
  void Test_CloseAddition();

  // The watch button's press.
  void AdsSDKInvoke();

  void create() override;
  void activate() override;
  void start() override;
  void destroy() override;

 private:
  Links links_;
  std::int32_t SkipAdsRate() const;
  void CheckADShow();
  // A video has paid out: the view counts from here, never from the press.
  void OnVideoReward();
  void GetReward();
  void CheckAdditionDuration();
  void StartCountdownIfIdle();
  void UpdateDurationText();
  void UpdateExplainText();
  void SaveDuration();
  static Routine AdditionDurationCount(AdsSystem* self);

  SaveStore& store_;
  App& app_;
  Random& random_;
  double adsViewCount = 0;
  std::int32_t additionDuration = 0;
  bool nextIsAD = true;
  std::int32_t viewCount = 0;
  RoutineHandle AdditionDurationCountCor;
  std::vector<Subscription> subscriptions_;
};

}  // namespace lunhui
