#pragma once
// The rewarded-video advertising service: one placement loaded automatically, a readiness
// query, show, and callbacks for load, load failure, start, end, play failure, click, reward and
// close. Callbacks always arrive on the frame-loop thread. The application key is a setting and
// is never logged.
#include <functional>
#include <map>
#include <string>

namespace lunhui {

// A failure as the service reports it: its error code and its message.
struct AdError {
  std::string code;
  std::string message;
};

struct AdCallbacks {
  std::function<void()> onLoaded;
  std::function<void(const AdError& error)> onLoadFailed;
  std::function<void()> onStarted;
  std::function<void()> onEnded;
  std::function<void(const AdError& error)> onPlayFailed;
  std::function<void()> onClicked;
  std::function<void()> onRewarded;
  std::function<void()> onClosed;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void setDebugLogging(bool on) = 0;
  virtual void initialise(const std::string& appId, const std::string& appKey) = 0;
  // Replaces the listener of the rewarded videos' events (there is one listener at a time).
  virtual void setCallbacks(AdCallbacks callbacks) = 0;
  // From now on the service loads a video for the placement by itself, again after each show.
  virtual void enableAutoLoad(const std::string& placementId) = 0;
  virtual void load(const std::string& placementId) = 0;
  virtual bool isReady(const std::string& placementId) const = 0;
  virtual void show(const std::string& placementId) = 0;
  // The player closed the video: a video that has not run to its end pays nothing.
  virtual void close() = 0;
  virtual void setLocalExtra(const std::string& placementId, const std::map<std::string, std::string>& extra) = 0;
};

}  // namespace lunhui
