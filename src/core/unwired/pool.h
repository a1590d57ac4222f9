#pragma once
// A pool of ready-made copies of one screen-object template, reused instead of created and
// destroyed each time.
//
// The queue holds every copy the pool knows, in use or not. An object handed out goes to the
// back; it is reusable once its user has deactivated it and it has come round to the front.
// Only the front is looked at: if it is still active the pool makes a new copy, even if
// inactive objects wait behind it. So a pool grows past its initial size when objects are
// held longer than the queue is long; PoolManager::CheckPoolSize reports that.
// Kept for the game's rules, which name it; nothing in the game uses it yet (docs/architecture.md,
// "Kept for the rules").
#include <cstdint>
#include <deque>

#include "platform/widgets.h"

namespace lunhui {

// An offset in the plane of the screen.
struct PositionOffset {
  float x = 0, y = 0;
};

class Pool {
 public:
  // `size` copies of `objectTemplate` are made by Initialize.
  Pool(const ScreenObject& objectTemplate, std::int32_t size) : template_(&objectTemplate), size_(size) {}

  const ScreenObject& Template() const { return *template_; }
  // The initial size.
  std::int32_t Size() const { return size_; }
  // The number of objects the pool knows now.
  std::int32_t RuntimeSize() const { return static_cast<std::int32_t>(queue_.size()); }

  // Starts the queue empty under `parent`, then fills it with Size() inactive copies.
  void Initialize(ScreenObject& parent);
  // A new inactive copy of the template under the parent.
  ScreenObject& Copy();

  // An object for use; it keeps the active flag it had.
  ScreenObject& AvailableObject();
  // AvailableObject(), placed as asked and activated.
  ScreenObject& PreparedObject();
  ScreenObject& PreparedObject(const Vector3& position);
  // Moves the object from where it is by the offset, mirrored in both axes when the object is
  // flipped (negative local scale x), so that an effect stays on the side the object faces.
  ScreenObject& PreparedObject(const PositionOffset& positionOffset);
  ScreenObject& PreparedObject(const Vector3& position, const Quaternion& rotation);
  ScreenObject& PreparedObject(const Vector3& position, const Quaternion& rotation, const Vector3& localScale);

  // Takes back an object that is not in the queue; one already there changes nothing. The
  // caller deactivates it: the pool never does.
  void Return(ScreenObject& object);

 private:
  ScreenObject& activated(ScreenObject& object);

  const ScreenObject* template_;
  std::int32_t size_;
  std::deque<ScreenObject*> queue_;
  ScreenObject* parent_ = nullptr;
};

}  // namespace lunhui
