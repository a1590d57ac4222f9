/*
 * Checks, with a clock moved by hand, how repeated warnings of one kind are held back and counted.
 */
#include "host/log_throttle.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace lunhui {
namespace {

using namespace std::chrono_literals;

TEST(LogThrottle, AFloodOfOneKindIsHeldBackAndCountedOtherKindsStillPass) {
  std::chrono::steady_clock::time_point now{};
  // The clock is captured by reference, so adding to `now` moves the throttle's time without
  // waiting.
  LogThrottle throttle(10s, 3, [&] { return now; });
  log::LogCapture capture;
  for (int i = 0; i < 1000; ++i) throttle.warn("accept", "accepting failed");
  throttle.warn("refused", "refused a request");
  EXPECT_EQ(capture.warnings(),
            (std::vector<std::string>{"accepting failed", "accepting failed", "accepting failed", "refused a request"}));

  now += 9s;
  throttle.warn("accept", "accepting failed");
  EXPECT_EQ(capture.warnings().size(), 4u) << "still the same spell";
  now += 1s;
  throttle.warn("accept", "accepting failed");
  ASSERT_EQ(capture.warnings().size(), 5u);
  // Of 1001 calls in the first spell 3 passed, which leaves 998: 997 from the loop and the one at
  // nine seconds.
  EXPECT_EQ(capture.warnings().back(), "accepting failed (998 more lines like this were held back)");
  now += 10s;
  throttle.warn("accept", "accepting failed");
  EXPECT_EQ(capture.warnings().back(), "accepting failed") << "nothing was held back in the last spell";
}

}  // namespace
}  // namespace lunhui
