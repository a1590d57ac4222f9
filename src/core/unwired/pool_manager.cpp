/*
 * Finds the pool of a template by the template's address and passes the request on to it. create()
 * must run first: it fills the map from the three lists and has each pool make its copies. Release
 * and ReturnPool then go through poolOf, which throws for an unknown template.
 */
#include "core/unwired/pool_manager.h"

#include <stdexcept>
#include <string>

#include "platform/log.h"

namespace lunhui {

PoolManager::~PoolManager() {
  // The map points into this manager's pool lists.
  if (poolsOwner_ == this) {
    pools_.clear();
    poolsOwner_ = nullptr;
  }
}

void PoolManager::create() {
  PersistentSingleton::create();
  pools_.clear();
  poolsOwner_ = this;
  // The map keeps the addresses of the vectors' elements, so these lists must not grow or be
  // replaced afterwards.
  for (std::vector<Pool>* pools : {&Enemy, &EnemyItem, &PlayerItem})
    for (Pool& pool : *pools) registerPool(pool);
}

void PoolManager::registerPool(Pool& pool) {
  const ScreenObject& objectTemplate = pool.Template();
  // emplace leaves an existing entry alone, so a duplicate template throws before its second pool
  // makes any copies.
  if (!pools_.emplace(&objectTemplate, &pool).second)
    throw std::invalid_argument("PoolManager: the template \"" + objectTemplate.name() + "\" has two pools");
  pool.Initialize(screenObject().createChild("Pool: " + objectTemplate.name()));
}

// The key is the object's identity: a clone, or another template with the same name, is not found.
Pool& PoolManager::poolOf(const ScreenObject& objectTemplate) {
  auto found = pools_.find(&objectTemplate);
  if (found == pools_.end())
    throw std::invalid_argument("PoolManager: the template \"" + objectTemplate.name() + "\" has no pool");
  return *found->second;
}

ScreenObject& PoolManager::Release(const ScreenObject& objectTemplate) {
  return poolOf(objectTemplate).PreparedObject();
}

ScreenObject& PoolManager::Release(const ScreenObject& objectTemplate, const Vector3& position) {
  return poolOf(objectTemplate).PreparedObject(position);
}

ScreenObject& PoolManager::Release(const ScreenObject& objectTemplate, const Vector3& position,
                                   const Quaternion& rotation) {
  return poolOf(objectTemplate).PreparedObject(position, rotation);
}

ScreenObject& PoolManager::Release(const ScreenObject& objectTemplate, const Vector3& position,
                                   const Quaternion& rotation, const Vector3& localScale) {
  return poolOf(objectTemplate).PreparedObject(position, rotation, localScale);
}

// Takes the template as well because the clone itself is no key.
void PoolManager::ReturnPool(const ScreenObject& objectTemplate, ScreenObject& clone) {
  poolOf(objectTemplate).Return(clone);
}

void PoolManager::CheckPoolSize(const std::vector<Pool>& pools) {
  for (const Pool& pool : pools) {
    // A pool of initial size 5 that knows 7 objects is reported; one that still knows 5 is not.
    if (pool.RuntimeSize() <= pool.Size()) continue;
    log::warn("Pool: " + pool.Template().name() + " has a runtime size " + std::to_string(pool.RuntimeSize()) +
              " bigger than it initial size " + std::to_string(pool.Size()));
  }
}

}  // namespace lunhui
