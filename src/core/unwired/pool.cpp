/*
 * Hands out copies of a template by rotating a queue of pointers: an object taken from the front,
 * or newly made, goes straight to the back. The PreparedObject overloads place the object first
 * and activate it last. Initialize must run before, since copies need the parent.
 */
#include "core/unwired/pool.h"

#include <algorithm>
#include <stdexcept>

namespace lunhui {

void Pool::Initialize(ScreenObject& parent) {
  // Forgets the pointers only; copies from an earlier call are not destroyed here.
  queue_.clear();
  parent_ = &parent;
  for (std::int32_t i = 0; i < size_; ++i) queue_.push_back(&Copy());
}

ScreenObject& Pool::Copy() {
  if (parent_ == nullptr) throw std::logic_error("Pool of " + template_->name() + " used before Initialize");
  ScreenObject& copy = ScreenObject::instantiate(*template_, *parent_);
  copy.setActive(false);
  return copy;
}

ScreenObject& Pool::AvailableObject() {
  ScreenObject* object = nullptr;
  // With A and B both in use, a request makes C (queue A, B, C); once A is deactivated, the next
  // reuses it (B, C, A).
  if (!queue_.empty() && !queue_.front()->active()) {
    object = queue_.front();
    queue_.pop_front();
  } else {
    object = &Copy();
  }
  queue_.push_back(object);
  return *object;
}

ScreenObject& Pool::activated(ScreenObject& object) {
  object.setActive(true);
  return object;
}

ScreenObject& Pool::PreparedObject() { return activated(AvailableObject()); }

ScreenObject& Pool::PreparedObject(const Vector3& position) {
  ScreenObject& object = AvailableObject();
  object.setPosition(position);
  return activated(object);
}

ScreenObject& Pool::PreparedObject(const PositionOffset& positionOffset) {
  ScreenObject& object = AvailableObject();
  // With scale x -1, offset (2, 1) moves (10, 5) to (8, 4).
  const float facing = object.localScale().x >= 0 ? 1.0f : -1.0f;
  const Vector3& from = object.position();
  object.setPosition({from.x + facing * positionOffset.x, from.y + facing * positionOffset.y, from.z});
  return activated(object);
}

ScreenObject& Pool::PreparedObject(const Vector3& position, const Quaternion& rotation) {
  ScreenObject& object = AvailableObject();
  object.setPosition(position);
  object.setRotation(rotation);
  return activated(object);
}

ScreenObject& Pool::PreparedObject(const Vector3& position, const Quaternion& rotation, const Vector3& localScale) {
  ScreenObject& object = AvailableObject();
  object.setPosition(position);
  object.setRotation(rotation);
  object.setLocalScale(localScale);
  return activated(object);
}

void Pool::Return(ScreenObject& object) {
  // A second entry could hand one object to two users.
  if (std::find(queue_.begin(), queue_.end(), &object) != queue_.end()) return;
  queue_.push_back(&object);
}

}  // namespace lunhui
