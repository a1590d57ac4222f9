#pragma once
// A reference from one controller to another, held in the controller's `Links` and written once,
// in the module's link() call. A Links built with designated initializers must name each of its
// Peers (the only default is explicit), so a reference is never forgotten:
//
//   struct Links { Peer<ImmoLink> immo; Peer<Player> player; ... };
//   player.link({.immo = &immoSystem, ...});   // leaving .immo out does not compile
//   player.link({.immo = nullptr, ...});        // absent, and visibly so
//
// Only a contract type may be absent: its header specialises AbsentPeer, next to the type, with a
// do-nothing implementation that gives the neutral answer (false, 0 for an addition, 1 for a factor, no-op
// hooks), and an absent peer points at it, so its callers never check for null. A concrete peer
// (the player, the combat controller, ...) is always there: nullptr does not compile for it.
#include <cassert>
#include <cstddef>
#include <type_traits>

namespace lunhui {

// Specialised, beside a contract type, with `static T& instance();` (one per thread). A header
// that holds a Peer of a contract type includes the contract's header, never a forward
// declaration of it: every translation unit must see the same answer to MayBeAbsent.
template <class T>
struct AbsentPeer;

template <class T>
concept MayBeAbsent = requires { AbsentPeer<std::remove_const_t<T>>::instance(); };

template <class T>
class Peer {
 public:
  // The state of a controller's Links before its link() call: a contract peer is absent, a
  // concrete one null.
  explicit Peer() : target_(absent()) {}
  Peer(T* target) : target_(target != nullptr ? target : absent()) {  // NOLINT(google-explicit-constructor)
    assert(target_ != nullptr && "a concrete peer is always there");
  }
  Peer(std::nullptr_t)  // NOLINT(google-explicit-constructor)
    requires MayBeAbsent<T>
      : target_(absent()) {}
  Peer(std::nullptr_t)
    requires(!MayBeAbsent<T>)
  = delete;

  T* get() const { return target_; }
  T* operator->() const { return target_; }
  T& operator*() const { return *target_; }

 private:
  static T* absent() {
    if constexpr (MayBeAbsent<T>) {
      return &AbsentPeer<std::remove_const_t<T>>::instance();
    } else {
      return nullptr;
    }
  }

  T* target_;
};

}  // namespace lunhui
