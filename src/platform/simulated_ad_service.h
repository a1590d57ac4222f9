#pragma once
// A rewarded-video service that behaves like a real one without any network: once initialised
// and asked to load a placement, it reports a video ready after a short load; showing it "plays"
// a video of a set length and pays the reward only when the video ran to its end.
//
// How the video is seen is the host's: with a presenter (the web host's overlay) the video ends
// when the host calls finishVideo() (the page's countdown ran out) and not before its length of
// real time has passed; without one (the headless host, tests) it ends by itself after its
// length of real time on the frame loop. close() ends it early, without a reward, and so does a
// presented video that nobody finishes within half a minute after its end.
#include <functional>
#include <map>
#include <string>

#include "platform/ad_service.h"
#include "platform/frame_loop.h"

namespace lunhui {

class SimulatedAdService : public AdService, public Behaviour {
 public:
  struct Settings {
    double loadSeconds = 2;    // from a load request to a ready video
    double videoSeconds = 15;  // length of one video
  };
  SimulatedAdService(FrameLoop& loop, Settings settings);

  void setDebugLogging(bool on) override { debugLogging_ = on; }
  void initialise(const std::string& appId, const std::string& appKey) override;
  void setCallbacks(AdCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
  void enableAutoLoad(const std::string& placementId) override;
  void load(const std::string& placementId) override;
  bool isReady(const std::string& placementId) const override;
  void show(const std::string& placementId) override;
  void close() override;
  void setLocalExtra(const std::string& placementId, const std::map<std::string, std::string>& extra) override;

  // The host shows the video for this many seconds (the web host's overlay).
  std::function<void(double seconds)> present;
  // The presented video ran to its end. Early (before its length of real time) it counts as a
  // close: a page cannot shorten a video.
  void finishVideo();

  bool initialised() const { return initialised_; }
  bool playing() const { return playing_; }
  // Real seconds left of the video being played; 0 when none plays.
  double secondsLeft() const;
  const Settings& settings() const { return settings_; }
  const std::map<std::string, std::string>& localExtra() const { return extra_; }

 private:
  void scheduleLoad();
  void endVideo(bool completed);
  static void call(const std::function<void()>& fn) {
    if (fn) fn();
  }

  Settings settings_;
  AdCallbacks callbacks_;
  std::string placement_;
  std::map<std::string, std::string> extra_;
  bool debugLogging_ = false;
  bool initialised_ = false;
  bool autoLoad_ = false;
  bool loading_ = false;
  bool ready_ = false;
  bool playing_ = false;
  Ticks videoStart_{0};
  DelayedCall pendingLoad_, pendingEnd_;
};

}  // namespace lunhui
