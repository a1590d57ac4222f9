#include "platform/simulated_ad_service.h"

#include "platform/log.h"

namespace lunhui {

namespace {
// A page's countdown starts when its message arrives, after the host started the video; only a
// host that stalled (its frames count at most a quarter second each) can see a full video as a
// little shorter.
constexpr double kEndTolerance = 0.5;
// A presented video that no page finishes or closes (the page went away) is closed this long
// after its end, so that the next video can load.
constexpr double kAbandonedAfter = 30;
}  // namespace

SimulatedAdService::SimulatedAdService(FrameLoop& loop, Settings settings) : Behaviour(loop), settings_(settings) {}

void SimulatedAdService::initialise(const std::string& appId, const std::string& /*appKey: a credential*/) {
  initialised_ = true;
  if (debugLogging_) log::info("simulated video service: initialised for application " + appId);
  if (autoLoad_) scheduleLoad();
}

void SimulatedAdService::enableAutoLoad(const std::string& placementId) {
  placement_ = placementId;
  autoLoad_ = true;
  scheduleLoad();
}

void SimulatedAdService::load(const std::string& placementId) {
  placement_ = placementId;
  scheduleLoad();
}

void SimulatedAdService::scheduleLoad() {
  if (!initialised_ || placement_.empty() || loading_ || ready_ || playing_) return;
  loading_ = true;
  pendingLoad_ = after(settings_.loadSeconds, Clock::Real, [this] {
    loading_ = false;
    ready_ = true;
    call(callbacks_.onLoaded);
  });
}

bool SimulatedAdService::isReady(const std::string& placementId) const {
  return ready_ && !playing_ && placementId == placement_;
}

void SimulatedAdService::show(const std::string& placementId) {
  if (!isReady(placementId)) {
    if (callbacks_.onPlayFailed) callbacks_.onPlayFailed({"no_video_ready", "no video is ready"});
    return;
  }
  ready_ = false;
  playing_ = true;
  videoStart_ = loop().realTicks();
  call(callbacks_.onStarted);
  if (present) {
    pendingEnd_ = after(settings_.videoSeconds + kAbandonedAfter, Clock::Real, [this] { endVideo(false); });
    present(settings_.videoSeconds);
  } else {
    pendingEnd_ = after(settings_.videoSeconds, Clock::Real, [this] { endVideo(true); });
  }
}

void SimulatedAdService::finishVideo() {
  if (!playing_) return;
  const bool ranToEnd = loop().realTicks() - videoStart_ >= toTicks(settings_.videoSeconds - kEndTolerance);
  endVideo(ranToEnd);
}

void SimulatedAdService::close() {
  if (playing_) endVideo(false);
}

double SimulatedAdService::secondsLeft() const {
  if (!playing_) return 0;
  const double left = settings_.videoSeconds - toSeconds(loop().realTicks() - videoStart_);
  return left > 0 ? left : 0;
}

void SimulatedAdService::setLocalExtra(const std::string& /*placementId*/,
                                       const std::map<std::string, std::string>& extra) {
  extra_ = extra;
}

// A real service reports the end, then the reward, then the close; a video stopped early only
// closes.
void SimulatedAdService::endVideo(bool completed) {
  playing_ = false;
  loop().cancel(pendingEnd_);
  pendingEnd_ = {};
  if (completed) {
    call(callbacks_.onEnded);
    call(callbacks_.onRewarded);
  }
  call(callbacks_.onClosed);
  if (autoLoad_) scheduleLoad();
}

}  // namespace lunhui
