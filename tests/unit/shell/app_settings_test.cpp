// The small components of the start screen and the app: version label, screen lock, height
// scaler.
#include <gtest/gtest.h>

#include "shell/screen_lock_manager.h"
#include "shell/ui_height_scaler.h"
#include "shell/version_text.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

class VersionedApp : public HeadlessApp {
 public:
  using HeadlessApp::HeadlessApp;
  std::string version() const override { return "2.7.1"; }
};

TEST(VersionText, ShowsVAndTheVersionWithoutASpace) {
  VersionedApp app("/nowhere");
  Label label("VersionText.versiontext");
  VersionText(app, label).activate();
  EXPECT_EQ(label.text(), "v2.7.1");
}

TEST(ScreenLockManager, KeepsTheScreenOnFromItsStartStep) {
  HeadlessApp app("/nowhere");
  ScreenLockManager manager(app);
  EXPECT_FALSE(app.screenNeverSleeps());
  manager.start();
  EXPECT_TRUE(app.screenNeverSleeps());
}

TEST(UIHeightScaler, SizesThePanelToReachTheReferenceOnAnyScreen) {
  struct Case {
    const char* name;
    float matchY, thisY, parentY, parentHeight, expected;
  };
  const Case cases[] = {
      // A full-screen parent centred at half the screen height: 0.995 of the distance.
      {"portrait 1920", 1700, 200, 960, 1920, 1500 * 0.995f},
      {"short 1280", 1100, 100, 640, 1280, 1000 * 0.995f},
      // A parent drawn at half scale: the distance in layout units doubles.
      {"half-scale parent", 700, 100, 480, 1920, 600.0f / 960.0f * 1920.0f * 0.995f},
      // A reference below the panel's position gives a negative height, applied as computed.
      {"reference below", 100, 300, 960, 1920, -200 * 0.995f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutRect match{c.matchY, 10, 10};
    LayoutRect parent{c.parentY, 1080, c.parentHeight};
    LayoutRect panel{c.thisY, 1080, 42};
    UIHeightScaler scaler(match, parent, panel);
    scaler.activate();
    EXPECT_FLOAT_EQ(panel.height, c.expected);
    EXPECT_EQ(panel.width, 1080);
  }
}

TEST(UIHeightScaler, RecomputesOnlyWhenAsked) {
  LayoutRect match{1700, 10, 10};
  LayoutRect parent{960, 1080, 1920};
  LayoutRect panel{200, 1080, 0};
  UIHeightScaler scaler(match, parent, panel);
  scaler.activate();
  const float first = panel.height;
  match.y = 1800;
  EXPECT_EQ(panel.height, first);
  scaler.start();
  EXPECT_FLOAT_EQ(panel.height, 1600 * 0.995f);
  match.y = 1900;
  scaler.ResetUIHeight();
  EXPECT_FLOAT_EQ(panel.height, 1700 * 0.995f);
}

}  // namespace
}  // namespace lunhui
