// The developer panel holder on the main screen.
#include <gtest/gtest.h>

#include "support/sim_driver.h"
#include "support/temp_dir.h"
#include "transfer/test_system.h"

namespace lunhui {
namespace {

// One test calls activate() on a bare TestSystem with its own Panel; the other drives the whole
// game through SimDriver and checks the panel by name.
TEST(TestSystem, ItsActivationHidesThePanelAndSetsTheGameSpeedBackToOne) {
  Panel canvas{"TestSystem.canvas"};
  TestSystem test;
  test.canvas = &canvas;
  // Starts away from 1, so the check below proves that activate() wrote the value.
  test.GameSpeed = 3;
  ASSERT_TRUE(canvas.visible());
  test.activate();
  EXPECT_FALSE(canvas.visible());
  EXPECT_EQ(test.GameSpeed, 1);
  EXPECT_FALSE(test.IsTestMode);
}

TEST(TestSystem, TheMainScreenHoldsItsPanelHidden) {
  // Declared before sim, so it is destroyed after it and outlives the simulation using its path.
  TempDir dir;
  SimOptions options;
  options.dataDir = dir.path().string();
  SimDriver sim(options);
  sim.click("BottomBtn[Settings].button");
  ASSERT_TRUE(sim.visible("SaveBackupSystem.Card"));
  EXPECT_FALSE(sim.visible("TestSystem.canvas"));
}

}  // namespace
}  // namespace lunhui
