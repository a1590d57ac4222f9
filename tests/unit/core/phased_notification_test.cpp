/*
 * Checks a notification that runs its reactions phase by phase, and within a phase in the order of
 * subscription. Reactions subscribed without a phase are observers and come after the phases. Each
 * test subscribes notes that append their names to seen, then compares the whole sequence after
 * invoke.
 */
#include "core/phased_notification.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lunhui {
namespace {

// The order of the enumerators is the order of running, so moving one changes the expected
// sequences.
enum class TestPhase { Reset, Recount, Show, Count };

class PhasedNotificationTest : public ::testing::Test {
 protected:
  std::function<void()> note(std::string name) {
    // The name is captured by value because the parameter is gone by the time the reaction runs.
    return [this, name] { seen.push_back(name); };
  }
  PhasedNotification<TestPhase> n;
  std::vector<std::string> seen;
};

TEST_F(PhasedNotificationTest, PhasesRunInTheirDeclaredOrderWhateverTheOrderOfSubscription) {
  // Subscribed from last to first, so the expected order cannot come from subscription order.
  Subscription observer = n.subscribe(note("observer"));
  Subscription show = n.subscribe(TestPhase::Show, note("show"));
  Subscription recount = n.subscribe(TestPhase::Recount, note("recount"));
  Subscription reset1 = n.subscribe(TestPhase::Reset, note("reset1"));
  Subscription reset2 = n.subscribe(TestPhase::Reset, note("reset2"));
  n.invoke();
  EXPECT_EQ(seen, (std::vector<std::string>{"reset1", "reset2", "recount", "show", "observer"}));
}

TEST_F(PhasedNotificationTest, TheReversedOrderTurnsEachPhaseAroundButKeepsThePhasesAndTheObservers) {
  Subscription reset1 = n.subscribe(TestPhase::Reset, note("reset1"));
  Subscription reset2 = n.subscribe(TestPhase::Reset, note("reset2"));
  Subscription recount = n.subscribe(TestPhase::Recount, note("recount"));
  Subscription observer1 = n.subscribe(note("observer1"));
  Subscription observer2 = n.subscribe(note("observer2"));
  {
    // The reversal lasts as long as this object, so the block ends it before the second invoke.
    const ReversedWithinPhases reversed;
    n.invoke();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"reset2", "reset1", "recount", "observer1", "observer2"}));
  seen.clear();
  n.invoke();
  EXPECT_EQ(seen, (std::vector<std::string>{"reset1", "reset2", "recount", "observer1", "observer2"}))
      << "the game's order once the check has ended";
}

TEST_F(PhasedNotificationTest, AReactionEndsWithItsHandleAndTheSizesCountEachPhase) {
  Subscription reset = n.subscribe(TestPhase::Reset, note("reset"));
  Subscription show = n.subscribe(TestPhase::Show, note("show"));
  // No handle is kept for this one; it belongs to no phase but counts in the total of 3.
  n.add(note("kept"));
  EXPECT_EQ(n.size(TestPhase::Reset), 1u);
  EXPECT_EQ(n.size(TestPhase::Recount), 0u);
  EXPECT_EQ(n.size(), 3u);
  reset.reset();
  n.invoke();
  EXPECT_EQ(seen, (std::vector<std::string>{"show", "kept"}));
  EXPECT_FALSE(n.empty());
  show.reset();
  EXPECT_EQ(n.size(), 1u);
}

}  // namespace
}  // namespace lunhui
