#include "shell/loading_text.h"

#include <gtest/gtest.h>

#include "support/test_platform.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/random.h"
#include "shell/game.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

class StartScreenTest : public ::testing::Test, protected TestPlatform {
 protected:
  StartScreenTest() { game.openStartScreen(); }
  Button& startButton() { return *game.current().widgets().findAs<Button>("LoadingText.StartGameBtn"); }

  Game game{platform, GameData::builtIn()};
};

TEST_F(StartScreenTest, TheStartButtonLoadsTheMainScreenInTheBackgroundThenSwitchesToIt) {
  log::LogCapture log;
  int screenChanges = 0;
  game.onScreenChanged().add([&] { ++screenChanges; });
  ASSERT_TRUE(startButton().click());
  EXPECT_EQ(game.current().name(), "start") << "the start screen stays while the main screen loads";
  for (int frame = 0; frame < 5 && game.current().name() == "start"; ++frame) loop.tick(1.0 / 60);
  EXPECT_EQ(game.current().name(), "main");
  EXPECT_EQ(screenChanges, 1);
  const auto infos = log.infos();
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "加载完成0.9"), 1);
}

TEST_F(StartScreenTest, ASecondPressWhileLoadingDoesNothing) {
  log::LogCapture log;
  ASSERT_TRUE(startButton().click());
  EXPECT_FALSE(startButton().interactable());
  EXPECT_FALSE(startButton().click());
  for (int frame = 0; frame < 5; ++frame) loop.tick(1.0 / 60);
  const auto infos = log.infos();
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "加载完成0.9"), 1);
}

TEST_F(StartScreenTest, TheStartScreenShowsTheVersionAndKeepsTheScreenOn) {
  EXPECT_EQ(game.current().widgets().findAs<Label>("VersionText.versiontext")->text(), "v" + app.version());
  EXPECT_TRUE(app.screenNeverSleeps());
}

}  // namespace
}  // namespace lunhui
