#pragma once
// The rewarded-video advertising service: one placement loaded automatically, a readiness
// query, show, and callbacks for load, load failure, start, end, click, reward and close.
// Callbacks always arrive on the frame-loop thread. The application key is a setting and is
// never logged.
#include <functional>
#include <string>

namespace lunhui {

struct AdCallbacks {
  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onLoadFailed;
  std::function<void()> onStarted;
  std::function<void()> onEnded;
  std::function<void()> onClicked;
  std::function<void()> onRewarded;
  std::function<void()> onClosed;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void initialise(const std::string& appId, const std::string& appKey) = 0;
  virtual void setCallbacks(AdCallbacks callbacks) = 0;
  virtual void enableAutoLoad(const std::string& placementId) = 0;
  virtual void load(const std::string& placementId) = 0;
  virtual bool isReady(const std::string& placementId) const = 0;
  virtual void show(const std::string& placementId) = 0;
  virtual void close() = 0;
};

}  // namespace lunhui
