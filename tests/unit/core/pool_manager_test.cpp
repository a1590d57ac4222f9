/*
 * Drives PoolManager with real screen objects and a frame loop. The pool lists are filled first;
 * create() then builds a holder object for each pool and registers its template, and from then on
 * Release and ReturnPool find the pool through the template they are given. That lookup is shared
 * between managers: a later create() replaces it, and it is emptied when the manager whose pools
 * it holds goes away.
 */
#include "core/unwired/pool_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/widgets.h"

namespace lunhui {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Members are destroyed in reverse order of declaration, so the manager goes first, while the
// loop, the templates and its own object still exist. Keep it declared last.
class PoolManagerTest : public testing::Test {
 protected:
  // Assigning the lists builds nothing. A test can still change them until it calls create().
  PoolManagerTest() {
    manager.Enemy = {Pool(enemy, 2)};
    manager.EnemyItem = {Pool(enemyHit, 3)};
    manager.PlayerItem = {Pool(playerHit, 1), Pool(playerHeal, 1)};
  }

  FrameLoop loop;
  ScreenObject enemy{"Enemy"};
  ScreenObject enemyHit{"EnemyHit"};
  ScreenObject playerHit{"PlayerHit"};
  ScreenObject playerHeal{"PlayerHeal"};
  ScreenObject managerObject{"PoolManager"};
  PoolManager manager{loop, managerObject};
};

TEST_F(PoolManagerTest, CreationBuildsOneHolderPerPoolInListOrder) {
  manager.create();

  EXPECT_EQ(PoolManager::Instance(), &manager);
  EXPECT_TRUE(managerObject.survivesScreenLoad());
  // Holders follow the order Enemy, EnemyItem, PlayerItem. Other tests rely on the resulting
  // indexes, such as child(1) for EnemyHit and child(3) for PlayerHeal.
  const std::vector<std::pair<std::string, std::size_t>> expected = {
      {"Pool: Enemy", 2}, {"Pool: EnemyHit", 3}, {"Pool: PlayerHit", 1}, {"Pool: PlayerHeal", 1}};
  ASSERT_EQ(managerObject.childCount(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ScreenObject& holder = managerObject.child(i);
    EXPECT_EQ(holder.name(), expected[i].first);
    EXPECT_EQ(holder.childCount(), expected[i].second);
    for (std::size_t j = 0; j < holder.childCount(); ++j) EXPECT_FALSE(holder.child(j).active());
  }
}

TEST_F(PoolManagerTest, ReleaseHandsOutAnActiveObjectOfTheTemplatesPool) {
  manager.create();
  ScreenObject& released = manager.Release(enemyHit);
  EXPECT_TRUE(released.active());
  EXPECT_EQ(released.parentObject(), &managerObject.child(1));

  const Vector3 where{1, 2, 0};
  const Quaternion turned{0, 0, 1, 0};
  const Vector3 flipped{-1, 1, 1};
  EXPECT_EQ(manager.Release(enemy, where).position(), where);
  EXPECT_EQ(manager.Release(enemy, where, turned).rotation(), turned);
  ScreenObject& scaled = manager.Release(playerHeal, where, turned, flipped);
  EXPECT_EQ(scaled.localScale(), flipped);
  EXPECT_EQ(scaled.parentObject(), &managerObject.child(3));
}

TEST_F(PoolManagerTest, ReturnPoolGivesACloneBackToItsPool) {
  manager.create();
  ScreenObject stranger("Stranger");
  manager.ReturnPool(playerHit, stranger);
  // The pool starts with one copy. The stranger is not held yet, so it is added and the size
  // becomes 2; the second return finds it already there and changes nothing.
  EXPECT_EQ(manager.PlayerItem[0].RuntimeSize(), 2);
  manager.ReturnPool(playerHit, stranger);
  EXPECT_EQ(manager.PlayerItem[0].RuntimeSize(), 2);
}

TEST_F(PoolManagerTest, ATemplateWithoutAPoolIsRefusedByName) {
  manager.create();
  ScreenObject unknown("Boss07");
  try {
    manager.Release(unknown);
    FAIL() << "Release accepted a template without a pool";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("Boss07"), std::string::npos) << error.what();
  }
  EXPECT_THROW(manager.Release(unknown, Vector3{}), std::invalid_argument);
  EXPECT_THROW(manager.ReturnPool(unknown, unknown), std::invalid_argument);
}

TEST_F(PoolManagerTest, ATemplateListedInTwoPoolsIsRefused) {
  // The fixture already lists this template in Enemy, so it now belongs to two pools in different
  // lists.
  manager.PlayerItem.push_back(Pool(enemy, 1));
  try {
    manager.create();
    FAIL() << "a second pool of one template was accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("Enemy"), std::string::npos) << error.what();
  }
}

TEST_F(PoolManagerTest, CheckPoolSizeWarnsAboutEveryPoolThatGrew) {
  manager.create();
  // The pool holds three copies and none is deactivated in between, so the fourth release has to
  // make a new one and the runtime size becomes 4.
  for (int i = 0; i < 4; ++i) manager.Release(enemyHit);
  manager.Release(enemy);  // within its size

  // Capturing starts after the releases, so the single expected line comes from the two checks.
  // The Enemy pool is still at its initial size and adds no line.
  log::LogCapture capture;
  PoolManager::CheckPoolSize(manager.EnemyItem);
  PoolManager::CheckPoolSize(manager.Enemy);

  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].level, log::Level::Warning);
  EXPECT_EQ(capture.lines()[0].text, "Pool: EnemyHit has a runtime size 4 bigger than it initial size 3");
}

TEST_F(PoolManagerTest, ASecondManagerRemovesItselfButItsPoolsServeFromThenOn) {
  manager.create();
  ScreenObject secondObject("PoolManager (2)");
  PoolManager second(loop, secondObject);
  second.EnemyItem = {Pool(enemyHit, 1)};
  second.create();
  loop.tick(kFrame);

  EXPECT_EQ(PoolManager::Instance(), &manager);
  EXPECT_TRUE(secondObject.destroyed());
  EXPECT_FALSE(managerObject.destroyed());
  // Instance() still gives the first manager, yet its lookup now leads to the second one's pools:
  // EnemyHit comes from the second holder, and Enemy has no pool there.
  EXPECT_EQ(manager.Release(enemyHit).parentObject(), &secondObject.child(0));
  EXPECT_THROW(manager.Release(enemy), std::invalid_argument);
}

// The fixture's manager is not created here, so the pool registered by the inner manager is the
// one that could answer, and it ends with the block.
TEST_F(PoolManagerTest, TheMapDoesNotOutliveTheManagerWhosePoolsItHolds) {
  {
    ScreenObject otherObject("Other");
    PoolManager other(loop, otherObject);
    other.Enemy = {Pool(enemy, 1)};
    other.create();
  }
  EXPECT_THROW(manager.Release(enemy), std::invalid_argument);
}

}  // namespace
}  // namespace lunhui
