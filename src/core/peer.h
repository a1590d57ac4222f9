#pragma once
// A reference from one controller to another that may not be on the screen (a later subsystem,
// or a fake in a test). It has no default value: a link structure that holds Peers cannot be
// built without naming each of them, so a reference is never forgotten, only explicitly absent.
//
//   struct Links { Peer<ImmoLink> immo; ... };
//   player.link({.immo = &immoSystem, ...});   // leaving .immo out does not compile
//   player.link({.immo = nullptr, ...});        // absent, and visibly so
#include <cstddef>

namespace lunhui {

template <class T>
class Peer {
 public:
  Peer(T* target) : target_(target) {}  // NOLINT(google-explicit-constructor): reads as a pointer
  Peer(std::nullptr_t) : target_(nullptr) {}

  operator T*() const { return target_; }  // NOLINT(google-explicit-constructor)
  T* get() const { return target_; }
  T* operator->() const { return target_; }

 private:
  T* target_;
};

}  // namespace lunhui
