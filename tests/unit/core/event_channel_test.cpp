/*
 * Exercises the void and one-parameter event channels: adding, removing, broadcasting and
 * listening through subscription handles. In the fixture, listeners append their names to one
 * shared log, so a single comparison covers both the order and the number of calls. An entry is
 * identified by its target together with its handler, duplicates are separate entries, and a
 * removal takes the last match. A broadcast works on the list as it stood at its start, so
 * listeners may edit the channel while being called.
 */
#include "core/event_channel.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/unwired/one_parameter_event_channel.h"
#include "platform/widgets.h"

namespace lunhui {
namespace {

using Log = std::vector<std::string>;

// Two handlers on one target let the tests tell a match on the target alone from a match on target
// and handler. The log is borrowed and has to outlive the calls.
struct Listener {
  Log* log;
  std::string name;
  void Hear() { log->push_back(name); }
  void HearOther() { log->push_back(name + "/other"); }
};

struct DerivedListener : Listener {};

// A free function has no target to carry a log, so a test must point this at its own log before a
// broadcast can reach HearFree.
Log* freeLog = nullptr;
void HearFree() { freeLog->push_back("free"); }

class VoidEventChannelTest : public testing::Test {
 protected:
  // Clearing first makes the result hold the calls of this one broadcast, so successive checks in
  // a test do not add up.
  Log broadcast() {
    log.clear();
    channel.Broadcast();
    return log;
  }

  VoidEventChannel channel;
  Log log;
  Listener a{&log, "a"};
  Listener b{&log, "b"};
};

TEST_F(VoidEventChannelTest, BroadcastWithoutListenersDoesNothing) {
  EXPECT_NO_THROW(channel.Broadcast());
  EXPECT_EQ(channel.ListenerCount(), 0u);
}

TEST_F(VoidEventChannelTest, CallsListenersInTheOrderTheyWereAdded) {
  freeLog = &log;
  channel.AddListener(&b, &Listener::Hear);
  channel.AddListener(HearFree);
  channel.AddListener(&a, &Listener::Hear);
  EXPECT_EQ(broadcast(), (Log{"b", "free", "a"}));
}

TEST_F(VoidEventChannelTest, AListenerAddedTwiceAndRemovedOnceIsCalledOnce) {
  channel.AddListener(&a, &Listener::Hear);
  channel.AddListener(&a, &Listener::Hear);
  EXPECT_EQ(broadcast(), (Log{"a", "a"}));
  channel.RemoveListenner(&a, &Listener::Hear);
  EXPECT_EQ(broadcast(), (Log{"a"}));
}

TEST_F(VoidEventChannelTest, RemovesTheLastOccurrence) {
  channel.AddListener(&a, &Listener::Hear);
  channel.AddListener(&b, &Listener::Hear);
  channel.AddListener(&a, &Listener::Hear);
  channel.RemoveListenner(&a, &Listener::Hear);
  // Removing the first occurrence instead would leave b, a.
  EXPECT_EQ(broadcast(), (Log{"a", "b"}));
}

TEST_F(VoidEventChannelTest, RemovesOnlyTheSameTargetWithTheSameHandler) {
  freeLog = &log;
  channel.AddListener(&a, &Listener::Hear);
  channel.AddListener(&a, &Listener::HearOther);
  channel.AddListener(HearFree);

  channel.RemoveListenner(&b, &Listener::Hear);  // another target
  channel.RemoveListenner(&b, &Listener::HearOther);
  // Both entries of a share the target, so only the handler can decide which one goes.
  channel.RemoveListenner(&a, &Listener::Hear);
  EXPECT_EQ(broadcast(), (Log{"a/other", "free"}));

  channel.RemoveListenner(HearFree);
  EXPECT_EQ(broadcast(), (Log{"a/other"}));
}

TEST_F(VoidEventChannelTest, RemovingWhatWasNeverAddedLeavesTheListAsItWas) {
  channel.AddListener(&a, &Listener::Hear);
  channel.AddListener(&b, &Listener::Hear);
  channel.RemoveListenner(&a, &Listener::HearOther);
  // HearFree is never added here and so never called, which is why freeLog need not be set.
  channel.RemoveListenner(HearFree);
  EXPECT_EQ(channel.ListenerCount(), 2u);
  EXPECT_EQ(broadcast(), (Log{"a", "b"}));
}

TEST_F(VoidEventChannelTest, AHandlerOfABaseIsTheSameListenerThroughEitherPointer) {
  DerivedListener derived;
  derived.log = &log;
  derived.name = "derived";
  channel.AddListener(&derived, &Listener::Hear);
  EXPECT_EQ(broadcast(), (Log{"derived"}));
  // Added through a DerivedListener pointer and removed through a Listener pointer: the match must
  // depend on the object and the handler, not on the pointer type at the call.
  channel.RemoveListenner(static_cast<Listener*>(&derived), &Listener::Hear);
  EXPECT_EQ(channel.ListenerCount(), 0u);
}

// Changes made by a listener while a broadcast runs count from the next broadcast.
struct Changer {
  // A Changer writes nothing to the log itself, so the expected logs name only the ordinary
  // listeners.
  VoidEventChannel* channel;
  Listener* other;
  bool add;
  void Change() {
    if (add) {
      channel->AddListener(other, &Listener::Hear);
    } else {
      channel->RemoveListenner(other, &Listener::Hear);
    }
  }
};

TEST_F(VoidEventChannelTest, AListenerAddedDuringABroadcastIsFirstCalledByTheNext) {
  Changer adder{&channel, &b, true};
  channel.AddListener(&adder, &Changer::Change);
  channel.AddListener(&a, &Listener::Hear);
  EXPECT_EQ(broadcast(), (Log{"a"}));
  // The adder runs again here and adds b a second time, yet b is heard once, because that new
  // entry counts only from a third broadcast.
  EXPECT_EQ(broadcast(), (Log{"a", "b"}));
}

TEST_F(VoidEventChannelTest, AListenerRemovedDuringABroadcastIsStillCalledByIt) {
  Changer remover{&channel, &b, false};
  channel.AddListener(&remover, &Changer::Change);
  channel.AddListener(&b, &Listener::Hear);
  EXPECT_EQ(broadcast(), (Log{"b"}));
  // The remover runs again and finds no b left, which must be harmless.
  EXPECT_EQ(broadcast(), (Log{}));
}

struct SelfRemover {
  VoidEventChannel* channel;
  int calls = 0;
  void Once() {
    ++calls;
    channel->RemoveListenner(this, &SelfRemover::Once);
  }
};

TEST_F(VoidEventChannelTest, AListenerCanRemoveItselfWhileCalled) {
  SelfRemover once{&channel};
  channel.AddListener(&once, &SelfRemover::Once);
  channel.AddListener(&a, &Listener::Hear);
  // Taking out the entry that is running must not make the broadcast skip the one behind it, so a
  // is heard in this round too.
  EXPECT_EQ(broadcast(), (Log{"a"}));
  EXPECT_EQ(broadcast(), (Log{"a"}));
  EXPECT_EQ(once.calls, 1);
}

TEST_F(VoidEventChannelTest, AddsFromOtherThreadsAreNotLost) {
  constexpr int kThreads = 4;
  constexpr int kAddsPerThread = 250;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([this] {
      for (int i = 0; i < kAddsPerThread; ++i) channel.AddListener(&a, &Listener::Hear);
    });
  // Only this thread broadcasts, so log is written from one thread alone while the others change
  // the listener list.
  for (int i = 0; i < 200; ++i) channel.Broadcast();  // meanwhile, on this thread
  // The count is final only after the joins: 4 × 250 = 1000 entries. A thread still joinable when
  // the vector is destroyed would end the program.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(channel.ListenerCount(), static_cast<std::size_t>(kThreads * kAddsPerThread));
}

// The two signatures show that a string channel accepts handlers taking the value as a copy or by
// const reference.
struct ValueListener {
  std::vector<std::string>* log;
  void ByValue(std::string value) { log->push_back("value:" + value); }
  void ByReference(const std::string& value) { log->push_back("ref:" + value); }
};

std::vector<std::string>* freeValues = nullptr;
void HearValue(const std::string& value) { freeValues->push_back("free:" + value); }

TEST(OneParameterEventChannel, EveryListenerReceivesTheBroadcastValue) {
  StringEventChannel channel;
  std::vector<std::string> heard;
  freeValues = &heard;
  ValueListener listener{&heard};
  channel.AddListener(&listener, &ValueListener::ByValue);
  channel.AddListener(HearValue);
  channel.AddListener(&listener, &ValueListener::ByReference);
  channel.Broadcast("武器");
  EXPECT_EQ(heard, (std::vector<std::string>{"value:武器", "free:武器", "ref:武器"}));
}

TEST(OneParameterEventChannel, RemovesByTargetAndHandlerLikeTheVoidChannel) {
  StringEventChannel channel;
  std::vector<std::string> heard;
  ValueListener listener{&heard};
  channel.AddListener(&listener, &ValueListener::ByValue);
  channel.AddListener(&listener, &ValueListener::ByReference);
  channel.AddListener(&listener, &ValueListener::ByValue);
  channel.RemoveListenner(&listener, &ValueListener::ByValue);
  channel.Broadcast("x");
  // ByValue was added first and third; the removal takes the third, so value:x still comes before
  // ref:x.
  EXPECT_EQ(heard, (std::vector<std::string>{"value:x", "ref:x"}));
}

struct Receiver {
  bool flag = false;
  float amount = 0;
  ScreenObject* object = nullptr;
  void OnFlag(bool value) { flag = value; }
  void OnAmount(float value) { amount = value; }
  void OnObject(ScreenObject* value) { object = value; }
};

TEST(OneParameterEventChannel, TheTypedChannelsCarryTheirValues) {
  BoolEventChannel flags;
  FloatEventChannel amounts;
  ScreenObjectEventChannel objects;
  Receiver receiver;
  ScreenObject enemy("Enemy");
  flags.AddListener(&receiver, &Receiver::OnFlag);
  amounts.AddListener(&receiver, &Receiver::OnAmount);
  objects.AddListener(&receiver, &Receiver::OnObject);

  flags.Broadcast(true);
  amounts.Broadcast(0.25f);
  objects.Broadcast(&enemy);

  EXPECT_TRUE(receiver.flag);
  EXPECT_EQ(receiver.amount, 0.25f);
  // Comparing addresses shows that the pointer itself arrives, not a copy of the object.
  EXPECT_EQ(receiver.object, &enemy);
}

TEST_F(VoidEventChannelTest, ASubscriptionListensUntilItIsDestroyed) {
  {
    Subscription first = channel.subscribe(&a, &Listener::Hear);
    // b is added without a handle, so it stays after the block ends and first takes a with it.
    channel.AddListener(&b, &Listener::Hear);
    EXPECT_EQ(broadcast(), (Log{"a", "b"}));
  }
  EXPECT_EQ(broadcast(), Log{"b"});
}

TEST_F(VoidEventChannelTest, AMovedSubscriptionRemovesItsListenerOnceAndOnlyItsOwn) {
  freeLog = &log;
  Subscription held = channel.subscribe(&a, &Listener::Hear);
  Subscription twice = channel.subscribe(&a, &Listener::Hear);
  Subscription free = channel.subscribe(HearFree);
  Subscription moved = std::move(held);
  EXPECT_FALSE(held);
  held.reset();  // a moved-from handle removes nothing
  EXPECT_EQ(broadcast(), (Log{"a", "a", "free"}));
  moved.reset();
  // The entry held by twice has the same target and handler, so a second removal here would take
  // it as well. The one a left in the next log shows that the emptied handle does nothing.
  moved.reset();
  EXPECT_EQ(broadcast(), (Log{"a", "free"}));
  twice = channel.subscribe(&b, &Listener::Hear);  // the old listener goes with the old handle
  // b comes after free because the new subscription is appended rather than put in the place of
  // the old one.
  EXPECT_EQ(broadcast(), (Log{"free", "b"}));
}

TEST(EventChannelSubscription, AHandleThatOutlivesItsChannelDoesNothing) {
  Log log;
  Listener a{&log, "a"};
  // Declared outside the block so that the channel is destroyed first; the later reset must cope
  // without it.
  Subscription outlives;
  {
    VoidEventChannel channel;
    outlives = channel.subscribe(&a, &Listener::Hear);
  }
  outlives.reset();
  EXPECT_FALSE(outlives);
  EXPECT_TRUE(log.empty());
}

TEST(EventChannelSubscription, ATypedChannelSubscriptionCarriesTheValue) {
  Receiver receiver;
  FloatEventChannel amounts;
  {
    Subscription listening = amounts.subscribe(&receiver, &Receiver::OnAmount);
    amounts.Broadcast(0.5f);
  }
  amounts.Broadcast(2.0f);
  // The 2.0 was sent after the handle had gone, so the earlier value remains.
  EXPECT_EQ(receiver.amount, 0.5f);
  EXPECT_EQ(amounts.ListenerCount(), 0u);
}

}  // namespace
}  // namespace lunhui
