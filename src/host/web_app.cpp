/*
 * Passes a changed sleep wish and new clipboard texts to optional hooks, and lends each press its
 * clipboard text.
 */
#include "host/web_app.h"

namespace lunhui {

void WebApp::setScreenNeverSleeps(bool never) {
  if (screenNeverSleeps_ == never) return;
  screenNeverSleeps_ = never;
  if (onScreenSleepChanged) onScreenSleepChanged();
}

void BrowserClipboard::setText(std::string text) {
  if (onSet) onSet(text);
}

void BrowserClipboard::duringPress(ClipboardText read, const std::function<void()>& press) {
  // Clearing in a destructor also covers a press that throws.
  struct Forget {
    ClipboardText& text;
    ~Forget() { text = ClipboardText{}; }
  } forget{press_};
  press_ = std::move(read);
  press();
}

}  // namespace lunhui
