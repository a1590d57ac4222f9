#include <gtest/gtest.h>

#include <cmath>

#include "combat/enemy.h"
#include "platform/frame_loop.h"
#include "platform/widgets.h"

namespace lunhui {
namespace {

// An enemy whose health overflowed to infinity still draws its bar (and drawing it ends).
TEST(HealthBarOverflow, AnInfiniteMaximumDrawsAFullOrEmptyBar) {
  FrameLoop loop;
  ProgressBar bar("Enemy.HealthBar");
  Enemy enemy(loop);
  enemy.HealthBar = &bar;
  enemy.SetCharacterRank(1);
  enemy.BOSSHealthEffRange = HUGE_VAL;
  enemy.ReFillHealth();
  EXPECT_FLOAT_EQ(bar.current(), 1.0f);
  EXPECT_FLOAT_EQ(bar.maximum(), 1.0f);
  enemy.SetCurHealth(1e300);
  EXPECT_FLOAT_EQ(bar.current(), 0.0f);
}

}  // namespace
}  // namespace lunhui
