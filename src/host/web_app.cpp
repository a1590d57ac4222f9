#include "host/web_app.h"

namespace lunhui {

void WebApp::setScreenNeverSleeps(bool never) {
  if (screenNeverSleeps_ == never) return;
  screenNeverSleeps_ = never;
  if (onScreenSleepChanged) onScreenSleepChanged();
}

void BrowserClipboard::setText(std::string text) {
  text_ = std::move(text);
  if (onSet) onSet(text_);
}

}  // namespace lunhui
