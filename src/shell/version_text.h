#pragma once
// Shows "v" and the application's version.
#include "platform/app.h"
#include "platform/widgets.h"

namespace lunhui {

class VersionText {
 public:
  VersionText(App& app, Label& versiontext) : app_(app), versiontext_(versiontext) {}
  void activate() { versiontext_.setText("v" + app_.version()); }

 private:
  App& app_;
  Label& versiontext_;
};

}  // namespace lunhui
