/*
 * Checks how long handlers stay attached to a Notification. One given to add stays without a
 * handle, while one given to subscribe lasts as long as the Subscription returned for it. That
 * handle can be moved, replaced, reset during invoke, or left to outlive the notification.
 */
#include "platform/notification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lunhui {
namespace {

using Log = std::vector<std::string>;

TEST(Notification, ASubscribedHandlerRunsUntilItsHandleGoes) {
  Notification changed;
  Log log;
  changed.add([&] { log.push_back("kept"); });
  {
    Subscription held = changed.subscribe([&] { log.push_back("held"); });
    changed.invoke();
    EXPECT_EQ(changed.size(), 2u);
  }
  changed.invoke();
  EXPECT_EQ(log, (Log{"kept", "held", "kept"}));
  EXPECT_EQ(changed.size(), 1u);
}

TEST(Notification, AHandleRemovesOnlyItsOwnHandlerOnceEvenAfterAMove) {
  Notification changed;
  Log log;
  Subscription a = changed.subscribe([&] { log.push_back("a"); });
  Subscription b = changed.subscribe([&] { log.push_back("b"); });
  Subscription moved = std::move(a);
  a.reset();  // moved from: removes nothing
  moved.reset();
  moved.reset();
  changed.invoke();
  EXPECT_EQ(log, Log{"b"});
  // The first "b" in the log comes from the invoke above; this assignment drops that handler, so
  // the next invoke adds just "c".
  b = changed.subscribe([&] { log.push_back("c"); });  // replacing a handle removes the old handler
  changed.invoke();
  EXPECT_EQ(log, (Log{"b", "c"}));
}

TEST(Notification, AHandlerMayDropItsOwnHandleWhileInvoked) {
  Notification changed;
  int calls = 0;
  // Must exist before the lambda captures it, because the handler resets it while invoke is still
  // calling that handler.
  Subscription once;
  once = changed.subscribe([&] {
    ++calls;
    once.reset();
  });
  changed.invoke();
  changed.invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(changed.empty());
}

TEST(Notification, AHandleThatOutlivesTheNotificationIsHarmless) {
  Subscription outlives;
  int calls = 0;
  {
    Notification changed;
    outlives = changed.subscribe([&] { ++calls; });
  }
  outlives.reset();  // the notification is gone
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(outlives);
}

}  // namespace
}  // namespace lunhui
