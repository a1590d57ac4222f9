#include "shell/loading_text.h"

#include <gtest/gtest.h>

#include "support/test_platform.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/simulated_ad_service.h"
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

// The start button initialises the video service once the main screen has loaded; a second
// initialisation (a second start of loading) changes nothing, so each video still pays once.
TEST(StartScreenVideo, TheServiceIsInitialisedOnceAndEachVideoPaysOnce) {
  TestPlatform host;
  SimulatedAdService service(host.loop, {.loadSeconds = 1, .videoSeconds = 3});
  host.platform.ads = &service;
  Game game(host.platform, GameData::builtIn());
  game.openStartScreen();
  ASSERT_TRUE(game.current().widgets().findAs<Button>("LoadingText.StartGameBtn")->click());
  for (int frame = 0; frame < 5 && game.current().name() == "start"; ++frame) host.loop.tick(1.0 / 60);
  ASSERT_EQ(game.current().name(), "main");
  EXPECT_TRUE(service.initialised());
  game.rewardedAdTool().Init();
  host.loop.advance(1.1);
  ASSERT_TRUE(game.rewardedAdTool().IsReady());
  ASSERT_TRUE(game.current().widgets().findAs<Button>("BottomBtn[Boost].button")->click());
  ASSERT_TRUE(game.current().widgets().findAs<Button>("AdsSystem.ViewBtn")->click());
  host.loop.advance(3.1);
  EXPECT_EQ(host.store.readDouble("AdsViewCount"), 1);
  EXPECT_EQ(host.store.readInt("AdditionDuration"), 3600);
}

TEST_F(StartScreenTest, TheStartScreenShowsTheVersionAndKeepsTheScreenOn) {
  EXPECT_EQ(game.current().widgets().findAs<Label>("VersionText.versiontext")->text(), "v" + app.version());
  EXPECT_TRUE(app.screenNeverSleeps());
}

// A game ended while its main screen loads (the host shutting down) leaves nothing on the loop
// that would reach it afterwards.
TEST(GameLoad, AGameDestroyedWhileLoadingLeavesNoPollBehind) {
  enum class EndsAt { BeforeTheScreenIsBuilt, WhileActivationIsHeldBack, InTheFrameOfTheSwitch };
  for (EndsAt end : {EndsAt::BeforeTheScreenIsBuilt, EndsAt::WhileActivationIsHeldBack, EndsAt::InTheFrameOfTheSwitch}) {
    SCOPED_TRACE(static_cast<int>(end));
    TestPlatform host;
    auto game = std::make_unique<Game>(host.platform, GameData::builtIn());
    game->openStartScreen();
    ScreenLoad& load = game->loadMainScreen();
    EXPECT_EQ(host.loop.updateCount(), 1u);
    if (end != EndsAt::BeforeTheScreenIsBuilt) {
      host.loop.tick(1.0 / 60);
      ASSERT_EQ(load.progress(), 0.9f);
    }
    if (end == EndsAt::InTheFrameOfTheSwitch) {
      // The poll sees the activation and queues the switch for the end of the frame; a later
      // step of that frame ends the game first.
      load.allowActivation();
      host.loop.after(0, Clock::Real, [&] { game.reset(); });
      host.loop.tick(1.0 / 60);
      EXPECT_EQ(game, nullptr);
    } else {
      game.reset();
    }
    EXPECT_EQ(host.loop.updateCount(), 0u);
    for (int frame = 0; frame < 5; ++frame) host.loop.tick(1.0 / 60);  // under ASan: no use of the game
    EXPECT_EQ(host.loop.routineCount(), 0u);
  }
}

// The restarts asked in one frame run in order at its end, each on a fresh start screen; a game
// that ends before that frame's end runs none of them.
TEST(GameRestart, TheRestartsOfOneFrameRunInOrderAndNoneOutlivesTheGame) {
  for (const bool endsFirst : {false, true}) {
    SCOPED_TRACE(endsFirst);
    TestPlatform host;
    auto game = std::make_unique<Game>(host.platform, GameData::builtIn());
    game->openMainScreen();
    std::vector<std::string> changes;
    host.platform.restartGame([&] {
      changes.push_back("first");
      return std::string("一");
    });
    host.platform.restartGame([&] {
      changes.push_back("second");
      return std::string("二");
    });
    if (endsFirst) game.reset();
    host.loop.tick(1.0 / 60);  // under ASan: no use of a game that has gone
    if (endsFirst) {
      EXPECT_TRUE(changes.empty());
      continue;
    }
    EXPECT_EQ(changes, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(game->current().name(), "start");
  }
}

}  // namespace
}  // namespace lunhui
