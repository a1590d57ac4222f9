#pragma once
// Keeps the pools of the screen objects that come and go often (enemies, their effects, the
// player's effects), under its own screen object, which survives screen loads.
//
// The three pool lists are game data, set before the creation step. The creation step builds
// one holder object "Pool: <template name>" per pool under the manager's object and fills the
// pool there. Each pool is found by its template; a template must not have two pools.
//
// The template-to-pool map is shared by the whole application: a later manager's creation step
// replaces it with its own pools, even when that manager is the duplicate that is about to
// remove itself.
// Kept for the game's rules, which name it; nothing in the game uses it yet (docs/architecture.md,
// "Kept for the rules").
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/unwired/persistent_singleton.h"
#include "core/unwired/pool.h"

namespace lunhui {

class PoolManager : public PersistentSingleton<PoolManager> {
 public:
  PoolManager(FrameLoop& loop, ScreenObject& object) : PersistentSingleton(loop, object) {}
  ~PoolManager() override;

  std::vector<Pool> Enemy;
  std::vector<Pool> EnemyItem;
  std::vector<Pool> PlayerItem;

  // Throws std::invalid_argument if one template is listed in two pools.
  void create() override;

  // The template's pool's object for use, activated (and placed as asked). A template without a
  // pool is refused with std::invalid_argument: handing out nothing would only move the fault.
  ScreenObject& Release(const ScreenObject& objectTemplate);
  ScreenObject& Release(const ScreenObject& objectTemplate, const Vector3& position);
  ScreenObject& Release(const ScreenObject& objectTemplate, const Vector3& position, const Quaternion& rotation);
  ScreenObject& Release(const ScreenObject& objectTemplate, const Vector3& position, const Quaternion& rotation,
                        const Vector3& localScale);
  // Gives `clone` back to the template's pool (see Pool::Return).
  void ReturnPool(const ScreenObject& objectTemplate, ScreenObject& clone);

  // Logs a warning for every pool that now holds more objects than its initial size.
  static void CheckPoolSize(const std::vector<Pool>& pools);

 private:
  void registerPool(Pool& pool);
  static Pool& poolOf(const ScreenObject& objectTemplate);

  static inline std::unordered_map<const ScreenObject*, Pool*> pools_;
  static inline const PoolManager* poolsOwner_ = nullptr;
};

}  // namespace lunhui
