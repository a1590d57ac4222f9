/*
 * Passes the game's calls for one placement on to the ad service and takes the service's callbacks
 * back. Init sets the service up and registers the callbacks; of these only onReward reaches the
 * game, through OnReward, while the others just log. With a null service the calls do nothing and
 * IsReady answers false.
 */
#include "ads/rewarded_ad_tool.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace lunhui {

RewardedAdTool::RewardedAdTool(AdService* service, Settings settings)
    : service_(service), settings_(std::move(settings)) {}

void RewardedAdTool::Init() {
  if (initialised_ || service_ == nullptr) return;
  initialised_ = true;
  service_->setDebugLogging(false);
  service_->initialise(settings_.appId, settings_.appKey);
  addAutoLoadAdPlacementID();
}

void RewardedAdTool::addAutoLoadAdPlacementID() {
  if (placementRegistered_ || service_ == nullptr) return;
  // Has its own flag because this method is public and can be called without Init.
  placementRegistered_ = true;
  // The callbacks capture this, so the wrapper must outlive any callback the service can still
  // make.
  service_->setCallbacks(AdCallbacks{
      .onLoaded = [this] { onAdLoad(); },
      .onLoadFailed = [this](const AdError& error) { onAdLoadFail(error); },
      .onStarted = [this] { onAdVideoStartEvent(); },
      .onEnded = [this] { onAdVideoEndEvent(); },
      .onPlayFailed = [this](const AdError& error) { onAdVideoPlayFail(error); },
      .onClicked = [this] { onAdClick(); },
      .onRewarded = [this] { onReward(); },
      .onClosed = [this] { onAdVideoClosedEvent(); },
  });
  // Comes after setCallbacks so that the first load already finds its handlers.
  service_->enableAutoLoad(settings_.placementId);
}

bool RewardedAdTool::IsReady() const { return service_ != nullptr && service_->isReady(settings_.placementId); }

void RewardedAdTool::showAutoAd() {
  if (service_ != nullptr) service_->show(settings_.placementId);
}

void RewardedAdTool::setAutoLoadExtra() {
  if (service_ == nullptr) return;
  service_->setLocalExtra(settings_.placementId,
                          {{"UserId", "kyyj_ktrt_tn"}, {"UserExtraData", "vnfs_xulm_jtwoh_ojil"}});
}

std::string RewardedAdTool::callbackInfo() const {
  return nlohmann::json{{"placementId", settings_.placementId}}.dump();
}

void RewardedAdTool::onAdLoad() { log::info("Developer callback onAdLoad :" + settings_.placementId); }

void RewardedAdTool::onAdLoadFail(const AdError& error) {
  log::info("Developer callback onAdLoadFail :" + settings_.placementId + "--erg.code:" + error.code +
            "--msg:" + error.message);
}

void RewardedAdTool::onAdVideoStartEvent() { log::info("Developer onAdVideoStartEvent------->" + callbackInfo()); }

void RewardedAdTool::onAdVideoEndEvent() { log::info("Developer onAdVideoEndEvent------->" + callbackInfo()); }

void RewardedAdTool::onAdVideoPlayFail(const AdError& error) {
  // The message comes from the service and may hold invalid UTF-8, on which a default dump throws;
  // replace writes U+FFFD instead.
  log::info("Developer onAdVideoPlayFail------->" + nlohmann::json(error.message).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void RewardedAdTool::onAdClick() { log::info("Developer callback onAdClick :" + settings_.placementId); }

void RewardedAdTool::onReward() {
  // Listeners run before the log line, so whatever they log appears above it.
  OnReward.invoke();
  log::info("Developer onReward------->" + callbackInfo());
}

void RewardedAdTool::onAdVideoClosedEvent() { log::info("Developer onAdVideoClosedEvent------->" + callbackInfo()); }

}  // namespace lunhui
