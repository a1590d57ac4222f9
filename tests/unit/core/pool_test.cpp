/*
 * Tests a Pool, a queue of copies of one template kept under a parent object. Initialize fills it;
 * PreparedObject then takes the front copy if it is inactive, or makes another, activates it and
 * places it as asked. Users give a copy back simply by deactivating it, while Return is for
 * objects the pool does not hold yet. The tests follow this cycle by watching active flags, object
 * addresses and RuntimeSize.
 */
#include "core/unwired/pool.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/widgets.h"

namespace lunhui {
namespace {

class PoolTest : public testing::Test {
 protected:
  // Each call replaces the fixture's pool, so a Pool reference from an earlier call must not be
  // used afterwards.
  Pool& makePool(std::int32_t size) {
    pool = std::make_unique<Pool>(effect, size);
    pool->Initialize(holder);
    return *pool;
  }

  // The template and the parent are declared before the pool, so both outlive it when the fixture
  // is torn down.
  ScreenObject effect{"HitEffect"};
  ScreenObject holder{"Pool: HitEffect"};
  std::unique_ptr<Pool> pool;
};

TEST_F(PoolTest, InitializeMakesInactiveCopiesOfTheTemplateUnderTheParent) {
  // Position, scale and a child are set before Initialize because the copies take the template's
  // state at that moment.
  effect.setPosition({1, 2, 3});
  effect.setLocalScale({-1, 1, 1});
  effect.createChild("Spark");
  Pool& p = makePool(3);

  EXPECT_EQ(p.RuntimeSize(), 3);
  ASSERT_EQ(holder.childCount(), 3u);
  for (std::size_t i = 0; i < holder.childCount(); ++i) {
    const ScreenObject& copy = holder.child(i);
    EXPECT_FALSE(copy.active());
    EXPECT_EQ(copy.parentObject(), &holder);
    EXPECT_EQ(copy.name(), "HitEffect(Clone)");
    EXPECT_EQ(copy.position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(copy.localScale(), (Vector3{-1, 1, 1}));
    ASSERT_EQ(copy.childCount(), 1u);
    EXPECT_EQ(copy.child(0).name(), "Spark");
  }
  EXPECT_TRUE(effect.active());  // the template itself is left as it was
  EXPECT_EQ(effect.childCount(), 1u);
}

TEST_F(PoolTest, AnObjectDeactivatedByItsUserIsHandedOutAgain) {
  Pool& p = makePool(1);
  ScreenObject& first = p.PreparedObject();
  EXPECT_TRUE(first.active());
  // Clearing the active flag is enough to make the object reusable; no call to Return is needed.
  first.setActive(false);
  ScreenObject& again = p.PreparedObject();
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(p.RuntimeSize(), 1);
}

TEST_F(PoolTest, GrowsByOneCopyWhenTheFrontObjectIsStillInUse) {
  Pool& p = makePool(3);
  // Three calls hand out the three copies and bring the first back to the front. It is still
  // active, so the fourth call makes a copy instead of taking it.
  for (int i = 0; i < 4; ++i) p.PreparedObject();
  EXPECT_EQ(p.RuntimeSize(), 4);
  EXPECT_EQ(holder.childCount(), 4u);
}

TEST_F(PoolTest, OnlyTheFrontObjectIsConsidered) {
  Pool& p = makePool(2);
  ScreenObject& first = p.PreparedObject();
  ScreenObject& second = p.PreparedObject();
  second.setActive(false);  // reusable, but behind `first`, which is still in use
  ScreenObject& third = p.PreparedObject();
  EXPECT_NE(&third, &first);
  EXPECT_NE(&third, &second);
  EXPECT_EQ(p.RuntimeSize(), 3);
}

TEST_F(PoolTest, AvailableObjectKeepsTheActiveFlagItHad) {
  Pool& p = makePool(1);
  // Unlike PreparedObject, this call hands the object out still inactive, leaving activation to
  // the caller.
  ScreenObject& object = p.AvailableObject();
  EXPECT_FALSE(object.active());
  EXPECT_EQ(p.RuntimeSize(), 1);
}

TEST_F(PoolTest, PreparedObjectsArePlacedAsAsked) {
  Pool& p = makePool(3);
  const Vector3 where{4, 5, 6};
  const Quaternion turned{0, 0, 0.7071068f, 0.7071068f};
  const Vector3 flipped{-2, 2, 1};

  ScreenObject& placed = p.PreparedObject(where);
  EXPECT_EQ(placed.position(), where);
  // This overload takes no rotation, so the copy keeps the one it got from the template, which was
  // left at its default.
  EXPECT_EQ(placed.rotation(), Quaternion{});

  ScreenObject& rotated = p.PreparedObject(where, turned);
  EXPECT_EQ(rotated.position(), where);
  EXPECT_EQ(rotated.rotation(), turned);

  ScreenObject& scaled = p.PreparedObject(where, turned, flipped);
  EXPECT_EQ(scaled.rotation(), turned);
  EXPECT_EQ(scaled.localScale(), flipped);
  EXPECT_TRUE(placed.active() && rotated.active() && scaled.active());
}

TEST_F(PoolTest, AnOffsetIsMirroredForAFlippedObject) {
  struct Case {
    float scaleX;
    Vector3 expected;
  };
  // The template stands at (10, 20, 5) and the offset is (3, 2). Facing forward gives 10 + 3 = 13
  // and 20 + 2 = 22; a negative x scale subtracts both parts, giving 7 and 18. The z value stays
  // 5.
  const Case cases[] = {
      {1, {13, 22, 5}},
      {0, {13, 22, 5}},  // zero counts as facing forward
      {-1, {7, 18, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale x " << c.scaleX);
    effect.setPosition({10, 20, 5});
    effect.setLocalScale({c.scaleX, 1, 1});
    // A new pool is needed for each case, since copies made earlier would keep the previous scale.
    Pool& p = makePool(1);
    ScreenObject& moved = p.PreparedObject(PositionOffset{3, 2});
    EXPECT_EQ(moved.position(), c.expected);
    EXPECT_TRUE(moved.active());
  }
}

TEST_F(PoolTest, ReturnTakesBackOnlyWhatThePoolDoesNotHold) {
  Pool& p = makePool(1);
  ScreenObject& held = p.PreparedObject();
  // An object stays in the queue while it is handed out, so returning it must not enter it a
  // second time.
  p.Return(held);
  EXPECT_EQ(p.RuntimeSize(), 1);

  ScreenObject stranger("Stranger");
  p.Return(stranger);
  EXPECT_EQ(p.RuntimeSize(), 2);
  EXPECT_TRUE(stranger.active());  // deactivating is the caller's job
  p.Return(stranger);
  EXPECT_EQ(p.RuntimeSize(), 2);
}

TEST_F(PoolTest, CopyBeforeInitializeIsRefused) {
  // This pool has not been initialized and so has no parent to put a copy under.
  Pool p(effect, 1);
  EXPECT_THROW(p.Copy(), std::logic_error);
}

}  // namespace
}  // namespace lunhui
