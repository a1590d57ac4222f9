/*
 * Compares two rules for which component of a type is reachable through Instance(). With Singleton
 * the latest create() wins; with PersistentSingleton the first one wins, its object is marked to
 * survive screen loads, and a later one has its own object destroyed when the frame ends.
 * PersistentSingletonComponent sets the survival mark without offering an instance. The instance
 * is shared by a whole type, so the tests depend on components clearing it when they end.
 */
#include "core/singleton.h"

#include <gtest/gtest.h>

#include "core/unwired/persistent_singleton.h"
#include "core/unwired/persistent_singleton_component.h"
#include "platform/frame_loop.h"
#include "platform/widgets.h"

namespace lunhui {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Passing the type itself as the template argument gives Display and Sound separate instances.
struct Display : Singleton<Display> {};
struct Sound : Singleton<Sound> {};

TEST(Singleton, TheNewestComponentIsTheInstance) {
  Display first;
  first.create();
  EXPECT_EQ(Display::Instance(), &first);
  Display second;
  second.create();
  EXPECT_EQ(Display::Instance(), &second);
}

TEST(Singleton, EachTypeHasItsOwnInstance) {
  Display display;
  Sound sound;
  display.create();
  EXPECT_EQ(Display::Instance(), &display);
  EXPECT_EQ(Sound::Instance(), nullptr);
  sound.create();
  EXPECT_EQ(Display::Instance(), &display);
  EXPECT_EQ(Sound::Instance(), &sound);
}

TEST(Singleton, TheInstanceNeverPointsAtAFreedComponent) {
  Display older;
  older.create();
  {
    Display newer;
    newer.create();
  }
  // The older one is not brought back: it was replaced, and stays unreachable.
  EXPECT_EQ(Display::Instance(), nullptr);
}

class Manager : public PersistentSingleton<Manager> {
 public:
  Manager(FrameLoop& loop, ScreenObject& object) : PersistentSingleton(loop, object) {}
};

// The managers are locals of each test, so they end before the loop and the objects they refer to.
class PersistentSingletonTest : public testing::Test {
 protected:
  FrameLoop loop;
  ScreenObject firstObject{"First"};
  ScreenObject secondObject{"Second"};
};

TEST_F(PersistentSingletonTest, TheFirstComponentIsTheInstanceAndSurvivesScreenLoads) {
  Manager first(loop, firstObject);
  first.create();
  EXPECT_EQ(Manager::Instance(), &first);
  EXPECT_TRUE(firstObject.survivesScreenLoad());
}

TEST_F(PersistentSingletonTest, ALaterComponentLosesItsObjectAtTheEndOfTheFrame) {
  Manager first(loop, firstObject);
  first.create();
  Manager second(loop, secondObject);
  second.create();

  EXPECT_EQ(Manager::Instance(), &first);
  EXPECT_FALSE(secondObject.destroyed());  // not before the frame ends
  loop.tick(kFrame);
  EXPECT_TRUE(secondObject.destroyed());
  EXPECT_FALSE(firstObject.destroyed());
  EXPECT_EQ(Manager::Instance(), &first);
}

TEST_F(PersistentSingletonTest, ADuplicateThatEndsBeforeTheFrameEndsLeavesItsObjectAlone) {
  Manager first(loop, firstObject);
  first.create();
  {
    Manager second(loop, secondObject);
    second.create();
  }
  // The duplicate is already gone, so the removal it asked for must have been dropped; this tick
  // must neither destroy the object nor reach the ended component.
  loop.tick(kFrame);
  EXPECT_FALSE(secondObject.destroyed());
}

TEST_F(PersistentSingletonTest, CreatingTheRegisteredComponentAgainKeepsIt) {
  Manager first(loop, firstObject);
  first.create();
  // The component finds itself registered, and must not take itself for a duplicate and remove its
  // own object.
  first.create();
  loop.tick(kFrame);
  EXPECT_FALSE(firstObject.destroyed());
  EXPECT_EQ(Manager::Instance(), &first);
}

TEST_F(PersistentSingletonTest, AfterTheInstanceIsDestroyedTheNextComponentTakesOver) {
  Manager first(loop, firstObject);
  first.create();
  // The component is still alive here and just its object is destroyed. That is enough for the
  // next component to take over.
  firstObject.destroy();
  Manager second(loop, secondObject);
  second.create();
  loop.tick(kFrame);
  EXPECT_EQ(Manager::Instance(), &second);
  EXPECT_FALSE(secondObject.destroyed());
  EXPECT_TRUE(secondObject.survivesScreenLoad());
}

TEST_F(PersistentSingletonTest, ADestroyedDuplicateStillKeepsItsObjectAcrossScreenLoads) {
  Manager first(loop, firstObject);
  first.create();
  Manager second(loop, secondObject);
  second.create();
  // No frame has passed, so the mark is set by create() itself, for a duplicate as well.
  EXPECT_TRUE(secondObject.survivesScreenLoad());
}

TEST(PersistentSingletonComponent, MarksItsObjectToSurviveScreenLoads) {
  ScreenObject object("RewardedAdTool");
  PersistentSingletonComponent component(object);
  // Construction leaves the object unmarked; the mark comes with create().
  EXPECT_FALSE(object.survivesScreenLoad());
  component.create();
  EXPECT_TRUE(object.survivesScreenLoad());
  EXPECT_FALSE(object.destroyed());
}

}  // namespace
}  // namespace lunhui
