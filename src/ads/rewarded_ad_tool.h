#pragma once
// The game's thin wrapper around the rewarded-video service of the platform: it initialises the
// service once, registers the game's one placement for automatic loading, answers whether a
// video is ready, shows it, logs every callback of the service, and turns the service's reward
// into the game's notification OnReward.
//
// One wrapper lives as long as the game (the Game owns it), across the switch from the start
// screen to the main screen. Without a service (a host that has none) no video is ever ready.
#include <string>

#include "platform/ad_service.h"
#include "platform/notification.h"

namespace lunhui {

class RewardedAdTool {
 public:
  // Settings of the service, from the game data. The key is a credential of the service: it is
  // handed to the service and never logged.
  struct Settings {
    std::string appId;
    std::string appKey;
    std::string placementId;
  };
  RewardedAdTool(AdService* service, Settings settings);
  RewardedAdTool(const RewardedAdTool&) = delete;
  RewardedAdTool& operator=(const RewardedAdTool&) = delete;

  // Initialises the service and registers the placement. Only the first call does anything: a
  // second start of loading (a double tap on 开始游戏) must not register the callbacks again,
  // or every video would pay twice.
  void Init();
  void addAutoLoadAdPlacementID();
  bool IsReady() const;
  void showAutoAd();
  void setAutoLoadExtra();

  bool initialised() const { return initialised_; }

  // Raised when a video has paid out: every listener runs, in subscription order.
  Notification OnReward;

 private:
  void onAdLoad();
  void onAdLoadFail(const AdError& error);
  void onAdVideoStartEvent();
  void onAdVideoEndEvent();
  void onAdVideoPlayFail(const AdError& error);
  void onAdClick();
  void onReward();
  void onAdVideoClosedEvent();
  // The callback-information record of a playback event, as JSON text.
  std::string callbackInfo() const;

  AdService* service_;
  Settings settings_;
  bool initialised_ = false;
  bool placementRegistered_ = false;
};

}  // namespace lunhui
